/*
 * Puts up the arena, the ring and a tagged main camera, and on request one wrestler, dressed and
 * flexing. The joints must exist before they can be turned, so flexPose runs after dressWrestler;
 * a joint it can't find is skipped.
 */
#include "content/ui/ArenaBackdrop.h"

#include "content/ArenaArt.h"
#include "content/RingArt.h"
#include "content/WrestlerLooks.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"

namespace tb::content::ui {

namespace {
constexpr float kFovDeg = 46.0f;
}  // namespace

// Both upper arms out level, the forearms up.
void flexPose(Entity& body) {
    const struct {
        const char* joint;
        float rollDeg;
    } pose[] = {{"LeftUpperArm", 92.0f},
                {"LeftLowerArm", 85.0f},
                {"RightUpperArm", -92.0f},
                {"RightLowerArm", -85.0f}};
    // An arm hangs along -y. Turning the left one 92 degrees about z lifts it out to +x, and 85
    // more at the elbow make 177, almost straight up; the right arm mirrors this.
    for (const auto& p : pose)
        if (Entity* j = body.findDeep(p.joint))
            j->transform().setLocalEulerAngles({0.0f, 0.0f, p.rollDeg});
}

void arenaBackdrop(SceneBuilder& b, const ArenaBackdropSpec& look) {
    auto root = b.entity("Backdrop3D");
    ArenaArt::build(root.child("Arena"));
    RingArt::build(root.child("Ring"));
    root.child("Main Camera")
        .tag(Camera::kMainCameraTag)
        .at({0.0f, look.cameraUpM, -look.cameraBackM})
        .euler({look.cameraPitchDeg, 0.0f, 0.0f})
        .with<Camera>([](Camera& c) { c.fieldOfViewDeg = kFovDeg; });
    // Tests whether an index was given, so wrestler 0 is posed too.
    if (look.wrestler) {
        // Facing the camera (the body faces +z; the camera looks along +z).
        auto body = root.child("Champion")
                        .at({look.wrestlerAcrossM, 0.0f, 0.4f})
                        .euler({0.0f, 200.0f, 0.0f});
        dressWrestler(body, wrestlerLook(*look.wrestler));
        flexPose(body.entity());
    }
}

}  // namespace tb::content::ui

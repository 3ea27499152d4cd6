#include "content/fight/FightCameras.h"

#include "content/CameraSightline.h"
#include "content/FightAssets.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/scene/Camera.h"
#include "presentation/CameraFraming.h"
#include "presentation/CameraRig.h"

namespace tb::content::fight {

namespace {
constexpr float kCameraBackM = 4.2f;  // behind the rig, looking along +z at the fighters
constexpr float kCameraUpM = 1.7f;
constexpr float kCameraPitchDeg = 8.0f;
constexpr float kCameraSideDeg = 90.0f;
constexpr float kCameraTweenSec = 1.2f;
constexpr float kFightFovDeg = 45.0f;

Vec3 cameraRestPos() {
    return {0.0f, kCameraUpM, -kCameraBackM};
}
}  // namespace

FightCameraRig buildCameraRig(SceneBuilder& b, Entity& root, const FightAssets& assets) {
    auto rig = b.entity("CameraRig", &root).euler({0.0f, -kCameraSideDeg, 0.0f});
    auto pivot = rig.child("CameraPivot");
    pivot.with<Animator>([&](Animator& a) { a.setController(assets.cameraPivot); });
    auto holder = pivot.child("MainCamHolder").euler({0.0f, kCameraSideDeg, 0.0f});
    // The framing anchors this space at the round end so the flight ends on the winner's
    // close-up; everything else poses the camera in world terms.
    auto endShotSpace = holder.child("EndShotSpace");
    const Vec3 cameraRest = cameraRestPos();
    auto camera = endShotSpace.child("Main Camera")
                      .tag(Camera::kMainCameraTag)
                      .at(cameraRest)
                      .euler({kCameraPitchDeg, 0.0f, 0.0f});
    camera.with<Camera>([](Camera& c) { c.fieldOfViewDeg = kFightFovDeg; });
    camera.with<TweenPosition>([&](TweenPosition& t) {
        t.durationSec = kCameraTweenSec;
        t.ease = TweenEase::EaseInOut;
        t.from = cameraRest;
        t.to = cameraRest;
        t.setEnabled(false);
    });
    camera.with<TweenRotation>([](TweenRotation& t) {
        t.durationSec = kCameraTweenSec;
        t.ease = TweenEase::EaseInOut;
        t.from = Vec3(kCameraPitchDeg, 0.0f, 0.0f);
        t.to = t.from;
        t.setEnabled(false);
    });
    CameraRig& script = rig.add<CameraRig>([&](CameraRig& r) {
        r.GameCamera = &camera.entity();
        r.MainCamHolder = &holder.entity();
    });
    return {&rig.entity(),          &pivot.entity(),  &holder.entity(),
            &endShotSpace.entity(), &camera.entity(), &script};
}

void buildCameraFinish(SceneBuilder& b, Entity& root, const FightCameraRig& rig,
                       const RingArtParts& ringArt) {
    b.entity("CameraFraming", &root).with<CameraFraming>([&](CameraFraming& f) {
        f.camera = rig.camera;
        f.holder = rig.holder;
        f.endShotSpace = rig.endShotSpace;
        f.restPos = cameraRestPos();
        f.restEulerDeg = Vec3(kCameraPitchDeg, 0.0f, 0.0f);
        f.setObstacles(ringArt.occluders);
    });
    b.entity("CameraSightline", &root).with<CameraSightline>([&](CameraSightline& s) {
        s.setOccluders(ringArt.occluders);
    });
}

}  // namespace tb::content::fight

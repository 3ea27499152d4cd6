#include "content/fight/FightCameras.h"

#include "content/CameraSightline.h"
#include "content/FightAssets.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/scene/Camera.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraFraming.h"
#include "presentation/CameraRig.h"
#include "presentation/OrbitCamera.h"

namespace tb::content::fight {

namespace {
constexpr float kCameraBackM = 4.2f;  // behind the rig, looking along +z at the fighters
constexpr float kCameraUpM = 1.7f;
constexpr float kCameraPitchDeg = 8.0f;
constexpr float kCameraSideDeg = 90.0f;
constexpr float kCameraTweenSec = 1.2f;
constexpr float kFightFovDeg = 45.0f;
constexpr float kPinShotSideM = 2.6f;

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
    // The final pin count's side view, looking along -z at the player's side's bodies, its x
    // held inside the ropes' posts; nearly level (its own view angle tips it down about 4
    // degrees), at the height the framing gives it, so the standing winner and the wrestler on
    // the mat both show whole.
    CameraFollow& pinShot = b.entity("PinCountShot", &root)
                                .active(false)
                                .add<CameraFollow>([](CameraFollow& c) {
                                    c.FollowZAxis = true;
                                    c.MinLeft = kPinShotSideM;
                                    c.MaxRight = -kPinShotSideM;
                                });
    // Behind the end panel: the winner and the man he beat, about a point the framing keeps
    // between them; a lens of its own for the view's extent.
    Entity& panelFocus = b.entity("PanelShotFocus").entity();
    OrbitCamera& panelShot = b.entity("PanelShot")
                                 .active(false)
                                 .with<Camera>([](Camera& c) { c.fieldOfViewDeg = kFightFovDeg; })
                                 .add<OrbitCamera>([&](OrbitCamera& o) {
                                     o.focus = &panelFocus;
                                     o.focusRadius = 0.5f;
                                     // Nothing here that has a collider hides the winner: the
                                     // ropes' walls, which hold the bodies, are seen through,
                                     // and a pull in to them puts the lens in his back. The
                                     // framing keeps it inside the cage.
                                     o.obstructionMask = 0;
                                     o.minVerticalAngle = -10.0f;
                                     o.maxVerticalAngle = 40.0f;
                                 });
    b.entity("CameraFraming", &root).with<CameraFraming>([&](CameraFraming& f) {
        f.pinShot = &pinShot;
        f.panelShot = &panelShot;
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

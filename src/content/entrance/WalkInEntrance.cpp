// The walk-in entrance: the wrestlers step out of the gate, walk the carpet along the far side,
// climb the steps into the ring and celebrate, each side with its own camera riding along. The
// walkers are the fight's own bodies on the fight's own clips.
#include <string>

#include "content/FightAssets.h"
#include "content/entrance/EntranceParts.h"
#include "content/entrance/EntranceWay.h"
#include "content/entrance/WalkInStride.h"
#include "content/roster/LevelTable.h"
#include "content/roster/WrestlerLooks.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PathFollower.h"
#include "platform/animation/TweenFOV.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "presentation/ThirdCutManager.h"
#include "presentation/Victory.h"

namespace tb::content::entrance {

namespace {
constexpr float kSpacingM = 1.2f;  // the partner walks this far behind

// Walk, climb on "StairUp", walk on to the place in the ring, celebrate on "Celebrate".
ControllerPtr walkController(FightAssets& assets) {
    AnimationAssets& files = assets.files();
    AnimatorControllerDesc d;
    d.name = "WalkIn";
    d.parameters = {{Victory::kStairUpParam, AnimatorParamType::Bool},
                    {WalkInStride::kCelebrateTrigger, AnimatorParamType::Trigger}};
    auto clipState = [&](const char* name, const char* clip, float speed = 1.0f) {
        AnimatorStateDesc s;
        s.name = name;
        s.motion = MotionKind::Clip;
        s.clip = files.clip(clip);
        s.speed = speed;
        return s;
    };
    d.states = {clipState("Walk", "RoundEnd_Walk"), clipState("Climb", "FF_StepForward", 0.8f),
                clipState("RingWalk", "RoundEnd_Walk"), clipState("Celebrate", "RoundEnd_Win")};
    d.transitions = {
        {"Walk", "Climb", {{Victory::kStairUpParam, ConditionMode::If, 0.0f}}, {}, 0.15f, false},
        {"Climb", "RingWalk", {}, 1.0f, 0.2f, false},
        {"",
         "Celebrate",
         {{WalkInStride::kCelebrateTrigger, ConditionMode::If, 0.0f}},
         {},
         0.3f,
         false},
    };
    d.defaultState = "Walk";
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    if (!c) logWarning("walk-in controller refused: " + error);
    return c;
}

void volume(EntityBuilder parent, const char* tag, Vec3 at, Vec3 size) {
    parent.child(std::string(tag) + "Volume")
        .tag(tag)
        .at(at)
        .with<BoxCollider>([&](BoxCollider& c) {
            c.size = size;
            c.isTrigger = true;
        });
}

std::vector<Entity*> points(EntityBuilder parent, const char* name,
                            std::initializer_list<Vec3> at) {
    std::vector<Entity*> out;
    for (const Vec3& p : at) out.push_back(&parent.child(name).at(p).entity());
    return out;
}

// Keyframe 1 of the table is where a camera sits first; the scene's glide lands there.
void camera(EntityBuilder parent, const char* name, Entity*& out) {
    const CameraKey& land = ThirdCutManager::kPlayerCameraKeys[1];
    auto c = parent.child(name).tag(Camera::kMainCameraTag).at(land.pos + Vec3(0.0f, 1.6f, 3.0f));
    c.with<Camera>([](Camera& cam) { cam.fieldOfViewDeg = 50.0f; });
    TweenPosition::Begin(c.entity(), 2.5f, land.pos + Vec3(0.0f, 1.6f, 3.0f), land.pos);
    TweenRotation::Begin(c.entity(), 2.5f, land.rot + Vec3(6.0f, 0.0f, 0.0f), land.rot);
    TweenFOV::Begin(c.entity(), 2.5f, land.fov, land.fov);
    out = &c.entity();
}
}  // namespace

Entity& walkInStage(SceneBuilder& b, const versus::Match& match, const EntranceSounds& sounds) {
    FightAssets& assets = b.scene().engine().module<FightAssets>();
    const ControllerPtr walk = walkController(assets);
    auto root = b.entity("WalkInEntry").active(false);
    ThirdCutManager& cut = root.add<ThirdCutManager>();

    camera(root, "Camera", cut._Camera);
    camera(root, "Camera2", cut._camera2);

    // Everyone comes out of the gate, the lead in front and his partner a step behind.
    auto marks = root.child("Markers");
    const Vec3 start = kGate + Vec3(0.7f, 0.0f, -0.05f);
    const Vec3 behind = kGate + Vec3(0.7f - kSpacingM, 0.0f, 0.25f);
    cut.PP2 = &marks.child("PP2").at(start).entity();
    cut.PP1 = &marks.child("PP1").at(behind).entity();
    cut.EP2 = &marks.child("EP2").at(start).entity();
    cut.EP1 = &marks.child("EP1").at(behind).entity();
    Entity& entryPoint = marks.child("EntryPoint").at({0.0f, 0.0f, 2.5f}).entity();
    Entity& entrSecond = marks.child("EntrySecond").at({-1.1f, 0.0f, 2.6f}).entity();

    auto walkPath = root.child("Walk");
    const std::vector<Entity*> aisle =
        points(walkPath, "Aisle",
               {{kGate.x + 1.4f, kFloorY, kLaneZ}, kStepsFoot + Vec3(0.0f, 0.0f, 0.1f), kStepsTop});
    const std::vector<Entity*> ringLead = points(walkPath, "RingLead", {{0.0f, 0.0f, 0.9f}});
    const std::vector<Entity*> ringSecond = points(walkPath, "RingSecond", {{-1.2f, 0.0f, 1.5f}});

    // The walk's volumes: the camera moves on twice down the carpet, the steps' top lifts the
    // wrestler in, the middle of the ring ends the walk.
    auto volumes = root.child("Volumes");
    volume(volumes, Victory::kCameraRotTag, {-3.1f, kFloorY + 1.0f, kLaneZ}, {0.4f, 2.0f, 1.4f});
    volume(volumes, Victory::kCameraRotTag, {-1.2f, kFloorY + 1.0f, kLaneZ}, {0.4f, 2.0f, 1.4f});
    volume(volumes, Victory::kStopTag, kStepsTop + Vec3(0.0f, 1.0f, 0.1f), {1.4f, 2.0f, 0.3f});
    volume(volumes, Victory::kVictoryTag, {0.0f, 1.0f, 0.9f}, {1.2f, 2.0f, 1.2f});

    auto models = root.child("Wrestlers");
    auto walker = [&](std::string name, const WrestlerLook& look) {
        auto body = models.child(std::move(name)).active(false);
        dressWrestler(body, look);
        body.with<Animator>([&](Animator& a) { a.setController(walk); });
        body.with<CapsuleCollider>([](CapsuleCollider& c) {
            c.radius = 0.25f;
            c.height = 1.8f;
            c.center = {0.0f, 0.9f, 0.0f};
            c.isTrigger = true;
        });
        body.with<PathFollower>([](PathFollower& f) { f.setEnabled(false); });
        body.with<WalkInStride>([&](WalkInStride& s) {
            s.aisle = aisle;
            s.ringLead = ringLead;
            s.ringSecond = ringSecond;
        });
        body.with<Victory>([&](Victory& v) {
            v.entryPoint = &entryPoint;
            v.entrSecond = &entrSecond;
        });
        return &body.entity();
    };
    for (int i = 0; i < kWrestlerCount; ++i)
        cut.Player.push_back(walker("WalkPlayer" + std::to_string(i + 1), lookFor(i, false)));
    for (int i = 0; i < kWrestlerCount; ++i)
        cut.Enemy.push_back(walker(opponentId(i), lookFor(i, i == match.player)));

    const detail::Overlay o = detail::overlay(b, root.entity(), match, cut.Enemy, sounds);
    cut.fade = o.fade;
    return root.entity();
}

}  // namespace tb::content::entrance

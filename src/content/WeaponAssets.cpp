#include "WeaponAssets.h"

#include <memory>
#include <vector>

#include "ClipKit.h"
#include "fight/combat/ChairTableAttackManager.h"
#include "fight/combat/ChairTarget.h"
#include "fight/combat/HammerManager.h"
#include "fight/core/ComboManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Renderable.h"

namespace tb::content {

namespace {
using Shape = Renderable::Shape;
using clipkit::afterPlay;
using clipkit::ClipBuild;
using clipkit::done;
using clipkit::newClip;

const Vec4 kSteel(0.62f, 0.64f, 0.68f, 1.0f);
const Vec4 kDarkSteel(0.25f, 0.26f, 0.28f, 1.0f);
const Vec4 kWood(0.55f, 0.38f, 0.22f, 1.0f);
// The fist's place on the forearm joint, a little short of its tip so the handle sits in it.
const Vec3 kInFistM(0.0f, -0.3f, 0.0f);

// Arms carrying something in front of the chest, the pose every held-weapon clip starts from.
void carryPose(AnimationClip& c, float t) {
    c.track("LeftUpperArm").rotationKeyDeg(t, {-70.0f, 0.0f, 15.0f});
    c.track("RightUpperArm").rotationKeyDeg(t, {-70.0f, 0.0f, -15.0f});
    c.track("LeftLowerArm").rotationKeyDeg(t, {-40.0f, 0.0f, 0.0f});
    c.track("RightLowerArm").rotationKeyDeg(t, {-40.0f, 0.0f, 0.0f});
}

void standPose(AnimationClip& c, float t) {
    c.track("Spine").rotationKeyDeg(t, {8.0f, 0.0f, 0.0f});
    c.track("LeftUpperArm").rotationKeyDeg(t, {-55.0f, 0.0f, 20.0f});
    c.track("RightUpperArm").rotationKeyDeg(t, {-55.0f, 0.0f, -20.0f});
}

ClipPtr standClip(const char* name) {
    ClipBuild c = newClip(name, 1.0f, true);
    standPose(*c, 0.0f);
    c->track("Spine").rotationKeyDeg(0.5f, {10.0f, 0.0f, 0.0f});
    standPose(*c, 1.0f);
    return done(c);
}

// Knocked flat on the back and up again: the hips drop as they pitch.
void fallBack(AnimationClip& c, float from, float to) {
    c.track("Hips")
        .rotationKeyDeg(from, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(to, {-80.0f, 0.0f, 0.0f});
    c.track("Hips").positionKey(from, {0.0f, 0.0f, 0.0f}).positionKey(to, {0.0f, -0.85f, 0.0f});
    c.track("Head")
        .rotationKeyDeg(from, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(to, {20.0f, 0.0f, 0.0f});
}

void lying(AnimationClip& c, float t) {
    c.track("Hips").rotationKeyDeg(t, {-80.0f, 0.0f, 0.0f});
    c.track("Hips").positionKey(t, {0.0f, -0.85f, 0.0f});
}

ClipPtr lieClip(const char* name, float sec) {
    ClipBuild c = newClip(name, sec);
    lying(*c, 0.0f);
    lying(*c, sec);
    return done(c);
}

ClipPtr getUpClip(const char* name, float sec) {
    ClipBuild c = newClip(name, sec);
    lying(*c, 0.0f);
    c->track("Hips")
        .rotationKeyDeg(sec * 0.5f, {-35.0f, 0.0f, 0.0f})
        .rotationKeyDeg(sec, {0.0f, 0.0f, 0.0f});
    c->track("Hips")
        .positionKey(sec * 0.5f, {0.0f, -0.45f, 0.0f})
        .positionKey(sec, {0.0f, 0.0f, 0.0f});
    c->track("LeftUpperLeg")
        .rotationKeyDeg(sec * 0.5f, {-80.0f, 0.0f, 0.0f})
        .rotationKeyDeg(sec, {0.0f, 0.0f, 0.0f});
    c->track("LeftLowerLeg")
        .rotationKeyDeg(sec * 0.5f, {100.0f, 0.0f, 0.0f})
        .rotationKeyDeg(sec, {0.0f, 0.0f, 0.0f});
    return done(c);
}

ControllerPtr build(const AnimatorControllerDesc& d) {
    return clipkit::buildController(d, "weapons");
}

AnimatorTransitionDesc onCondition(const char* from, const char* to, const char* param,
                                   ConditionMode mode, float threshold = 0.0f) {
    return {from, to, {{param, mode, threshold}}, std::nullopt, 0.15f, false};
}

// The wrestler with the hammer: picks it up, walks in until the approach step picks the blow,
// steps back first when the opponent is at middle range, swings, and holds the hammer until
// the attack lets go of "hammerPick".
ControllerPtr hammerAttacker() {
    AnimatorControllerDesc d;
    d.name = "HammerAttack";
    d.parameters = {{"hammerPick", AnimatorParamType::Bool},
                    {"hammerAttack", AnimatorParamType::Int},
                    {"MoveBack", AnimatorParamType::Bool}};
    ClipBuild pick = newClip("Hammer_PickUp", 1.6f);
    standPose(*pick, 0.0f);
    pick->track("Spine")
        .rotationKeyDeg(0.7f, {45.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.6f, {10.0f, 0.0f, 0.0f});
    pick->track("RightUpperArm")
        .rotationKeyDeg(0.7f, {-20.0f, 0.0f, -10.0f})
        .rotationKeyDeg(1.6f, {-100.0f, 0.0f, -20.0f});
    pick->event("HammerPicking", 0.7f).event("HammerPicked", 1.5f);

    ClipBuild hold = newClip("Hammer_Hold", 1.0f, true, Vec3(0.0f, 0.0f, 0.6f));
    for (float t : {0.0f, 1.0f}) {
        hold->track("RightUpperArm").rotationKeyDeg(t, {-100.0f, 0.0f, -20.0f});
        hold->track("RightUpperLeg").rotationKeyDeg(t, {20.0f, 0.0f, 0.0f});
        hold->track("LeftUpperLeg").rotationKeyDeg(t, {-20.0f, 0.0f, 0.0f});
    }
    hold->track("RightUpperLeg").rotationKeyDeg(0.5f, {-20.0f, 0.0f, 0.0f});
    hold->track("LeftUpperLeg").rotationKeyDeg(0.5f, {20.0f, 0.0f, 0.0f});

    ClipBuild light = newClip("Hammer_LightBlow", 1.2f, false, Vec3(0.0f, 0.0f, 0.2f));
    light->track("RightUpperArm")
        .rotationKeyDeg(0.0f, {-100.0f, 0.0f, -20.0f})
        .rotationKeyDeg(0.3f, {-170.0f, 0.0f, -10.0f})
        .rotationKeyDeg(0.5f, {-60.0f, 0.0f, -10.0f})
        .rotationKeyDeg(1.2f, {-100.0f, 0.0f, -20.0f});
    light->event("SmallHitVFX", 0.5f).event("ReactionOnHammerHit", 0.5f);

    ClipBuild back = newClip("Hammer_StepBack", 0.9f, false, Vec3(0.0f, 0.0f, -0.9f));
    back->track("RightUpperArm")
        .rotationKeyDeg(0.0f, {-100.0f, 0.0f, -20.0f})
        .rotationKeyDeg(0.9f, {-150.0f, 0.0f, -20.0f});

    ClipBuild heavy = newClip("Hammer_HeavyBlow", 1.8f, false, Vec3(0.0f, 0.0f, 1.4f));
    heavy->track("Spine")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.7f, {-20.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.0f, {40.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.8f, {10.0f, 0.0f, 0.0f});
    for (const char* arm : {"LeftUpperArm", "RightUpperArm"})
        heavy->track(arm)
            .rotationKeyDeg(0.0f, {-100.0f, 0.0f, 0.0f})
            .rotationKeyDeg(0.7f, {-190.0f, 0.0f, 0.0f})
            .rotationKeyDeg(1.0f, {-50.0f, 0.0f, 0.0f})
            .rotationKeyDeg(1.8f, {-90.0f, 0.0f, 0.0f});
    heavy->event("LargeHitVFX", 1.0f).event("ReactionOnHammerHit", 1.0f);

    ClipBuild after = newClip("Hammer_After", 1.0f, true);
    after->track("RightUpperArm").rotationKeyDeg(0.0f, {-90.0f, 0.0f, -20.0f});

    d.states = {{"Stand", MotionKind::Clip, standClip("Hammer_Stand")},
                {"HammerPickUp", MotionKind::Clip, done(pick)},
                {"HammerHold", MotionKind::Clip, done(hold)},
                {"HammerLightBlow", MotionKind::Clip, done(light)},
                {"HammerStepBack", MotionKind::Clip, done(back)},
                {"HammerHeavyBlow", MotionKind::Clip, done(heavy)},
                {"HammerAfterBlow", MotionKind::Clip, done(after)}};
    d.transitions = {
        onCondition("Stand", "HammerPickUp", "hammerPick", ConditionMode::If),
        afterPlay("HammerPickUp", "HammerHold"),
        onCondition("HammerHold", "HammerLightBlow", "hammerAttack", ConditionMode::Equals, 1),
        onCondition("HammerHold", "HammerHeavyBlow", "hammerAttack", ConditionMode::Equals, 2),
        onCondition("HammerHold", "HammerStepBack", "MoveBack", ConditionMode::If),
        afterPlay("HammerStepBack", "HammerHeavyBlow"),
        afterPlay("HammerLightBlow", "HammerAfterBlow"),
        afterPlay("HammerHeavyBlow", "HammerAfterBlow"),
        onCondition("HammerAfterBlow", "Stand", "hammerPick", ConditionMode::IfNot)};
    return build(d);
}

// The one the hammer strikes: a light blow staggers him and he goes down later; a heavy one
// floors him at once. Either way he gets up before the attack hands back to free fighting, and
// stays up ("LowReactionDown" is never cleared).
ControllerPtr hammerReceiver() {
    AnimatorControllerDesc d;
    d.name = "HammerAttackRev";
    d.parameters = {{"HammerReaction", AnimatorParamType::Int},
                    {"LowReactionDown", AnimatorParamType::Bool}};
    ClipBuild lightHit = newClip("Hammer_LightReaction", 0.8f, false, Vec3(0.0f, 0.0f, -0.15f));
    // Rocked back from the blow, the head snapped aside and the arms thrown up, so the hit
    // reads from any side, then back to his guard.
    lightHit->track("Head")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.12f, {-25.0f, 45.0f, 15.0f})
        .rotationKeyDeg(0.5f, {-15.0f, 25.0f, 8.0f})
        .rotationKeyDeg(0.8f, {0.0f, 0.0f, 0.0f});
    lightHit->track("Spine")
        .rotationKeyDeg(0.0f, {8.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.15f, {-25.0f, 25.0f, 0.0f})
        .rotationKeyDeg(0.5f, {-15.0f, 15.0f, 0.0f})
        .rotationKeyDeg(0.8f, {8.0f, 0.0f, 0.0f});
    for (const char* arm : {"LeftUpperArm", "RightUpperArm"})
        lightHit->track(arm)
            .rotationKeyDeg(0.0f, {-55.0f, 0.0f, 0.0f})
            .rotationKeyDeg(0.15f, {-110.0f, 0.0f, 0.0f})
            .rotationKeyDeg(0.8f, {-55.0f, 0.0f, 0.0f});
    ClipBuild heavyHit = newClip("Hammer_HeavyReaction", 1.2f, false, Vec3(0.0f, 0.0f, -0.5f));
    fallBack(*heavyHit, 0.0f, 1.2f);
    ClipBuild goDown = newClip("Hammer_GoDown", 1.0f);
    goDown->track("Spine")
        .rotationKeyDeg(0.0f, {8.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.5f, {50.0f, 0.0f, 0.0f});
    fallBack(*goDown, 0.3f, 1.0f);
    d.states = {{"Stand", MotionKind::Clip, standClip("HammerRev_Stand")},
                {"HammerLightReaction", MotionKind::Clip, done(lightHit)},
                {"HammerHeavyReaction", MotionKind::Clip, done(heavyHit)},
                {"HammerGoDown", MotionKind::Clip, done(goDown)},
                {"HammerLie", MotionKind::Clip, lieClip("Hammer_Lie", 1.5f)},
                {"HammerGetUp", MotionKind::Clip, getUpClip("Hammer_GetUp", 1.6f)},
                {"HammerRecovered", MotionKind::Clip, standClip("HammerRev_Recovered")}};
    d.transitions = {
        onCondition("Stand", "HammerLightReaction", "HammerReaction", ConditionMode::Equals, 1),
        onCondition("Stand", "HammerHeavyReaction", "HammerReaction", ConditionMode::Equals, 2),
        onCondition("Stand", "HammerGoDown", "LowReactionDown", ConditionMode::If),
        onCondition("HammerLightReaction", "HammerGoDown", "LowReactionDown", ConditionMode::If),
        afterPlay("HammerLightReaction", "Stand"),
        afterPlay("HammerHeavyReaction", "HammerLie"),
        afterPlay("HammerGoDown", "HammerLie"),
        afterPlay("HammerLie", "HammerGetUp"),
        afterPlay("HammerGetUp", "HammerRecovered")};
    return build(d);
}

// The thrower: bends for the prop, lifts it overhead, throws, and reports the attack's end
// when the follow-through is over.
ControllerPtr propThrower() {
    AnimatorControllerDesc d;
    d.name = "ChairTableAttack";
    d.parameters = {{"PickUp", AnimatorParamType::Bool}};
    ClipBuild pick = newClip("Prop_PickUpAndThrow", 2.0f);
    standPose(*pick, 0.0f);
    pick->track("Spine")
        .rotationKeyDeg(0.5f, {50.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.1f, {-10.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.6f, {-20.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.8f, {30.0f, 0.0f, 0.0f})
        .rotationKeyDeg(2.0f, {20.0f, 0.0f, 0.0f});
    for (const char* arm : {"LeftUpperArm", "RightUpperArm"})
        pick->track(arm)
            .rotationKeyDeg(0.5f, {-80.0f, 0.0f, 0.0f})
            .rotationKeyDeg(1.1f, {-170.0f, 0.0f, 0.0f})
            .rotationKeyDeg(1.6f, {-190.0f, 0.0f, 0.0f})
            .rotationKeyDeg(1.8f, {-90.0f, 0.0f, 0.0f});
    pick->event("OnChairPickUp", 0.5f).event("ChairPicked", 1.1f).event("InitializingObject", 1.8f);
    ClipBuild follow = newClip("Prop_FollowThrough", 3.0f);
    follow->track("Spine")
        .rotationKeyDeg(0.0f, {20.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.0f, {8.0f, 0.0f, 0.0f});
    carryPose(*follow, 0.0f);
    standPose(*follow, 1.0f);
    follow->event("AnimationComplete", 2.95f);
    d.states = {{"Stand", MotionKind::Clip, standClip("Prop_Stand")},
                {"PropPickUp", MotionKind::Clip, done(pick)},
                {"PropFollowThrough", MotionKind::Clip, done(follow)},
                {"PropDone", MotionKind::Clip, standClip("Prop_Done")}};
    d.transitions = {onCondition("Stand", "PropPickUp", "PickUp", ConditionMode::If),
                     afterPlay("PropPickUp", "PropFollowThrough"),
                     afterPlay("PropFollowThrough", "PropDone")};
    return build(d);
}

// The one the prop strikes: knocked down where it hits, and up again.
ControllerPtr propReceiver() {
    AnimatorControllerDesc d;
    d.name = "ChairTableAttackRev";
    d.parameters = {{"IsChairHit", AnimatorParamType::Bool}};
    ClipBuild hit = newClip("Prop_Hit", 1.0f, false, Vec3(0.0f, 0.0f, -0.6f));
    fallBack(*hit, 0.0f, 1.0f);
    d.states = {{"Stand", MotionKind::Clip, standClip("PropRev_Stand")},
                {"PropHit", MotionKind::Clip, done(hit)},
                {"PropLie", MotionKind::Clip, lieClip("Prop_Lie", 0.5f)},
                {"PropGetUp", MotionKind::Clip, getUpClip("Prop_GetUp", 1.1f)},
                {"PropRecovered", MotionKind::Clip, standClip("PropRev_Recovered")}};
    d.transitions = {onCondition("Stand", "PropHit", "IsChairHit", ConditionMode::If),
                     afterPlay("PropHit", "PropLie"), afterPlay("PropLie", "PropGetUp"),
                     afterPlay("PropGetUp", "PropRecovered")};
    return build(d);
}

Renderable& part(EntityBuilder parent, const char* name, Shape shape, Vec3 at, Vec3 size,
                 Vec4 color) {
    auto e = parent.child(name).at(at);
    return e.add<Renderable>([&](Renderable& r) {
        r.shape = shape;
        r.size = size;
        r.color = color;
        r.castShadow = true;
    });
}

// The looks of each prop, shared by the floor prop, the hand props and the thrown copy.
void chairLook(EntityBuilder e) {
    part(e, "Seat", Shape::Box, {0.0f, 0.45f, 0.0f}, {0.44f, 0.04f, 0.42f}, kSteel);
    part(e, "Back", Shape::Box, {0.0f, 0.72f, -0.2f}, {0.44f, 0.32f, 0.03f}, kSteel);
    for (float sx : {-0.2f, 0.2f})
        for (float sz : {-0.18f, 0.18f})
            part(e, "Leg", Shape::Box, {sx, 0.22f, sz}, {0.03f, 0.45f, 0.03f}, kDarkSteel);
}

void tableLook(EntityBuilder e) {
    part(e, "Top", Shape::Box, {0.0f, 0.74f, 0.0f}, {1.2f, 0.05f, 0.6f}, kWood);
    for (float sx : {-0.55f, 0.55f})
        for (float sz : {-0.25f, 0.25f})
            part(e, "Leg", Shape::Box, {sx, 0.36f, sz}, {0.04f, 0.72f, 0.04f}, kDarkSteel);
}

void stairLook(EntityBuilder e) {
    for (int i = 0; i < 3; ++i) {
        const float h = 0.18f * static_cast<float>(i + 1);
        part(e, "Step", Shape::Box, {0.0f, h * 0.5f, 0.18f * static_cast<float>(i) - 0.18f},
             {0.7f, h, 0.18f}, kDarkSteel);
    }
}

void hammerLook(EntityBuilder e) {
    part(e, "Handle", Shape::Cylinder, {0.0f, 0.0f, 0.0f}, {0.04f, 0.7f, 0.04f}, kWood);
    part(e, "Head", Shape::Box, {0.0f, 0.35f, 0.0f}, {0.26f, 0.12f, 0.12f}, kDarkSteel);
}

// Hand props are a little smaller than the floor props and held at the wrestler's centre.
Entity& handProp(EntityBuilder body, const char* name, Vec3 at, void (*look)(EntityBuilder)) {
    auto e = body.child(name).at(at).scale(Vec3(0.85f)).active(false);
    look(e);
    return e.entity();
}

Prefab thrownCopy(const char* tag, void (*look)(EntityBuilder)) {
    return [tag, look](Scene& s) -> Entity& {
        SceneBuilder b(s);
        auto e = b.entity(std::string("Thrown") + tag).tag(tag);
        // No gravity: the push along its heading carries it to the aim point; no collisions:
        // the ropes and posts must not deflect it.
        e.with<Rigidbody>([](Rigidbody& r) {
            r.useGravity = false;
            r.detectCollisions = false;
        });
        look(e.child("Look").scale(Vec3(0.85f)));
        return e.entity();
    };
}
}  // namespace

WeaponAssets::WeaponAssets()
    : hammerAttack(hammerAttacker()),
      hammerAttackRev(hammerReceiver()),
      chairTableAttack(propThrower()),
      chairTableAttackRev(propReceiver()) {}

WeaponProps buildWeaponProps(SceneBuilder& b, Entity* parent) {
    WeaponProps p;
    auto chair =
        b.entity("ChairOnGround", parent).at({-2.2f, 0.0f, 2.2f}).euler({0.0f, 135.0f, 0.0f});
    chairLook(chair);
    p.chair = &chair.entity();
    auto stair =
        b.entity("StairOnGround", parent).at({2.2f, 0.0f, -2.2f}).euler({0.0f, -45.0f, 0.0f});
    stairLook(stair);
    p.stair = &stair.entity();
    auto table =
        b.entity("TableOnGround", parent).at({2.2f, 0.0f, 2.2f}).euler({0.0f, 45.0f, 0.0f});
    tableLook(table);
    p.table = &table.entity();
    auto hammer =
        b.entity("HammerOnGround", parent).at({-2.2f, 0.0f, -2.2f}).euler({0.0f, 30.0f, 0.0f});
    // Measured at the mat; the look lies on its side just above it.
    hammerLook(hammer.child("Look").at({0.0f, 0.03f, 0.0f}).euler({90.0f, 0.0f, 0.0f}));
    p.hammer = &hammer.entity();
    return p;
}

void equipComboBodyForWeapons(SceneBuilder& b, Entity& comboBody) {
    EntityBuilder body(b, comboBody);
    // The hammer in the right fist, its handle across the forearm so it swings with the arm
    // (head up while the arm points ahead); a body without arms holds it at the chest.
    // Impact effects start at the head.
    Entity* forearm = comboBody.findDeep("RightLowerArm");
    auto hammer = (forearm ? EntityBuilder(b, *forearm)
                                 .child("HandHammer")
                                 .at(kInFistM)
                                 .euler({90.0f, 0.0f, 0.0f})
                           : body.child("HandHammer").at({0.3f, 1.0f, 0.35f}))
                      .active(false);
    hammerLook(hammer);
    Entity& head = hammer.child("HammerVFXPoint").at({0.0f, 0.35f, 0.0f});
    body.with<HammerManager>([&](HammerManager& h) {
        h.hammer = &hammer.entity();
        h.vfxPoint = &head;
    });
    body.with<ChairTableAttackManager>([&](ChairTableAttackManager& m) {
        // First in front of the chest as it comes off the floor, then overhead for the throw.
        m.Chair1 = &handProp(body, "ChairInHands", {0.0f, 0.5f, 0.45f}, chairLook);
        m.Chair2 = &handProp(body, "ChairLifted", {0.0f, 1.75f, 0.1f}, chairLook);
        m.Table1 = &handProp(body, "TableInHands", {0.0f, 0.4f, 0.5f}, tableLook);
        m.Table2 = &handProp(body, "TableLifted", {0.0f, 1.7f, 0.1f}, tableLook);
        m.Stair1 = &handProp(body, "StairInHands", {0.0f, 0.5f, 0.45f}, stairLook);
        m.Stair2 = &handProp(body, "StairLifted", {0.0f, 1.8f, 0.1f}, stairLook);
        m.throwingObjChair = thrownCopy(kThrownChairTag, chairLook);
        m.throwingObjTable = thrownCopy(kThrownTableTag, tableLook);
        m.throwingObjStair = thrownCopy(kThrownStairTag, stairLook);
    });
    Entity& aim = body.child("ChairAimPoint").at({0.0f, 1.1f, 0.1f});
    // Turned as the body: the rig's camera holder looks a quarter turn off the rig, so a rig
    // turned to this facing sees the defender, and the thrower he faces, from the side.
    Entity& view = body.child("ChairCameraTarget").at({0.0f, 1.1f, 0.0f});
    body.with<ChairTarget>([&](ChairTarget& t) {
        t.chairTarget = &aim;
        t.cameraTarget = &view;
    });
}

void wireWeapons(ComboManager& cm, const WeaponAssets& assets, const WeaponProps& props) {
    cm.hammerAttack = assets.hammerAttack;
    cm.hammerAttackRev = assets.hammerAttackRev;
    cm.chairTableAttack = assets.chairTableAttack;
    cm.chairTableAttackRev = assets.chairTableAttackRev;
    cm.chairOnGround = props.chair;
    cm.stairOnGround = props.stair;
    cm.tableOnGround = props.table;
    cm.hammerOnGround = props.hammer;
}

}  // namespace tb::content

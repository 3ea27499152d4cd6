// One strike from the touch control to the opponent's health, through a real strike clip whose
// events reach the hit operations by name.
#include <gtest/gtest.h>

#include "FreeFightFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Differs from the fixture's default body in that "Punch" leads to a strike clip and "Hurt" can be
// entered only from "Locomotion", so a hit does not interrupt a strike.
ControllerPtr strikeController() {
    AnimatorControllerDesc d;
    d.name = "TestStrikes";
    for (const char* fl : {"X", "Y", "Attacking", "Style", "HitID", "Busy"})
        d.parameters.push_back({fl, AnimatorParamType::Float});
    for (const char* b : {"Punch", "Kick", "Dodge"})
        d.parameters.push_back({b, AnimatorParamType::Bool});
    d.parameters.push_back({"Hit", AnimatorParamType::Trigger});
    d.parameters.push_back({"PlayerTaunt", AnimatorParamType::Int});
    d.states.push_back({"Locomotion", MotionKind::Clip, freeClip("idle", 1.0f, true)});

    auto jab = std::make_shared<AnimationClip>();
    jab->name = "jab";
    jab->lengthSec = 0.6f;
    // Drives the parameter of the same name: up to 1 by 0.1 s, held until 0.5 s, and back to 0 at
    // the end.
    jab->curves.push_back({"Attacking", {0.0f, 0.1f, 0.5f, 0.6f}, {0.0f, 1.0f, 1.0f, 0.0f}});
    // SetDamage must come before HitReact, because the hit takes off the damage that was set by
    // then.
    jab->events = {{"SetDamage", 0.05f, OpArg::ofFloat(4.0f)},
                   {"HitReact", 0.25f, OpArg::ofInt(1)},
                   {"InitiationOfParticle", 0.3f, OpArg::ofString("RightHand")},
                   {"TakeStamina", 0.4f, OpArg::ofFloat(0.5f)}};
    jab->sortKeys();
    d.states.push_back({"Jab", MotionKind::Clip, jab});
    d.states.push_back({"Hurt", MotionKind::Clip, freeClip("hurt", 0.5f, false)});
    d.transitions.push_back(
        {"Locomotion", "Jab", {{"Punch", ConditionMode::If, 0}}, std::nullopt, 0.0f, false});
    d.transitions.push_back({"Jab", "Locomotion", {}, 1.0f, 0.0f, false});
    d.transitions.push_back(
        {"Locomotion", "Hurt", {{"Hit", ConditionMode::If, 0}}, std::nullopt, 0.0f, false});
    d.transitions.push_back({"Hurt", "Locomotion", {}, 1.0f, 0.0f, false});
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    if (!c) ADD_FAILURE() << error;
    return c;
}

}  // namespace

TEST(StrikeRoad, PunchControlToOpponentHealth) {
    FreeFightFixture f;
    f.preset(1, 0);  // Easy: the enemy takes 2 more
    f.bodyController = strikeController();
    f.build();
    f.ph().DistanceToReact = 1.0f;  // the opponent keeps 0.8 away
    f.ps().SetStamina = true;
    while (!f.fk->RoundStarted) f.frames(1);
    f.frames(1);
    // Cleared so that the check after the strike proves that the strike itself raised the enemy's
    // flag.
    f.cm->forEnemyReaction = f.cm->forPlayerReaction = false;
    Entity* punchFx = VFXManager::vfx_Instance->punch_VFX;
    ASSERT_FALSE(punchFx->activeSelf());

    // 1 presses the control and 0 lets it go. The release comes while the clip is still playing,
    // so the strike does not start again.
    f.settings->SendMessage("PunchFunc", OpArg::ofInt(1));
    f.frames(2);
    EXPECT_TRUE(f.pa().GetCurrentAnimatorStateInfo().IsName("Jab"));
    f.settings->SendMessage("PunchFunc", OpArg::ofInt(0));
    // With the two frames before it this makes about 0.53 s: past the last event at 0.4 s, but
    // before the target's reaction, begun near 0.25 s and 0.5 s long, is over.
    f.seconds(0.5f);

    // The swing began after a few steps of drain, so the ratio is a little under 1.
    EXPECT_GT(f.ph().Stamina, 0.99f);
    EXPECT_FLOAT_EQ(f.ph().Damage, f.ph().Stamina * 4.0f);
    // At full stamina the damage would be 4, and 2 more for the level leaves 94; the small drain
    // puts the health slightly above that.
    const float health = 100.0f - (f.ph().Damage + 2.0f);
    EXPECT_FLOAT_EQ(f.es().Health, health);
    EXPECT_TRUE(f.ea().GetCurrentAnimatorStateInfo().IsName("Hurt")) << "the target reacts";
    EXPECT_TRUE(f.cm->tauntOfEnemy);
    EXPECT_TRUE(f.cm->forEnemyReaction);
    EXPECT_TRUE(punchFx->activeSelf()) << "the impact effect at the right hand";
    EXPECT_LT(f.ps().Stamina, 100.0f - 1.5f) << "the stamina event and the drain while attacking";
    EXPECT_FLOAT_EQ(f.pa().speed, User_Stats::playbackSpeedFor(f.ps().Stamina));

    // Long enough for both clips to end, so a second strike would show in the health.
    f.seconds(1.0f);
    EXPECT_TRUE(f.pa().GetCurrentAnimatorStateInfo().IsName("Locomotion"));
    EXPECT_FLOAT_EQ(f.es().Health, health) << "one press, one strike";
}

// One swing from damage to feedback, blocked and refused swings, the mode table, the impact
// effect and the knock-out with its bell, slow motion and panel.
#include <gtest/gtest.h>

#include "fight/freefight/FreeFightFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Each TEST_F gets its own fight, already built and 0.6 s in. Tests that need another mode, or
// settings made before build(), use plain TEST with a fixture of their own.
struct HitTest : ::testing::Test {
    FreeFightFixture f;
    void SetUp() override {
        f.preset(3, 0);  // Hard: the enemy takes the swing's damage as it is
        f.build();
        f.fk->setEnabled(false);  // no round gate or joystick steering in these tests
        f.seconds(0.6f);          // past the start-up clear of the hit pause flags
    }
    // One swing of the player's body with base damage `base`.
    void swing(float base, int hitId = 2) {
        // SetDamage scales the base by the attacker's current health and stamina and HitReact then
        // deals the result, so the order matters. With both at 100 the base passes through
        // unchanged, which the damage figures in these tests rely on.
        f.ph().SetDamage(base);
        f.ph().HitReact(hitId);
    }
    CameraRig& rig() { return *f.userCam->get<CameraRig>(); }
};

}  // namespace

TEST(HitDamage, RatioOfHealthAndStaminaScalesTheSwing) {
    struct Case {
        float health, stamina, base, damage;
    };
    // The factor is the smaller of the two values over the larger, whichever is which: 50/100 and
    // 100/50 both halve 4 to 2, and 30/90 takes a third of 6.
    const Case cases[] = {
        {100, 100, 4, 4},  // equal: the full base damage
        {50, 100, 4, 2},  {100, 50, 4, 2},
        {30, 90, 6, 2},   {0, 0, 4, 4},  // both spent: counted as equal instead of dividing by zero
    };
    for (const Case& c : cases) {
        FreeFightFixture f;
        f.build();
        // No frame may run between these writes and SetDamage, as the stats rewrite their fields
        // every step.
        f.ps().Health = c.health;
        f.ps().Stamina = c.stamina;
        f.ph().SetDamage(c.base);
        EXPECT_FLOAT_EQ(f.ph().Damage, c.damage) << c.health << "/" << c.stamina;
    }
}

TEST(HitDamage, ModeTableAddsToTheEnemyOnly) {
    struct Case {
        int mode;
        float enemyLoss, playerLoss;
    };
    // For a base of 4 the enemy loses 4 + 2, 4 + 1 and 4 + 0 in modes 1 to 3. In a mode outside
    // the table it loses nothing at all, not the bare 4, while the player loses 4 + 1 throughout.
    const Case cases[] = {{1, 6, 5}, {2, 5, 5}, {3, 4, 5}, {0, 0, 5}, {7, 0, 5}};
    for (const Case& c : cases) {
        FreeFightFixture f;
        f.preset(c.mode, 0);
        f.build();
        // TakeDamage is called directly, so the mode's addition is measured without the health
        // ratio or the reach check of a swing.
        f.eh().TakeDamage(4.0f);
        f.ph().TakeDamage(4.0f);
        EXPECT_FLOAT_EQ(100.0f - f.es().Health, c.enemyLoss) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(100.0f - f.ps().Health, c.playerLoss) << "mode " << c.mode;
    }
}

TEST_F(HitTest, LandedSwingDamagesReactsPausesAndScores) {
    f.fk->OfflineReward = true;
    f.clearHeard();
    swing(4.0f);
    EXPECT_FLOAT_EQ(f.es().Health, 96.0f);
    EXPECT_FLOAT_EQ(f.ea().GetFloat("HitID"), 2.0f);
    EXPECT_TRUE(f.ea().GetBool("Hit")) << "the reaction trigger waits for the animator";
    EXPECT_TRUE(f.cm->tauntOfEnemy);
    EXPECT_TRUE(f.cm->forEnemyReaction);
    EXPECT_TRUE(f.cm->forPlayerReaction);
    EXPECT_TRUE(f.ph().hitHappend);
    EXPECT_EQ(f.fk->LocalScore, 400);
    EXPECT_FLOAT_EQ(rig().ShakeTimer, 0.6f);
    EXPECT_FLOAT_EQ(rig().ShakeAmount, 0.02f);
    const auto heard = f.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].volume, 0.7f);

    // The fight controls are up, so the pause ends: the player's after 1.5 s, both at 2 s.
    f.seconds(1.55f);
    EXPECT_FALSE(f.cm->forPlayerReaction);
    EXPECT_TRUE(f.cm->forEnemyReaction);
    // 2.05 s after the blow, just past the second release; the check before it sat at 1.55 s,
    // between the two.
    f.seconds(0.5f);
    EXPECT_FALSE(f.cm->forEnemyReaction);
}

TEST_F(HitTest, EnemySwingCountsTowardsItsComboAndClearsItsPause) {
    f.eh().SetDamage(3.0f);
    f.eh().HitReact(1);
    EXPECT_FLOAT_EQ(f.ps().Health, 96.0f) << "the player takes one more in every mode";
    EXPECT_EQ(f.cm->enemyComboCounter, 1);
    EXPECT_TRUE(f.cm->tauntOfPlayer);
    EXPECT_TRUE(f.cm->forEnemyReaction);
    // Unlike the player's landed swing, which sets both pause flags, the enemy's sets just its
    // own.
    EXPECT_FALSE(f.cm->forPlayerReaction);
    EXPECT_EQ(f.fk->LocalScore, 0) << "only the local player scores";
    f.seconds(1.55f);
    EXPECT_FALSE(f.cm->forEnemyReaction);
}

TEST_F(HitTest, PlayerHitWithControlsHiddenKeepsThePause) {
    f.mobile->SetActive(false);
    swing(4.0f);
    // Past both release times, 1.5 s and 2 s, so the flags are still up because the controls are
    // hidden and not because it is too early.
    f.seconds(2.5f);
    EXPECT_TRUE(f.cm->forPlayerReaction);
    EXPECT_TRUE(f.cm->forEnemyReaction);
}

TEST_F(HitTest, FeedbackTurnsHardAboveFiveDamage) {
    struct Case {
        float damage;
        float shakeSec, shakeAmount;
        std::size_t sounds;
        float hitVolume;
    };
    // The limit is strict: exactly 5 still gives the light feedback. Both swings use one fixture
    // with no frame between them, so the 0.7 also shows that a new shake replaces the running one
    // instead of adding to its 0.6.
    const Case cases[] = {{5.0f, 0.6f, 0.02f, 1, 0.7f}, {5.01f, 0.7f, 0.03f, 2, 1.0f}};
    for (const Case& c : cases) {
        f.clearHeard();
        f.es().Health = 100.0f;
        swing(c.damage);
        EXPECT_FLOAT_EQ(rig().ShakeTimer, c.shakeSec) << c.damage;
        EXPECT_FLOAT_EQ(rig().ShakeAmount, c.shakeAmount) << c.damage;
        const auto heard = f.heard();
        ASSERT_EQ(heard.size(), c.sounds) << c.damage;
        // The hit sound comes last in both cases; a hard blow puts the boom in front of it.
        EXPECT_FLOAT_EQ(heard.back().volume, c.hitVolume) << c.damage;
        if (c.sounds == 2) {
            EXPECT_EQ(heard[0].clip, &f.boom);
        }
    }
}

TEST(HitRefused, RefusedSwingsDoNothingAtAll) {
    // Field changes come after a frame (the stats rewrite them every step); animation states
    // before it, as hittability follows the target's state each frame.
    struct Case {
        const char* what;
        std::function<void(FreeFightFixture&)> arrange;
        bool beforeFrame;
    };
    const Case cases[] = {
        {"exactly DistanceToReact apart",
         [](FreeFightFixture& x) {
             // Moved after the frame so that nothing shifts the bodies before the swing. A gap
             // equal to the reach of 0.5 already counts as out of reach.
             x.enemy->transform().setPosition(x.player->transform().position() + Vec3(0, 0, 0.5f));
         },
         false},
        {"attacker blocks", [](FreeFightFixture& x) { x.ps().Block = true; }, false},
        {"no target", [](FreeFightFixture& x) { x.ps().Target = nullptr; }, false},
        {"target down", [](FreeFightFixture& x) { x.es().Alive = false; }, false},
        {"target falling", [](FreeFightFixture& x) { x.ea().Play("Fall"); }, true},
        {"target getting up supine", [](FreeFightFixture& x) { x.ea().Play("GetUpSupine"); }, true},
        {"target getting up prone", [](FreeFightFixture& x) { x.ea().Play("GetUpProne"); }, true},
    };
    for (const Case& c : cases) {
        FreeFightFixture g;
        g.preset(3, 0);
        g.build();
        g.fk->setEnabled(false);
        g.seconds(0.6f);
        if (c.beforeFrame) c.arrange(g);
        g.frames(1);
        if (!c.beforeFrame) c.arrange(g);
        g.clearHeard();
        // Compared with its earlier value rather than with zero, so the check holds whatever the
        // timer stood at before the swing.
        const float shakeBefore = g.userCam->get<CameraRig>()->ShakeTimer;
        g.ph().SetDamage(4.0f);
        g.ph().HitReact(1);
        EXPECT_FLOAT_EQ(g.es().Health, 100.0f) << c.what;
        // Stamina tells a refused swing from a blocked one, which would leave the health at 100 as
        // well but cost the target stamina.
        EXPECT_FLOAT_EQ(g.es().Stamina, 100.0f) << c.what;
        EXPECT_TRUE(g.heard().empty()) << c.what;
        EXPECT_FLOAT_EQ(g.userCam->get<CameraRig>()->ShakeTimer, shakeBefore) << c.what;
        EXPECT_FALSE(g.cm->forEnemyReaction) << c.what;
        EXPECT_FALSE(g.ph().hitHappend) << c.what;
    }
}

TEST_F(HitTest, BlockedSwingCostsTheBlockerStaminaOnly) {
    f.es().Block = true;
    f.clearHeard();
    swing(4.0f);
    // The block costs three times the swing's damage: 100 - 3 * 4 = 88.
    EXPECT_FLOAT_EQ(f.es().Stamina, 88.0f);
    EXPECT_FLOAT_EQ(f.es().Health, 100.0f);
    EXPECT_FALSE(f.cm->forEnemyReaction);
    EXPECT_FALSE(f.ea().GetBool("Hit"));
    const auto heard = f.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].clip, &f.block1);
    EXPECT_FLOAT_EQ(heard[0].volume, 1.0f);
}

TEST_F(HitTest, TargetInTheMiddleOfAnAttackTakesDamageWithoutReacting) {
    // Damage and reaction are decided apart: the attack under way suppresses the "Hit" trigger,
    // yet the health still drops by 4.
    f.ea().SetFloat("Attacking", 1.0f);
    swing(4.0f);
    EXPECT_FLOAT_EQ(f.es().Health, 96.0f);
    EXPECT_FALSE(f.ea().GetBool("Hit"));
}

TEST_F(HitTest, OnlineSwingPlaysFeedbackButDealsNothing) {
    f.ph().Online = true;
    f.clearHeard();
    swing(4.0f);
    EXPECT_FLOAT_EQ(f.es().Health, 100.0f);
    // With this flag down, a later impact event of the same swing has no landed hit to consume and
    // shows no effect.
    EXPECT_FALSE(f.ph().hitHappend);
    EXPECT_FALSE(f.cm->forEnemyReaction);
    EXPECT_EQ(f.heard().size(), 1u);
}

TEST_F(HitTest, ImpactEffectNeedsTheSameSwingToHaveLanded) {
    // No swing has landed yet, so the event finds nothing to show. `hitHappend` works as a
    // one-time ticket: a landed swing sets it and the next impact event uses it up, whatever point
    // it names.
    f.ph().InitiationOfParticle("RightLeg");
    EXPECT_FALSE(f.kickFx->activeSelf());

    swing(4.0f);
    f.ph().InitiationOfParticle("Elbow");
    EXPECT_FALSE(f.ph().hitHappend) << "an unknown point still consumes the landed hit";
    f.ph().InitiationOfParticle("RightLeg");
    EXPECT_FALSE(f.kickFx->activeSelf());

    // A fresh hit brings the effect back, which shows that the refusal just before came from the
    // spent flag and not from the point's name.
    swing(4.0f);
    f.ph().InitiationOfParticle("RightLeg");
    ASSERT_TRUE(f.kickFx->activeSelf());
    EXPECT_TRUE(f.kickFx->get<ParticleEffect>()->isPlaying());
    const Vec3 marker = f.ph().rightKickHit->transform().position();
    EXPECT_NEAR(distance(f.kickFx->transform().position(), marker), 0.0f, 1e-5f);
}

TEST_F(HitTest, StaminaEventCostsThreeTimesItsArgument) {
    f.ph().TakeStamina(2.5f);
    EXPECT_FLOAT_EQ(f.ps().Stamina, 92.5f);
}

TEST(KnockOut, AtFiveOrBelowOnly) {
    struct Case {
        float health;
        bool out;
    };
    // The limit itself counts as out, and so does a value below zero, since health written
    // directly is not clamped before the check.
    for (const Case& c : {Case{5.01f, false}, Case{5.0f, true}, Case{-3.0f, true}}) {
        FreeFightFixture f;
        f.build();
        f.es().Health = c.health;
        // The knock-out is noticed by the per-frame check, not by the write to Health, so one
        // frame has to pass.
        f.frames(1);
        EXPECT_EQ(f.eh().knockedOut(), c.out) << c.health;
        EXPECT_EQ(f.cm->winnerPerson, c.out ? "Player" : "") << c.health;
    }
}

TEST(KnockOut, BellThenSlowMotionThenPanel) {
    FreeFightFixture f;
    // Set before build(), like the other fixture options.
    f.slowMotionKO = true;
    f.build();
    f.ps().Health = 4.0f;
    f.frames(1);
    EXPECT_EQ(f.ph().name, "Player");
    EXPECT_EQ(f.cm->winnerPerson, "Enemy");
    EXPECT_FALSE(f.player->activeSelf()) << "the round end took the body out";

    int bellFrames = 0;
    // `Alive` turns false at the bell, which makes it the mark to wait for. The cap of 1000
    // frames, about 16.7 s, turns a bell that does not come into a failed check instead of an
    // endless loop.
    while (f.ps().Alive && bellFrames < 1000) {
        f.frames(1);
        ++bellFrames;
    }
    EXPECT_NEAR(bellFrames / 60.0f, 7.0f, 0.02f) << "the bell fires on an inactive body";
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.5f);
    EXPECT_FALSE(f.mainCam->get<RotateArounds>()->enabled()) << "the orbit stops at the bell";
    EXPECT_TRUE(f.mainCam->parent()->get<Animator>()->GetBool("RoundEnd"));

    // 1.7 s of game time at half speed is 3.4 s of frames.
    int slowFrames = 0;
    while (f.engine.timeScale() != 1.0f && slowFrames < 1000) {
        f.frames(1);
        ++slowFrames;
    }
    EXPECT_NEAR(slowFrames / 60.0f, 3.4f, 0.04f);
    EXPECT_TRUE(f.ph().appliedSlowmo);

    // The panel comes 10 s of game time after the knock-out, 1.3 s after the slow motion.
    f.seconds(1.2f);
    // 7 s to the bell, 1.7 s of slow motion and 1.2 s more make 9.9 s of game time; the next step
    // takes it to 10.1 s, past the 10 s mark.
    EXPECT_FALSE(f.hud->IsInvoking("WaitForEndLoose"));
    f.seconds(0.2f);
    EXPECT_TRUE(f.hud->IsInvoking("WaitForEndLoose")) << "the fail flow started";
}

// A blow on a fighter already down must not end the match a second time: one panel, one
// reward, 17 s after the knock-out.
TEST(KnockOut, EnemyDownStartsTheWinFlowOnce) {
    FreeFightFixture f;
    f.engine.events().setRecording(true);
    f.preset(1, 4);
    f.build();
    Preferences& prefs = f.engine.module<Preferences>();
    const int coinsBefore = state::get(prefs, state::kCoin);
    // Exactly 5 knocks the enemy out in the first frame. The drop to 2 a frame later meets the
    // same condition again and would start a second win flow if the knock-out were not remembered.
    f.es().Health = 5.0f;
    f.frames(1);
    f.es().Health = 2.0f;
    f.frames(1);
    f.seconds(16.9f);
    EXPECT_FALSE(f.winPanel->activeSelf());
    f.seconds(0.2f);
    EXPECT_TRUE(f.winPanel->activeSelf()) << "the win panel 17 s after the knock-out";
    // A second flow would run one frame behind the first, so these 3 s give its panel and payment
    // time to appear before they are counted.
    f.seconds(3.0f);
    int panels = 0;
    for (const auto& line : f.engine.events().recorded())
        panels += line.find("panel_shown") != std::string::npos;
    EXPECT_EQ(panels, 1);
    ASSERT_TRUE(HealthManagerAccordingLevel::h_Instance.get());
    ASSERT_GT(HealthManagerAccordingLevel::h_Instance->coins, 0)
        << "a reward that shows a second payment";
    // Measured against the level's own coins value, so a change to the reward table does not break
    // the check; a double payment would be off by that amount.
    EXPECT_EQ(state::get(prefs, state::kCoin),
              coinsBefore + HealthManagerAccordingLevel::h_Instance->coins)
        << "the level's reward, paid once";
    EXPECT_FALSE(f.failPanel->activeSelf());
}

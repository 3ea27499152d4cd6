// The opponent logic: distance bands, answers to the target's strikes, the attack step with
// its pause, and standing still during a hit pause or once down.
#include <gtest/gtest.h>

#include "FreeFightFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Drives the opponent's logic without the fight manager. SetUp builds the scene, switches the
// manager off and the logic on, after which a test either calls approachStep or attackStep
// directly or lets whole frames run. Three of the table tests call SetUp again for each row, so
// build() runs repeatedly on the same fixture. AnswersTheTargetsStrikes does not, and has to reset
// by hand whatever one row could leave for the next.
struct AiTest : ::testing::Test {
    FreeFightFixture f;
    AIControlInput* ai = nullptr;
    void SetUp() override {
        f.enemyHasAI = true;
        f.build();
        f.fk->setEnabled(false);  // its round gate would keep the logic off
        ai = f.enemy->get<AIControlInput>();
        ai->setEnabled(true);
        // This frame already runs with the logic on, so it may write moves or strikes. Tests
        // therefore set their inputs after SetUp.
        f.frames(1);
    }
    // Puts the target `d` in front of the opponent's body.
    void apart(float d) {
        f.enemy->transform().setPosition({0, 0, 0});
        f.player->transform().setPosition({0, 0, d});
    }
    // Speed comes first and Dir second: in the tables below {0, 1} is an advance, {0, -1} a
    // retreat and {-1, 0} a sidestep.
    Vec2 moveValues() const { return {f.es().Speed, f.es().Dir}; }
};

}  // namespace

TEST_F(AiTest, DistanceBands) {
    struct Case {
        float distance, health, stamina;
        Vec2 move;
        bool strikes;
    };
    const Case cases[] = {
        {2.51f, 100, 100, {0, 1}, false},  // beyond DistanceToKeep: advance
        {2.51f, 20, 100, {7, 7}, false},   // too tired to walk in: keeps its values
        {2.5f, 100, 100, {0, 0}, true},    // exactly DistanceToKeep is within range
        {1.0f, 100, 100, {0, 0}, true},
        {0.7f, 100, 100, {0, 0}, true},   // too close, but fit: retreats, then fights on
        {0.7f, 20, 100, {0, -1}, false},  // too close and tired: only retreats
    };
    for (const Case& c : cases) {
        AiTest::SetUp();
        apart(c.distance);
        User_Stats& s = f.es();
        s.Health = c.health;
        s.Stamina = c.stamina;
        // 7 is a value no band writes, so a row expecting {7, 7} proves that the step left both
        // fields alone.
        s.Speed = s.Dir = 7.0f;
        ai->punched = false;
        // The smaller of the two over the larger: 20 and 100 give 0.2, 100 and 100 give 1. It is
        // set here because the step is called directly.
        ai->Stamina = c.health < c.stamina ? c.health / c.stamina : c.stamina / c.health;
        ai->approachStep();
        EXPECT_EQ(moveValues(), c.move) << c.distance << " h" << c.health;
        // Either strike counts, since the logic mixes punches and kicks.
        EXPECT_EQ(s.Punch || s.Kick, c.strikes) << c.distance << " h" << c.health;
    }
}

TEST_F(AiTest, AnswersTheTargetsStrikes) {
    struct Case {
        bool punch, kick;
        Vec2 move;
        bool dodge;
    };
    // When the target punches and kicks at once, the kick's answer wins: the third row expects the
    // same retreat and dodge as the second.
    const Case cases[] = {
        {true, false, {-1, 0}, false}, {false, true, {0, -1}, true}, {true, true, {0, -1}, true}};
    for (const Case& c : cases) {
        apart(1.5f);
        f.ps().Punch = c.punch;
        f.ps().Kick = c.kick;
        // Starts as the opposite of the expected value, so a step that never writes Dodge fails in
        // every row.
        f.es().Dodge = !c.dodge;
        ai->punched = false;
        ai->approachStep();
        EXPECT_EQ(moveValues(), c.move) << c.punch << c.kick;
        EXPECT_EQ(f.es().Dodge, c.dodge) << c.punch << c.kick;
        EXPECT_FALSE(ai->punched) << "no strike while answering one";
    }
}

TEST_F(AiTest, AttackStepAnswers) {
    struct Case {
        const char* what;
        float health;
        bool targetBlocks;
        float targetAttacking;
        bool punchedBefore;
        bool kick, punch, punchedAfter, reset;
    };
    // punchedBefore means the pause is still running. It holds back both the last-resort kick at
    // health 15 and the kick at a blocking target, and only a blocking target that is also
    // attacking raises Reset.
    const Case cases[] = {
        {"last resort kick", 15, false, 0, false, true, false, true, false},
        {"last resort waits for the pause", 15, false, 0, true, false, false, true, false},
        {"kick at a blocking target", 100, true, 0, false, true, false, true, false},
        {"blocking target that attacks: reset", 100, true, 1, false, false, false, false, true},
        {"blocking target during the pause", 100, true, 0, true, false, false, true, false},
        {"target mid-attack: hold", 100, false, 1, false, false, false, false, false},
        {"pause: hold", 100, false, 0, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        AiTest::SetUp();
        f.es().Health = c.health;
        f.ps().Block = c.targetBlocks;
        f.pa().SetFloat("Attacking", c.targetAttacking);
        ai->punched = c.punchedBefore;
        // Both start on, so an expected false shows that the step itself cleared the flag.
        f.es().Punch = f.es().Kick = true;
        ai->attackStep();
        EXPECT_EQ(f.es().Kick, c.kick) << c.what;
        EXPECT_EQ(f.es().Punch, c.punch) << c.what;
        EXPECT_EQ(ai->punched, c.punchedAfter) << c.what;
        EXPECT_EQ(f.ea().GetBool("Reset"), c.reset) << c.what;
    }
}

TEST_F(AiTest, StrikesOncePerAttackPauseReadFreshEachTime) {
    apart(1.5f);
    HealthManagerAccordingLevel::h_Instance->delayTime = 1.0f;
    int strikes = 0, kicks = 0;
    bool was = false;
    std::vector<double> strikeTimes;
    for (int i = 0; i < 60 * 6; ++i) {
        // Halfway through the six seconds the pause is halved, to show that the delay is not read
        // just once at the start.
        if (i == 60 * 3) HealthManagerAccordingLevel::h_Instance->delayTime = 0.5f;
        apart(1.5f);
        f.frames(1);
        const bool now = ai->punched;
        // Counts only the change from false to true; punched stays set through the pause and would
        // otherwise count on every frame.
        if (now && !was) {
            ++strikes;
            kicks += f.es().Kick ? 1 : 0;
            strikeTimes.push_back(f.engine.time().time);
        }
        was = now;
    }
    ASSERT_GE(strikeTimes.size(), 5u);
    EXPECT_NEAR(strikeTimes[1] - strikeTimes[0], 1.0 + 1.0 / 60.0, 0.02)
        << "pause, then the next run strikes";
    // Only the last pair is compared, because the pause running when the delay changed may still
    // have had the old length. The tolerance of 0.02 is little more than one frame (about 0.0167
    // s).
    EXPECT_NEAR(strikeTimes.back() - strikeTimes[strikeTimes.size() - 2], 0.5 + 1.0 / 60.0, 0.02);
    EXPECT_LT(kicks, strikes);
    EXPECT_FALSE(ai->IsInvoking("RegainAttack") && !ai->punched)
        << "the run after the pause cancels the rest";
}

TEST_F(AiTest, StandsStillDuringAHitPauseWhenBusyAndWhenDown) {
    struct Case {
        const char* what;
        std::function<void(AiTest&)> arrange;
    };
    const Case cases[] = {
        {"hit pause", [](AiTest& t) { t.f.cm->forEnemyReaction = true; }},
        {"busy", [](AiTest& t) { t.f.ea().SetFloat("Busy", 1.0f); }},
        {"down", [](AiTest& t) { t.f.es().Health = 0.0f; }},
    };
    for (const Case& c : cases) {
        AiTest::SetUp();
        c.arrange(*this);
        apart(4.0f);  // far: a free logic would advance
        // These odd values, and the punch below, must survive three frames: standing still means
        // that the logic writes nothing, not that it writes zeros.
        f.es().Speed = 0.3f;
        f.es().Dir = 0.2f;
        f.es().Punch = true;
        f.frames(3);
        EXPECT_EQ(moveValues(), Vec2(0.3f, 0.2f)) << c.what;
        EXPECT_TRUE(f.es().Punch) << c.what;
    }
}

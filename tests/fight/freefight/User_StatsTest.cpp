// The free-fight body: controller feed, drain rate and playback speed, the stamina rule,
// keyboard strikes, back-off and retargeting.
#include <gtest/gtest.h>

#include "FreeFightFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Each TEST_F gets a new StatsTest, so stamina, flags and positions set by one test never reach
// the next. Within a test, f.ps() is the body that targets f.enemy and f.es() the one that targets
// f.player.
struct StatsTest : ::testing::Test {
    FreeFightFixture f;
    void SetUp() override {
        f.build();
        f.fk->setEnabled(false);  // the tests drive input and flags themselves
    }
};

}  // namespace

TEST(StatsSpeed, PlaybackSpeedFollowsStaminaBands) {
    struct Case {
        float stamina, speed;
    };
    // A band owns its lower edge: 9.99 still plays at 0.65 while 10 gives 0.7, and 59.9 plays at
    // 1.0 while 60 gives 1.2. The -5 row keeps negative stamina in the lowest band.
    const Case cases[] = {{-5, 0.65f},   {9.99f, 0.65f}, {10, 0.7f},    {19.9f, 0.7f}, {20, 0.9f},
                          {39.9f, 0.9f}, {40, 1.0f},     {59.9f, 1.0f}, {60, 1.2f},    {100, 1.2f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(User_Stats::playbackSpeedFor(c.stamina), c.speed) << c.stamina;
}

TEST_F(StatsTest, FeedsTheControllerEveryFrame) {
    User_Stats& s = f.ps();
    s.Speed = 0.5f;
    s.Dir = -0.25f;
    s.Punch = true;
    s.styleID = 3;
    s.Stamina = 59.9f;
    f.frames(1);
    EXPECT_FLOAT_EQ(f.pa().GetFloat("X"), 0.5f);
    EXPECT_FLOAT_EQ(f.pa().GetFloat("Y"), -0.25f);
    EXPECT_TRUE(f.pa().GetBool("Punch"));
    EXPECT_TRUE(f.pa().GetBool("Dodge")) << "in Locomotion";
    EXPECT_FLOAT_EQ(f.pa().GetFloat("Style"), 3.0f);
    EXPECT_FLOAT_EQ(f.pa().speed, 1.0f);

    // Speed and Dir keep their values from above, so inverting must flip both signs: 0.5 becomes
    // -0.5 and -0.25 becomes 0.25. Playing Fall leaves Locomotion, which must drop Dodge.
    s.InvertedControl = true;
    f.pa().Play("Fall");
    f.frames(1);
    EXPECT_FLOAT_EQ(f.pa().GetFloat("X"), -0.5f);
    EXPECT_FLOAT_EQ(f.pa().GetFloat("Y"), 0.25f);
    EXPECT_FALSE(f.pa().GetBool("Dodge"));
}

TEST_F(StatsTest, DrainRateByStrikeKindAndSwingDamage) {
    struct Case {
        bool punch, kick;
        float damage, rate;
        int actionID;
    };
    // For a punch the rate depends on damage, and each limit belongs to the lower rate: 3.5 costs
    // 35, 3.0 costs 20 and 2.0 costs 5. A kick costs 35 even at damage 1.
    const Case cases[] = {
        {true, true, 0.0f, 35, 1},  // both read true: the kick wins
        {true, false, 3.5f, 35, 0}, {true, false, 3.0f, 20, 0}, {true, false, 2.5f, 20, 0},
        {true, false, 2.0f, 5, 0},  {false, true, 1.0f, 35, 1},
    };
    for (const Case& c : cases) {
        User_Stats& s = f.ps();
        // The rows share one body, so actionID is cleared each time to show that a kick sets it to
        // 1 and a punch leaves it at 0.
        s.actionID = 0;
        s.Punch = c.punch;
        s.Kick = c.kick;
        f.ph().Damage = c.damage;
        f.frames(1);
        EXPECT_FLOAT_EQ(s.staminaReductionValue, c.rate) << c.punch << c.kick << c.damage;
        EXPECT_EQ(s.actionID, c.actionID);
    }
    // After a kick the rate stays at the kick's even once the flags drop.
    f.ps().Punch = f.ps().Kick = false;
    f.ph().Damage = 0.0f;
    f.frames(1);
    EXPECT_FLOAT_EQ(f.ps().staminaReductionValue, 35.0f);
}

TEST_F(StatsTest, StaminaDrainsWhileAttackingAndRegainsUpToHealth) {
    User_Stats& s = f.ps();
    s.SetStamina = true;
    s.staminaReductionValue = 5.0f;  // a soft punch keeps this rate
    f.ph().Damage = 1.0f;
    // One second at 5 a second takes 50 to 45; the tolerance of 0.11 is about 0.02 s of drain.
    s.Stamina = 50.0f;
    f.pa().SetFloat("Attacking", 1.0f);
    f.seconds(1.0f);
    EXPECT_NEAR(s.Stamina, 45.0f, 0.11f);

    f.pa().SetFloat("Attacking", 0.0f);
    // Regaining at 25 a second would carry 45 to 70 within the second, so a result near 60 shows
    // that health stops it, after about 0.6 s.
    s.Health = 60.0f;
    f.seconds(1.0f);
    EXPECT_NEAR(s.Stamina, 60.0f, 0.51f)
        << "regains at five times the rate, one step past health at most";
    // The value may lie slightly above 60 here. Comparing it exactly rules out further regain and
    // also a pull back down to health.
    const float held = s.Stamina;
    f.seconds(0.5f);
    EXPECT_FLOAT_EQ(s.Stamina, held) << "above health it stays";

    s.Stamina = -1.0f;
    f.pa().SetFloat("Attacking", 1.0f);
    f.frames(3);
    EXPECT_FLOAT_EQ(s.Stamina, -1.0f) << "negative stamina is left alone while attacking";
}

TEST_F(StatsTest, KeyboardStrikesNeedStaminaAboveTenAndPunchesNeedNoBlock) {
    struct Case {
        float stamina;
        bool block;
        Key key;
        bool punch, kick;
    };
    // The limit is strict: exactly 10 refuses both strikes and 10.5 allows them. Block holds back
    // the punch on J but not the kick on K.
    const Case cases[] = {
        {10.0f, false, Key::J, false, false}, {10.0f, false, Key::K, false, false},
        {10.5f, false, Key::J, true, false},  {10.5f, true, Key::J, false, false},
        {10.5f, true, Key::K, false, true},
    };
    Input& in = f.engine.module<Input>();
    for (const Case& c : cases) {
        User_Stats& s = f.ps();
        s.SetInput = true;
        s.Punch = s.Kick = false;
        s.Block = c.block;
        s.Health = 100.0f;
        in.setKey(c.key, true);
        bool punched = false, kicked = false;
        // Stamina is rewritten before each frame so that drain or regain cannot carry it across
        // ten, and the flags are gathered with |= so that a strike seen in just one of the two
        // frames counts.
        for (int i = 0; i < 2; ++i) {
            s.Stamina = c.stamina;
            f.frames(1);
            punched |= s.Punch;
            kicked |= s.Kick;
        }
        // Two rows in a row use J, so the key must be up for a while before the next row presses
        // it.
        in.setKey(c.key, false);
        f.frames(2);
        EXPECT_EQ(punched, c.punch) << c.stamina << " block " << c.block;
        EXPECT_EQ(kicked, c.kick) << c.stamina << " block " << c.block;
    }
}

TEST_F(StatsTest, EnemyBacksAwayEvenDuringTheHitPauseKeyboardBackOffOnlyWithout) {
    // Face to face, 0.5 apart: closer than DistanceToStay.
    f.player->transform().setPosition({0, 0, 0});
    f.player->transform().setEulerAngles({0, 0, 0});
    f.enemy->transform().setPosition({0, 0, 0.5f});
    // The two face each other along z, so backing off raises the enemy's z and lowers the
    // player's.
    f.enemy->transform().setEulerAngles({0, 180, 0});
    f.cm->forEnemyReaction = true;
    f.ps().SetInput = true;
    f.frames(6);  // at least five fixed steps
    EXPECT_GT(f.enemy->transform().position().z, 0.55f)
        << "the opponent's body backs off in every step";
    EXPECT_NEAR(f.player->transform().position().z, 0.0f, 1e-6f)
        << "no keyboard back-off during the pause";

    // The pause flag is the one thing changed between the halves, so the player's step back must
    // come from clearing it.
    f.cm->forEnemyReaction = false;
    f.frames(6);
    EXPECT_LT(f.player->transform().position().z, -0.05f);
}

TEST_F(StatsTest, RetargetsAfterTheRosterChanges) {
    LevelManager& lm = *LevelManager::level_Manager;
    Entity& other = f.engine.scene()->create("Other");
    other.setTag("Enemy");
    lm.enemy.push_back(&other);
    // Index 1 selects the entry just pushed behind the fixture's enemy. The player's target stays
    // the old one until frames have run.
    lm.enemyRand_1 = 1;
    EXPECT_EQ(f.ps().Target, f.enemy);
    f.frames(2);
    EXPECT_EQ(f.ps().Target, &other);
    EXPECT_EQ(f.es().Target, f.player);
}

TEST_F(StatsTest, TurnsLevelTowardsATargetAtAnotherHeight) {
    // A receiver is set down a little higher after a combo; backing off must not lift anyone.
    f.player->transform().setPosition({0, 0, 0});
    // The bodies start about 0.71 apart, so the last check, above 0.8, fails unless they back off.
    // Looking straight at the other would tilt forward by about 0.42 in y.
    f.enemy->transform().setPosition({0.5f, 0.3f, 0.4f});
    f.seconds(3.0f);
    for (Entity* body : {f.player, f.enemy}) {
        EXPECT_NEAR(body->transform().forward().y, 0.0f, 1e-5f) << body->name();
    }
    EXPECT_NEAR(f.player->transform().position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(f.enemy->transform().position().y, 0.3f, 1e-5f) << "it backed off along the floor";
    EXPECT_GT(distance(f.player->transform().position(), f.enemy->transform().position()), 0.8f);
}

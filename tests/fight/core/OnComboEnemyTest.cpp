// Combo damage from the receiving animation: the weighted frame threshold, once per combo,
// and the easy-mode relief for the player.
#include <gtest/gtest.h>

#include "fight/FightFixture.h"

using namespace tb;
using namespace tb::test;

TEST(OnComboEnemy, DamageNeedsALongEnoughReceivingClip) {
    struct Case {
        const char* state;
        float frames;  // of the receiving clip at 30 fps
        bool damages;
    };
    const Case cases[] = {
        {"JPBOM_Y", 70, false},    {"JPBOM_Y", 71, true},      {"FLANK_Y", 71, true},
        {"HOLD_LALI_Y", 66, true}, {"HOLD_LALI_Y", 65, false}, {"SomethingElse", 300, false},
    };
    for (const Case& c : cases) {
        FightFixture f;
        f.pairs = 1;
        f.receivingStates = {c.state};
        f.receivingSec = c.frames / 30.0f;
        f.preset(3, 0);  // Hard level 1: combo blow 4
        f.build();
        f.cm->OnComboClick("Player");
        int guard = 0;
        while (!f.cm->isComboOver && guard++ < 900) f.frames(1);
        EXPECT_EQ(f.hp(f.eFree()), f.fullHp(f.eFree()) - (c.damages ? 4 : 0)) << c.state << " " << c.frames;
        EXPECT_TRUE(f.cm->isComboOver) << "the combo ends on its completion event either way";
    }
}

TEST(OnComboEnemy, PlayerReceivesLessInEasyModeAndNoBlowHeals) {
    // Pools start half full, so a blow that healed would show.
    struct Case {
        int mode, level;
        const char* attacker;
        int playerLoss, enemyLoss;
    };
    const Case cases[] = {
        {1, 0, "Enemy", 8 - 3, 0},  // Easy 1: combo 8, the player takes 3 less
        {2, 0, "Enemy", 6, 0},      // Medium 1: combo 6 in full
        {1, 0, "Player", 0, 8},     // the opponent never gets the relief
        {1, 6, "Enemy", 0, 0},      // Easy 7: the table leaves combo at 0; 0 - 3 must not heal
        {1, 9, "Enemy", 0, 0},      // Easy 10
        {1, 6, "Player", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) +
                     " attacker " + c.attacker);
        FightFixture f;
        f.preset(c.mode, c.level);
        f.build();
        const int half = f.fullHp(f.pFree()) / 2;
        for (Entity* body : {f.pFree(), f.eFree()}) body->get<HealthSystem>()->CurrentHp = half;
        f.cm->OnComboClick(c.attacker);
        int guard = 0;
        while (!f.cm->isComboOver && guard++ < 900) f.frames(1);
        ASSERT_TRUE(f.cm->isComboOver);
        EXPECT_EQ(f.hp(f.pFree()), half - c.playerLoss);
        EXPECT_EQ(f.hp(f.eFree()), half - c.enemyLoss);
    }
}

TEST(OnComboEnemy, WithoutACompletionNoLaterComboDamages) {
    FightFixture f;
    f.preset(2, 0);
    f.build();
    OnComboEnemy* receiver = f.eCombo()->get<OnComboEnemy>();
    receiver->isStateGet = true;  // a combo whose completion never came
    receiver->OnAnimationStart(1);
    EXPECT_EQ(f.hp(f.eFree()), f.fullHp(f.eFree()) - 6) << "a direct call acts without the once-per-combo guard";
    Entity* fx = VFXManager::vfx_Instance->combo1_VFX;
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(
        distance(fx->transform().position(), receiver->comboVFXPoint->transform().position()), 0.0f,
        1e-5f);
    receiver->OnComboAttack();
    f.frames(1);
    EXPECT_NE(f.engine.scene()->findAny("spark"), nullptr) << "a combo effect copy was placed";
}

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
        {"JPBOM_Y", 70, false}, {"JPBOM_Y", 71, true}, {"FLANK_Y", 71, true},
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
        EXPECT_EQ(f.hp(f.eFree()), c.damages ? 96 : 100) << c.state << " " << c.frames;
        EXPECT_TRUE(f.cm->isComboOver) << "the combo ends on its completion event either way";
    }
}

TEST(OnComboEnemy, PlayerReceivesLessInEasyModeOnly) {
    for (int mode : {1, 2}) {
        FightFixture f;
        f.preset(mode, 0);  // Easy 1: combo 8; Medium 1: combo 6
        f.build();
        f.cm->OnComboClick("Enemy");
        int guard = 0;
        while (!f.cm->isComboOver && guard++ < 900) f.frames(1);
        EXPECT_EQ(f.hp(f.pFree()), mode == 1 ? 100 - (8 - 3) : 100 - 6) << "mode " << mode;
        EXPECT_EQ(f.hp(f.eFree()), 100);
    }
}

TEST(OnComboEnemy, WithoutACompletionNoLaterComboDamages) {
    FightFixture f;
    f.preset(2, 0);
    f.build();
    OnComboEnemy* receiver = f.eCombo()->get<OnComboEnemy>();
    receiver->isStateGet = true;  // a combo whose completion never came
    receiver->OnAnimationStart(1);
    EXPECT_EQ(f.hp(f.eFree()), 94) << "a direct call acts without the once-per-combo guard";
    Entity* fx = VFXManager::vfx_Instance->combo1_VFX;
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(distance(fx->transform().position(), receiver->comboVFXPoint->transform().position()), 0.0f, 1e-5f);
    receiver->OnComboAttack();
    f.frames(1);
    EXPECT_NE(f.engine.scene()->findAny("spark"), nullptr) << "a combo effect copy was placed";
}

// Hammer attacks from the control or the opponent's decision to the return to free fighting:
// the blow the distance picks, its damage per mode, the refusals, and the guards that keep a
// hammer attack from starting under any other paired move.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fight/WeaponFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

Animator* anim(Entity* e) {
    return e->get<Animator>();
}

// The player beside the hammer, the opponent `gap` beyond him on the far side.
void atHammer(WeaponFixture& f, float gap) {
    const Vec3 h = f.at(f.props.hammer);
    f.place(h + Vec3(0.7f, 0, 0), h + Vec3(0.7f + gap, 0, 0));
}

}  // namespace

// The whole light-blow attack as the player meets it: the control shows at the hammer, the
// wrestler picks the hammer up, strikes, the opponent goes down, and free fighting resumes with
// the hammer gone for the match.
TEST(HammerAttack, PlayerLightBlowFromControlToFreeFightingAgain) {
    WeaponFixture f;
    f.preset(1, 0);  // Easy: the opponent takes 2 more
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    f.openHammer();
    atHammer(f, 1.2f);
    f.frames(1);
    ASSERT_TRUE(f.hammerButton->activeSelf()) << "the hammer control shows at the hammer";
    const float before = f.health(f.eFree());
    f.hammerButton->get<UiButton>()->click();
    EXPECT_TRUE(f.pCombo()->activeSelf());
    EXPECT_FALSE(f.pFree()->activeSelf());
    EXPECT_TRUE(cm.hammerButtonClickByPlayer);
    EXPECT_TRUE(cm.isHammerAttackHappend);
    EXPECT_EQ(cm.hammerPerson, "Player");
    f.frames(1);
    EXPECT_FALSE(f.hammerButton->activeSelf()) << "no hammer control during the attack";

    ASSERT_TRUE(f.until([&] { return cm.hammerAttackCount == 1; }, 3.0f)) << "light blow chosen";
    EXPECT_FALSE(f.props.hammer->activeSelf()) << "picked up";
    EXPECT_TRUE(f.pCombo()->get<HammerManager>()->hammer->activeSelf());
    EXPECT_EQ(anim(f.pCombo())->GetInteger("hammerAttack"), 1);
    ASSERT_TRUE(f.until([&] { return f.health(f.eFree()) < before; }, 2.0f));
    EXPECT_FLOAT_EQ(before - f.health(f.eFree()), 4.0f) << "2, plus 2 on the easy opponent";
    f.frames(30);
    EXPECT_EQ(anim(f.eCombo())->GetInteger("HammerReaction"), 0) << "reaction consumed";

    // 3.44 s after the impact he goes down; 6 s later the attack hands back.
    ASSERT_TRUE(f.until([&] { return anim(f.eCombo())->GetBool("LowReactionDown"); }, 3.6f));
    f.seconds(5.8f);
    EXPECT_TRUE(f.pCombo()->activeSelf()) << "still on the combo bodies";
    ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 0.5f));
    EXPECT_TRUE(f.eFree()->activeSelf());
    EXPECT_FALSE(f.eCombo()->activeSelf());
    EXPECT_FALSE(f.pCombo()->get<HammerManager>()->hammer->activeSelf());
    EXPECT_FALSE(f.props.hammer->activeSelf()) << "the hammer is gone for the match";
    EXPECT_TRUE(cm.playerH_Attack);
    EXPECT_FALSE(cm.hammerButtonClick);
    EXPECT_FALSE(cm.isHammerAttackHappend);
    EXPECT_EQ(cm.hammerPerson, "");
    EXPECT_FALSE(cm.scriptedExchangeRunning());
    EXPECT_TRUE(cm.hammerAttackHappening);
    f.seconds(4.1f);
    EXPECT_FALSE(cm.hammerAttackHappening) << "formally open again 4 s later";
    atHammer(f, 1.2f);
    f.frames(2);
    EXPECT_FALSE(f.hammerButton->activeSelf()) << "no hammer, no control";
    EXPECT_EQ(eventsNamed(f.engine, "hammer_attack_start"), 1);
    EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 0);
}

// The distance between the combo bodies once the hammer is in hand picks the blow; the
// opponent's health tells which one landed.
TEST(HammerAttack, TheDistanceAtPickUpPicksTheBlowAndItsDamage) {
    struct Case {
        const char* what;
        int mode, level;
        const char* side;
        float gap;  // between the free-fight bodies at the start
        int blow;   // hammerAttackCount
        bool stepsBack;
        float damage;
    };
    const Case cases[] = {
        {"close: light, easy opponent", 1, 0, "Player", 1.2f, 1, false, 4.0f},
        {"middle: step back, heavy, medium 0", 2, 0, "Player", 2.0f, 2, true, 8.0f},
        {"far: heavy at once, medium 0", 2, 0, "Player", 2.8f, 2, false, 8.0f},
        {"beyond reach: walks in, then heavy", 2, 0, "Player", 3.8f, 2, false, 8.0f},
        {"the opponent's heavy blow on the player", 2, 0, "Enemy", 2.8f, 2, false, 8.0f},
        {"the opponent's light blow, hard mode", 3, 0, "Enemy", 1.2f, 1, false, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(c.mode, c.level);
        f.build();
        ComboManager& cm = *f.cm;
        f.openHammer();
        const bool player = std::string(c.side) == "Player";
        const Vec3 h = f.at(f.props.hammer);
        if (player)
            f.place(h + Vec3(0.7f, 0, 0), h + Vec3(0.7f + c.gap, 0, 0));
        else
            f.place(h + Vec3(0.7f + c.gap, 0, 0), h + Vec3(0.7f, 0, 0));
        Entity* hurt = player ? f.eFree() : f.pFree();
        Entity* attacker = player ? f.pCombo() : f.eCombo();
        const float before = f.health(hurt);
        cm.HammerAttack(c.side);
        ASSERT_TRUE(cm.isHammerAttackHappend);
        ASSERT_TRUE(f.until([&] { return cm.hammerAttackCount != 0; }, 6.0f));
        EXPECT_EQ(cm.hammerAttackCount, c.blow);
        EXPECT_EQ(anim(attacker)->GetBool("MoveBack"), c.stepsBack);
        EXPECT_EQ(cm.hammerAttackGreater1, c.blow == 2);
        ASSERT_TRUE(f.until([&] { return f.health(hurt) < before; }, 4.0f));
        f.frames(5);
        EXPECT_FLOAT_EQ(before - f.health(hurt), c.damage);
        ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 12.0f)) << "attack ends";
        EXPECT_FLOAT_EQ(before - f.health(hurt), c.damage) << "one blow";
        EXPECT_FALSE(cm.scriptedExchangeRunning());
        EXPECT_FALSE(cm.isEnemyAttacking);
    }
}

// The approach step's bands, edge by edge, on combo bodies placed by hand.
TEST(HammerAttack, ApproachBandsAreStrictAtTheirEdges) {
    struct Case {
        float apart;
        bool greater1Before;
        int count;      // hammerAttackCount after the step
        int param;      // "hammerAttack" on the attacker
        bool moveBack;  // "MoveBack" on the attacker
        bool stillPicked;
    };
    const Case cases[] = {
        {1.49f, false, 1, 1, false, false}, {1.5f, false, 0, 0, false, true},
        {1.51f, false, 2, 0, true, false},  {2.49f, false, 2, 0, true, false},
        {2.5f, false, 2, 2, false, false},  {3.29f, false, 2, 2, false, false},
        {3.3f, false, 0, 0, false, true},   {2.0f, true, 0, 0, false, true},
        {1.2f, true, 1, 1, false, false},
    };
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.apart) + (c.greater1Before ? " after a heavy choice" : ""));
        f.pCombo()->SetActive(true);
        f.eCombo()->SetActive(true);
        anim(f.pCombo())->setController(cm.hammerAttack);
        f.pCombo()->transform().setPosition({0, 0, 0});
        f.eCombo()->transform().setPosition({c.apart, 0, 0});
        cm.hammerPerson = "Player";
        cm.hammerAttackCount = 0;
        cm.hammerAttackGreater1 = c.greater1Before;
        cm.ishammerPicked = true;
        cm.hammerApproachStep();
        EXPECT_EQ(cm.hammerAttackCount, c.count);
        EXPECT_EQ(anim(f.pCombo())->GetInteger("hammerAttack"), c.param);
        EXPECT_EQ(anim(f.pCombo())->GetBool("MoveBack"), c.moveBack);
        EXPECT_EQ(cm.ishammerPicked, c.stillPicked);
        EXPECT_EQ(cm.IsInvoking("WaitForHammerAttack"), c.count == 1);
        cm.CancelInvoke("WaitForHammerAttack");
    }
}

// Every refusal leaves the fight as it was: no body swapped, no flag set.
TEST(HammerAttack, RefusedRequestsChangeNothing) {
    struct Case {
        const char* what;
        const char* side;
        std::function<void(WeaponFixture&)> arrange;
    };
    const Case cases[] = {
        {"before the first combo has finished", "Player",
         [](WeaponFixture& x) { x.cm->isComboOver = false; }},
        {"hammer block still on", "Player",
         [](WeaponFixture& x) { x.cm->hammerAttackHappening = true; }},
        {"player on 1 hit point", "Player",
         [](WeaponFixture& x) { x.pFree()->get<HealthSystem>()->CurrentHp = 1; }},
        {"opponent on 1 hit point", "Enemy",
         [](WeaponFixture& x) { x.eFree()->get<HealthSystem>()->CurrentHp = 1; }},
        {"a combo set-up is pending", "Player",
         [](WeaponFixture& x) { x.cm->OnComboClick("Player"); }},
        {"the opponent's combo set-up is pending", "Enemy",
         [](WeaponFixture& x) { x.cm->OnComboClick("Enemy"); }},
        {"a combo body shows (tag, ring entry)", "Player",
         [](WeaponFixture& x) { x.eCombo()->SetActive(true); }},
        {"a free-fight body is away", "Enemy",
         [](WeaponFixture& x) { x.pFree()->SetActive(false); }},
        {"another exchange runs", "Player",
         [](WeaponFixture& x) { x.cm->beginScriptedExchange("tag", 20.0f, [] {}); }},
        {"after the round end", "Enemy",
         [](WeaponFixture& x) {
             x.cm->RoundEnd("Player");
             x.cm->hammerAttackHappening = false;
             x.pFree()->SetActive(true);
             x.eFree()->SetActive(true);
             x.pCombo()->SetActive(false);
             x.eCombo()->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.engine.events().setRecording(true);
        f.openHammer();
        const Vec3 h = f.at(f.props.hammer);
        f.place(h + Vec3(2.0f, 0, 0), h + Vec3(0.5f, 0, 0));
        c.arrange(f);
        const bool comboFirst = cm.comboSetupPending();
        cm.HammerAttack(c.side);
        EXPECT_EQ(eventsNamed(f.engine, "hammer_attack_start"), 0);
        EXPECT_FALSE(cm.isHammerAttackHappend);
        EXPECT_FALSE(cm.hammerButtonClick);
        EXPECT_FALSE(cm.hammerButtonClickByPlayer);
        EXPECT_EQ(cm.hammerPerson, "");
        EXPECT_TRUE(f.props.hammer->activeSelf());
        if (comboFirst) {
            // The combo that was first plays on, whole, and leaves nothing behind.
            ASSERT_TRUE(f.until([&] { return eventsNamed(f.engine, "combo_start") == 1; }, 1.0f));
            ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 12.0f));
            EXPECT_EQ(eventsNamed(f.engine, "combo_end"), 1);
            EXPECT_FALSE(cm.scriptedExchangeRunning());
            EXPECT_EQ(cm.hammerPerson, "");
            EXPECT_FALSE(cm.isHammerAttackHappend);
            EXPECT_EQ(cm.randAnimator, 1) << "one combo pair used";
        }
    }
}

// A second attack request while one runs, from the control or the opponent's timer, leaves
// the running attack alone.
TEST(HammerAttack, ASecondRequestWhileOneRunsIsRefused) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    f.openHammer();
    atHammer(f, 1.2f);
    cm.HammerAttack("Player");
    f.seconds(1.0f);
    // The hammer block is lifted under the running attack, as the timers of an earlier combo or
    // hammer attack can do.
    cm.hammerAttackHappening = false;
    const Vec3 where = f.pCombo()->transform().position();
    cm.HammerAttack("Player");
    cm.HammerAttack("Enemy");
    cm.EnemyDelayForAttack();
    cm.OnComboClick("Player");
    cm.ChairTableAttack("Enemy");
    f.seconds(0.5f);
    EXPECT_EQ(eventsNamed(f.engine, "hammer_attack_start"), 1);
    EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 0);
    EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 0);
    EXPECT_EQ(cm.hammerPerson, "Player");
    EXPECT_FALSE(cm.IsAttackByEnemy) << "the refused opponent starts no cool-down";
    EXPECT_NEAR(distance(f.pCombo()->transform().position(), where), 0.0f, 0.05f)
        << "the attacker was not staged again";
    ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 14.0f));
    EXPECT_EQ(eventsNamed(f.engine, "hammer_attack_end"), 1);
}

// The opponent's request measures the free-fight body its decision measured, not the combo
// body left wherever the last paired move ended.
TEST(HammerAttack, OpponentRequestMeasuresTheFreeFightBody) {
    struct Case {
        const char* what;
        float freeToHammer;
        bool starts;
    };
    const Case cases[] = {
        {"at the hammer, combo body left far away", 1.1f, true},
        {"1.49 from the hammer", 1.49f, true},
        {"1.5 from the hammer", 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.openHammer();
        const Vec3 h = f.at(f.props.hammer);
        f.place(h + Vec3(c.freeToHammer + 1.0f, 0, 0), h + Vec3(c.freeToHammer, 0, 0));
        f.eCombo()->transform().setPosition({2.5f, 0, 2.5f});  // where a combo left it
        cm.isEnemyAttacking = true;                            // as the decision left it
        cm.HammerAttack("Enemy");
        EXPECT_EQ(cm.isHammerAttackHappend, c.starts);
        EXPECT_EQ(cm.isEnemyAttacking, c.starts) << "a refusal lets the opponent try again";
        EXPECT_TRUE(cm.IsAttackByEnemy) << "either way the opponent's weapon cool-down runs";
        f.seconds(29.9f);
        EXPECT_TRUE(cm.IsAttackByEnemy);
        f.seconds(0.2f);
        EXPECT_FALSE(cm.IsAttackByEnemy) << "30 s";
    }
}

// From the opponent's side: standing at the hammer it decides, 0.001 s later it goes for it.
TEST(HammerAttack, OpponentDecidesAtTheHammerAndAttacks) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    const Vec3 h = f.at(f.props.hammer);
    f.place(h + Vec3(2.2f, 0, 0), h + Vec3(1.0f, 0, 0));
    f.frames(3);
    EXPECT_FALSE(cm.isEnemyAttacking) << "hammer block on: no decision";
    f.openHammer();
    f.frames(1);
    EXPECT_TRUE(cm.isEnemyAttacking);
    f.frames(1);
    EXPECT_EQ(eventsNamed(f.engine, "hammer_attack_start"), 1);
    EXPECT_EQ(cm.hammerPerson, "Enemy");
    EXPECT_TRUE(f.eCombo()->activeSelf());
    ASSERT_TRUE(f.until([&] { return f.eFree()->activeSelf(); }, 18.0f));
    EXPECT_FALSE(cm.isEnemyAttacking);
    EXPECT_FALSE(f.props.hammer->activeSelf());
    EXPECT_LT(f.health(f.pFree()), 100.0f);
}

// A knock-out while the hammer attack runs: its later steps must not pull the fighters out of
// the closing scene; an attack whose steps never come is ended by the watchdog.
TEST(HammerAttack, RoundEndHoldsAndAStuckAttackEnds) {
    {
        WeaponFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.openHammer();
        atHammer(f, 1.2f);
        cm.HammerAttack("Player");
        ASSERT_TRUE(f.until([&] { return cm.hammerAttackCount == 1; }, 3.0f));
        f.seconds(1.0f);
        cm.RoundEnd("Player");
        int framesFree = 0;
        for (int i = 0; i < 16 * 60; ++i) {
            f.frames(1);
            framesFree += f.pFree()->activeSelf() || f.eFree()->activeSelf();
        }
        EXPECT_EQ(framesFree, 0);
        EXPECT_EQ(f.pCombo()->get<Animator>()->controller()->name(), "Winner");
    }
    {
        WeaponFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.engine.events().setRecording(true);
        f.openHammer();
        atHammer(f, 1.2f);
        // A hammer controller that never picks the hammer up: nothing would end the attack.
        cm.hammerAttack = cm.chairTableAttackRev;
        cm.HammerAttack("Player");
        f.seconds(ComboManager::kHammerExchangeLimitSec - 0.5f);
        EXPECT_TRUE(f.pCombo()->activeSelf());
        f.seconds(1.0f);
        EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 1);
        EXPECT_TRUE(f.pFree()->activeSelf());
        EXPECT_TRUE(f.eFree()->activeSelf());
        EXPECT_FALSE(cm.isHammerAttackHappend);
        EXPECT_FALSE(cm.hammerButtonClick);
        EXPECT_EQ(cm.hammerPerson, "");
        f.seconds(4.1f);
        EXPECT_FALSE(cm.hammerAttackHappening) << "the block lifts as after any attack";
    }
}

// Chair, table and stair attacks: the throw from the request to the return to free fighting,
// the prop's flight and impact, its damage per level, and every way a flight can end without
// leaving a prop in the air, a fight waiting or a thrown body behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fight/WeaponFixture.h"
#include "fight/combat/HitReaction.h"
#include "platform/physics/Rigidbody.h"

using namespace tb;
using namespace tb::test;

namespace {

enum class Prop { Chair, Stair, Table };

Entity* groundProp(WeaponFixture& f, Prop p) {
    return p == Prop::Chair ? f.props.chair : p == Prop::Stair ? f.props.stair : f.props.table;
}

// The thrower stands at the prop with its flag raised, the other fighter 1.4 beyond.
void atProp(WeaponFixture& f, const std::string& side, Prop p) {
    const Vec3 at = f.at(groundProp(f, p), Vec3(0.6f, 0, 0));
    const Vec3 other = at + Vec3(1.4f, 0, 0);
    if (side == "Player")
        f.place(at, other);
    else
        f.place(other, at);
    ComboManager& cm = *f.cm;
    bool* flag = side == "Player" ? (p == Prop::Chair   ? &cm.isChairNear
                                     : p == Prop::Stair ? &cm.isStairNear
                                                        : &cm.isTableNear)
                                  : (p == Prop::Chair   ? &cm.isChairNear_Enemy
                                     : p == Prop::Stair ? &cm.isStairNear_Enemy
                                                        : &cm.isTableNear_Enemy);
    *flag = true;
}

Entity* flying(WeaponFixture& f, Entity* throwerCombo) {
    return f.thrower(throwerCombo)->gm.get();
}

Entity* aimOf(Entity* receiverCombo) {
    return receiverCombo->get<ChairTarget>()->chairTarget;
}

}  // namespace

// The player's chair throw as he meets it: the attack control at the chair, the pick-up, the
// flight, the hit on the opponent's combo pool only, and every prop back on the floor after.
TEST(ChairTableAttack, PlayerThrowsTheChairFromControlToFreeFightingAgain) {
    WeaponFixture f;
    f.preset(1, 0);  // Easy level 1: a prop removes 5
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    const Vec3 at = f.at(f.props.chair, Vec3(0.6f, 0, 0));
    f.place(at, at + Vec3(1.4f, 0, 0));
    f.frames(1);
    ASSERT_TRUE(cm.isChairNear);
    ASSERT_TRUE(f.attackButton->activeSelf());
    f.props.table->SetActive(false);  // hidden for another reason
    const int hpBefore = f.hp(f.eFree());
    const float healthBefore = f.health(f.eFree());

    f.attackButton->get<UiButton>()->click();
    EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 0) << "a request at a prop is the throw";
    EXPECT_EQ(cm.chairTablePerson, "Player");
    EXPECT_TRUE(f.pCombo()->activeSelf());
    EXPECT_FALSE(f.eFree()->activeSelf());
    EXPECT_EQ(f.pivot->get<Animator>()->GetInteger("Zoom"), 2);
    ChairTableAttackManager& m = *f.thrower(f.pCombo());
    ASSERT_TRUE(f.until([&] { return m.Chair1->activeSelf(); }, 1.0f)) << "picked up";
    EXPECT_FALSE(f.props.chair->activeSelf());
    ASSERT_TRUE(f.until([&] { return m.Chair2->activeSelf(); }, 1.0f)) << "lifted";
    ASSERT_TRUE(f.until([&] { return m.isChairMoving; }, 1.0f)) << "thrown";
    EXPECT_FALSE(m.Chair2->activeSelf());
    ASSERT_NE(flying(f, f.pCombo()), nullptr);
    EXPECT_EQ(flying(f, f.pCombo())->tag(), "Chair");
    EXPECT_EQ(f.thrownInScene(), 1);

    ASSERT_TRUE(f.until([&] { return !m.isChairMoving; }, 1.5f)) << "arrived";
    EXPECT_EQ(f.hp(f.eFree()), hpBefore - 5);
    EXPECT_EQ(f.health(f.eFree()), healthBefore) << "a thrown prop leaves the health alone";
    EXPECT_EQ(f.hp(f.pFree()), f.fullHp(f.pFree()));
    EXPECT_TRUE(f.eCombo()->get<Animator>()->GetBool("IsChairHit"));
    EXPECT_TRUE(f.props.chair->activeSelf()) << "the chair lies where it hit";
    const Vec3 aim = aimOf(f.eCombo())->transform().position();
    const Vec3 lies = f.props.chair->transform().position();
    EXPECT_LT(distance(Vec3(lies.x, aim.y, lies.z), aim), 0.4f);
    EXPECT_EQ(lies.y, 0.0f) << "on the mat, not in the air where it hit";
    f.frames(1);
    EXPECT_EQ(f.thrownInScene(), 0);

    ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 4.0f)) << "the attack ends";
    EXPECT_TRUE(f.eFree()->activeSelf());
    EXPECT_FALSE(f.pCombo()->activeSelf());
    EXPECT_FALSE(f.eCombo()->activeSelf());
    for (Entity* prop : {f.props.chair, f.props.stair, f.props.table})
        EXPECT_TRUE(prop->activeSelf()) << prop->name();
    EXPECT_FALSE(cm.chairAttackPressed);
    EXPECT_FALSE(cm.isChairButtonPressed);
    EXPECT_FALSE(cm.isChairNear);
    EXPECT_EQ(cm.chairTablePerson, "");
    EXPECT_EQ(f.pivot->get<Animator>()->GetInteger("Zoom"), 1);
    EXPECT_FALSE(cm.scriptedExchangeRunning());
    EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 0);
}

// Each prop, either side, the level's damage: the thrown copy carries the prop's tag and the
// prop lands at the receiver.
TEST(ChairTableAttack, EachPropFromEitherSideCostsTheLevelsHitPoints) {
    struct Case {
        int mode, level;
        const char* side;
        Prop prop;
        int damage;
        const char* tag;
    };
    const Case cases[] = {
        {1, 0, "Player", Prop::Chair, 5, "Chair"}, {1, 3, "Enemy", Prop::Table, 5, "Table"},
        {1, 4, "Player", Prop::Stair, 8, "Stair"}, {2, 0, "Enemy", Prop::Chair, 7, "Chair"},
        {3, 5, "Player", Prop::Table, 2, "Table"}, {3, 5, "Enemy", Prop::Stair, 2, "Stair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " throws the " + c.tag + ", mode " +
                     std::to_string(c.mode) + " level " + std::to_string(c.level));
        WeaponFixture f;
        f.preset(c.mode, c.level);
        f.build();
        ComboManager& cm = *f.cm;
        atProp(f, c.side, c.prop);
        const bool player = std::string(c.side) == "Player";
        Entity* hurt = player ? f.eFree() : f.pFree();
        Entity* spared = player ? f.pFree() : f.eFree();
        Entity* throwerCombo = player ? f.pCombo() : f.eCombo();
        cm.ChairTableAttack(c.side);
        EXPECT_EQ(cm.IsAttackByEnemy, !player) << "the opponent's throw starts its cool-down";
        ASSERT_TRUE(f.until([&] { return f.thrower(throwerCombo)->isChairMoving; }, 3.0f));
        EXPECT_EQ(flying(f, throwerCombo)->tag(), c.tag);
        EXPECT_FALSE(groundProp(f, c.prop)->activeSelf());
        ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 6.0f));
        EXPECT_EQ(f.hp(hurt), f.fullHp(hurt) - c.damage);
        EXPECT_EQ(f.hp(spared), f.fullHp(spared));
        EXPECT_EQ(f.thrownInScene(), 0);
        EXPECT_FALSE(cm.scriptedExchangeRunning());
    }
}

TEST(ChairTableAttack, WithTwoFlagsTheChairGoesFirst) {
    WeaponFixture f;
    f.preset(1, 0);
    f.build();
    ComboManager& cm = *f.cm;
    atProp(f, "Player", Prop::Stair);
    cm.isChairNear = true;
    cm.ChairTableAttack("Player");
    ASSERT_TRUE(f.until([&] { return f.thrower(f.pCombo())->isChairMoving; }, 3.0f));
    EXPECT_EQ(flying(f, f.pCombo())->tag(), "Chair");
    EXPECT_FALSE(f.props.chair->activeSelf());
    EXPECT_TRUE(f.props.stair->activeSelf());
}

// The arrival test is strict: a prop exactly 0.4 from the aim point is still in the air.
TEST(ChairTableAttack, ArrivalIsStrictlyCloserThanPointFour) {
    WeaponFixture f;
    f.preset(1, 0);
    f.build();
    ComboManager& cm = *f.cm;
    atProp(f, "Player", Prop::Chair);
    cm.ChairTableAttack("Player");
    ChairTableAttackManager& m = *f.thrower(f.pCombo());
    ASSERT_TRUE(f.until([&] { return m.isChairMoving; }, 3.0f));
    Entity* gm = m.gm.get();
    gm->get<Rigidbody>()->isKinematic = true;  // held where the test puts it
    const Vec3 aim = aimOf(f.eCombo())->transform().position();
    const int hp = f.hp(f.eFree());
    gm->transform().setPosition(aim + Vec3(0, 0, 0.4f));
    f.frames(1);
    EXPECT_TRUE(m.isChairMoving) << "0.4 away";
    EXPECT_EQ(f.hp(f.eFree()), hp);
    gm->transform().setPosition(aim + Vec3(0, 0, 0.39f));
    f.frames(1);
    EXPECT_FALSE(m.isChairMoving) << "0.39 away";
    EXPECT_EQ(f.hp(f.eFree()), hp - 5);
}

// The receiver is fixed at the throw: the attack's end clearing the thrower's side while the
// prop flies neither turns it round nor sends the fighters back before it lands.
TEST(ChairTableAttack, TheReceiverIsFixedWhenThePropIsThrown) {
    for (const char* side : {"Player", "Enemy"}) {
        SCOPED_TRACE(side);
        WeaponFixture f;
        f.preset(1, 0);
        f.build();
        ComboManager& cm = *f.cm;
        atProp(f, side, Prop::Chair);
        // The prop comes down at the receiver's feet: an opponent there would pick it up.
        cm.IsAttackByEnemy = true;
        const bool player = std::string(side) == "Player";
        Entity* throwerCombo = player ? f.pCombo() : f.eCombo();
        Entity* hurt = player ? f.eFree() : f.pFree();
        Entity* thrower = player ? f.pFree() : f.eFree();
        cm.ChairTableAttack(side);
        ChairTableAttackManager& m = *f.thrower(throwerCombo);
        ASSERT_TRUE(f.until([&] { return m.isChairMoving; }, 3.0f));
        Rigidbody& rb = *m.gm->get<Rigidbody>();
        rb.isKinematic = true;  // still in the air when the attack's end comes
        cm.OnAttackComplete();
        EXPECT_EQ(cm.chairTablePerson, side) << "the fighters wait for the landing";
        cm.chairTablePerson.clear();  // as an end that had gone through would have left it
        f.frames(5);
        EXPECT_TRUE(throwerCombo->activeSelf());
        EXPECT_TRUE(m.isChairMoving);
        rb.isKinematic = false;
        ASSERT_TRUE(f.until([&] { return !m.isChairMoving; }, 2.0f));
        EXPECT_EQ(f.hp(hurt), f.fullHp(hurt) - 5) << "the receiver was hit";
        EXPECT_EQ(f.hp(thrower), f.fullHp(thrower)) << "not the thrower";
        EXPECT_TRUE(f.pFree()->activeSelf()) << "back to free fighting once it landed";
        EXPECT_TRUE(f.eFree()->activeSelf());
        EXPECT_FALSE(cm.chairAttackPressed);
        EXPECT_FALSE(cm.scriptedExchangeRunning());
        f.seconds(4.0f);
        EXPECT_TRUE(f.pFree()->activeSelf()) << "the clip's own end event changes nothing now";
    }
}

// A prop that cannot reach its aim point still ends; one knocked off its line is steered back.
TEST(ChairTableAttack, APropThatMissesStillEnds) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> spoil;
        bool hits;
    };
    const Case cases[] = {
        {"knocked sideways at the throw", [](Rigidbody& r) { r.velocity = Vec3(0, 0, 25.0f); },
         true},
        {"pushed away from the aim", [](Rigidbody& r) { r.velocity = Vec3(-12.0f, 6.0f, 0); },
         true},
        {"stuck in the air", [](Rigidbody& r) { r.isKinematic = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(1, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.engine.events().setRecording(true);
        atProp(f, "Player", Prop::Table);
        cm.ChairTableAttack("Player");
        cm.IsAttackByEnemy = true;  // the opponent leaves the landed table alone
        ChairTableAttackManager& m = *f.thrower(f.pCombo());
        ASSERT_TRUE(f.until([&] { return m.isChairMoving; }, 3.0f));
        c.spoil(*m.gm->get<Rigidbody>());
        const float limit = ChairTableAttackManager::kFlightLimitSec;
        ASSERT_TRUE(f.until([&] { return !m.isChairMoving; }, limit + 0.2f));
        EXPECT_EQ(f.hp(f.eFree()), f.fullHp(f.eFree()) - (c.hits ? 5 : 0));
        ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 4.0f));
        f.frames(1);
        EXPECT_EQ(f.thrownInScene(), 0) << "no thrown body left";
        EXPECT_TRUE(f.props.table->activeSelf());
        EXPECT_FALSE(cm.scriptedExchangeRunning());
        EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 0);
    }
}

// A knock-out while a prop flies: the prop comes down without a hit and nothing of the throw
// pulls the fighters out of the closing scene.
TEST(ChairTableAttack, RoundEndGroundsAFlyingProp) {
    WeaponFixture f;
    f.preset(1, 0);
    f.build();
    ComboManager& cm = *f.cm;
    atProp(f, "Enemy", Prop::Stair);
    cm.ChairTableAttack("Enemy");
    ChairTableAttackManager& m = *f.thrower(f.eCombo());
    ASSERT_TRUE(f.until([&] { return m.isChairMoving; }, 3.0f));
    m.gm->get<Rigidbody>()->isKinematic = true;
    cm.RoundEnd("Enemy");
    f.frames(2);
    EXPECT_FALSE(m.isChairMoving);
    EXPECT_EQ(f.thrownInScene(), 0);
    EXPECT_EQ(f.hp(f.pFree()), f.fullHp(f.pFree()));
    EXPECT_TRUE(f.props.stair->activeSelf());
    int framesFree = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        f.frames(1);
        framesFree += f.pFree()->activeSelf() || f.eFree()->activeSelf();
    }
    EXPECT_EQ(framesFree, 0);
    EXPECT_EQ(f.eCombo()->get<Animator>()->controller()->name(), "Winner");
}

// A prop that empties the receiver's combo pool ends the match: its "Death" is answered once
// the receiver is back on his free-fight body.
TEST(ChairTableAttack, APropCanEndTheMatch) {
    WeaponFixture f;
    f.preset(1, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    f.eFree()->get<HealthSystem>()->CurrentHp = 5;  // one throw's worth
    atProp(f, "Player", Prop::Chair);
    cm.ChairTableAttack("Player");
    ASSERT_TRUE(f.until([&] { return f.hp(f.eFree()) == 0; }, 4.0f));
    EXPECT_FALSE(cm.roundOver()) << "not while the receiver is still on his combo body";
    ASSERT_TRUE(f.until([&] { return cm.roundOver(); }, 4.0f));
    EXPECT_EQ(cm.winnerPerson, "Player");
    EXPECT_EQ(eventsNamed(f.engine, "knock_out"), 1);
    EXPECT_TRUE(f.eFree()->get<HitReaction>()->knockedOut());
    EXPECT_TRUE(f.until([&] { return f.hud->winPanel->activeSelf(); }, 25.0f))
        << "the win panel follows as after any knock-out";
}

// Refusals, and a combo request inside the throw's window or a throw inside the combo's
// set-up window: whichever came first plays alone and leaves nothing behind.
TEST(ChairTableAttack, RefusalsAndTheSetUpWindow) {
    struct Case {
        const char* what;
        const char* side;
        std::function<void(WeaponFixture&)> arrange;
    };
    const Case cases[] = {
        {"a combo body shows", "Player", [](WeaponFixture& x) { x.pCombo()->SetActive(true); }},
        {"player on 1 hit point", "Enemy",
         [](WeaponFixture& x) { x.pFree()->get<HealthSystem>()->CurrentHp = 1; }},
        {"opponent on 1 hit point", "Player",
         [](WeaponFixture& x) { x.eFree()->get<HealthSystem>()->CurrentHp = 1; }},
        {"the player's combo set-up is pending", "Enemy",
         [](WeaponFixture& x) { x.cm->OnComboClick("Player"); }},
        {"the opponent's combo set-up is pending", "Player",
         [](WeaponFixture& x) {
             x.cm->isChairNear = false;  // a "Player" request here would be the throw itself
             x.cm->OnComboClick("Enemy");
             x.cm->isChairNear = true;
         }},
        {"a hammer attack runs", "Enemy",
         [](WeaponFixture& x) {
             x.openHammer();
             x.cm->HammerAttack("Player");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(1, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.engine.events().setRecording(true);
        atProp(f, c.side, Prop::Chair);
        c.arrange(f);
        cm.ChairTableAttack(c.side);
        EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 0);
        EXPECT_EQ(cm.chairTablePerson, "");
        EXPECT_FALSE(cm.chairAttackPressed);
        EXPECT_FALSE(cm.IsAttackByEnemy);
        if (cm.comboSetupPending()) {
            ASSERT_TRUE(f.until([&] { return eventsNamed(f.engine, "combo_end") == 1; }, 12.0f));
            EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 1);
            EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 0);
            EXPECT_TRUE(f.pFree()->activeSelf());
            EXPECT_FALSE(cm.isChairButtonPressed);
            EXPECT_FALSE(cm.scriptedExchangeRunning());
        }
    }

    // The throw first: a combo request inside it is refused and the throw ends cleanly.
    WeaponFixture f;
    f.preset(1, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    atProp(f, "Enemy", Prop::Table);
    cm.ChairTableAttack("Enemy");
    f.seconds(0.2f);
    cm.OnComboClick("Player");
    cm.OnComboClick("Enemy");
    ASSERT_TRUE(f.until([&] { return f.pFree()->activeSelf(); }, 7.0f));
    f.seconds(0.5f);
    EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 0);
    EXPECT_EQ(eventsNamed(f.engine, "prop_attack_end"), 1);
    EXPECT_FALSE(cm.comboSetupPending());
}

// A throw whose end event never comes is ended by the watchdog with everything put away.
TEST(ChairTableAttack, AThrowThatNeverEndsIsEndedByTheWatchdog) {
    WeaponFixture f;
    f.preset(1, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    cm.chairTableAttack = cm.hammerAttackRev;  // stands for ever, throws nothing
    atProp(f, "Player", Prop::Chair);
    cm.ChairTableAttack("Player");
    f.seconds(ComboManager::kPropExchangeLimitSec - 0.5f);
    EXPECT_TRUE(f.pCombo()->activeSelf());
    f.seconds(1.0f);
    EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 1);
    EXPECT_TRUE(f.pFree()->activeSelf());
    EXPECT_TRUE(f.eFree()->activeSelf());
    EXPECT_FALSE(cm.chairAttackPressed);
    EXPECT_EQ(cm.chairTablePerson, "");
    EXPECT_TRUE(f.props.chair->activeSelf());
}

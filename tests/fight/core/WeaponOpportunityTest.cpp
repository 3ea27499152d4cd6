// Who stands at a ringside prop, when the weapon controls are offered, and the opponent's
// weapon decisions with their 10-s window and 30-s cool-down.
#include <gtest/gtest.h>

#include <string>

#include "fight/WeaponFixture.h"
#include "platform/core/Random.h"

using namespace tb;
using namespace tb::test;

namespace {

struct Flags {
    bool chair, stair, table;
    bool operator==(const Flags&) const = default;
};

Flags playerFlags(const ComboManager& cm) {
    return {cm.isChairNear, cm.isStairNear, cm.isTableNear};
}
Flags enemyFlags(const ComboManager& cm) {
    return {cm.isChairNear_Enemy, cm.isStairNear_Enemy, cm.isTableNear_Enemy};
}
std::string show(Flags f) {
    return std::string(f.chair ? "chair " : "") + (f.stair ? "stair " : "") +
           (f.table ? "table" : "") + (!f.chair && !f.stair && !f.table ? "none" : "");
}

}  // namespace

TEST(WeaponOpportunity, ThePlayersPropFlagAndTheAttackControl) {
    struct Case {
        const char* what;
        float fromChair;  // the player's distance from the chair
        float gap;        // from the player to the opponent
        bool chairShown;
        bool hammerControlShown;
        bool raised;
    };
    const Case cases[] = {
        {"just inside", 0.99f, 1.5f, true, false, true},
        {"exactly 1.0 is not at it", 1.0f, 1.5f, true, false, false},
        {"fighters 9.9 apart", 0.5f, 9.9f, true, false, true},
        {"fighters 10 apart", 0.5f, 10.0f, true, false, false},
        {"chair put away", 0.5f, 1.5f, false, false, false},
        {"hammer control shown", 0.5f, 1.5f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        const Vec3 at = f.at(f.props.chair, Vec3(c.fromChair, 0, 0));
        f.place(at, at + Vec3(c.gap, 0, 0));
        f.props.chair->SetActive(c.chairShown);
        f.hammerButton->SetActive(c.hammerControlShown);
        cm.playerPropCheck();
        EXPECT_EQ(cm.isChairNear, c.raised);
        EXPECT_EQ(f.attackButton->activeSelf(), c.raised);
        EXPECT_FALSE(cm.isStairNear || cm.isTableNear);
    }
}

// Walking from prop to prop: at most one flag in any frame, and the first one stays until the
// player has stood at none for a frame. Moving away clears it, unless a throw runs.
TEST(WeaponOpportunity, WalkingFromOnePropToAnother) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    struct Step {
        Entity* prop;  // stands beside it; null: in the middle of the ring
        Flags expected;
    };
    const Step walk[] = {
        {f.props.chair, {true, false, false}}, {f.props.stair, {true, false, false}},
        {f.props.table, {true, false, false}}, {nullptr, {false, false, false}},
        {f.props.stair, {false, true, false}}, {f.props.table, {false, true, false}},
        {nullptr, {false, false, false}},      {f.props.table, {false, false, true}},
    };
    int frame = 0;
    for (const Step& s : walk) {
        const Vec3 at = s.prop ? f.at(s.prop, Vec3(0.3f, 0, 0)) : Vec3(0.0f);
        f.place(at, at + Vec3(1.5f, 0, 0.5f));
        for (int i = 0; i < 3; ++i, ++frame) {
            f.frames(1);
            const Flags now = playerFlags(cm);
            EXPECT_LE(now.chair + now.stair + now.table, 1) << "frame " << frame;
            EXPECT_EQ(now, s.expected) << "frame " << frame << ": " << show(now);
            EXPECT_EQ(f.attackButton->activeSelf(), !(now == Flags{false, false, false}));
        }
    }
    // A running throw keeps the flag it started from.
    cm.chairAttackPressed = true;
    f.place(Vec3(0.0f), Vec3(1.5f, 0, 0));
    f.frames(1);
    EXPECT_TRUE(cm.isTableNear);
    cm.chairAttackPressed = false;
    f.frames(1);
    EXPECT_FALSE(cm.isTableNear);
}

TEST(WeaponOpportunity, TheHammerControl) {
    struct Case {
        const char* what;
        float fromHammer;
        float gap;
        bool taken;  // hammerButtonClick
        bool bothInside;
        bool shownBefore;
        bool shown;
    };
    const Case cases[] = {
        {"exactly 1.0 from the hammer", 1.0f, 1.5f, false, false, false, true},
        {"1.01 from the hammer", 1.01f, 1.5f, false, false, true, false},
        {"fighters 3.99 apart", 0.5f, 3.99f, false, false, false, true},
        {"fighters 4 apart", 0.5f, 4.0f, false, false, true, false},
        {"the hammer taken", 0.5f, 1.5f, true, false, true, false},
        {"both inside: keeps hidden", 0.5f, 1.5f, false, true, false, false},
        {"both inside: keeps shown", 3.0f, 1.5f, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        const Vec3 at = f.at(f.props.hammer, Vec3(c.fromHammer, 0, 0));
        f.place(at, at + Vec3(c.gap, 0, 0));
        f.openHammer();
        cm.hammerButtonClick = c.taken;
        cm.isPlayerInside = cm.isEnemyInside = c.bothInside;
        f.hammerButton->SetActive(c.shownBefore);
        cm.hammerControlAvailability();
        EXPECT_EQ(f.hammerButton->activeSelf(), c.shown);
    }
    // The hammer gone: no control, even where it lay.
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    const Vec3 at = f.at(f.props.hammer, Vec3(0.5f, 0, 0));
    f.place(at, at + Vec3(1.5f, 0, 0));
    f.openHammer();
    f.hammerButton->SetActive(true);
    f.props.hammer->SetActive(false);
    f.cm->hammerControlAvailability();
    EXPECT_FALSE(f.hammerButton->activeSelf());
}

// The opponent's throw while the player stands at a prop with its control up: the control goes
// for the throw (a press could start nothing) and comes back when the fighters are free again.
TEST(WeaponOpportunity, TheAttackControlDuringTheOpponentsThrow) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    const Vec3 at = f.at(f.props.chair, Vec3(0.5f, 0, 0));
    f.place(at, at + Vec3(1.5f, 0, 0));
    f.frames(1);
    ASSERT_TRUE(f.attackButton->activeSelf());
    cm.isStairNear_Enemy = true;
    cm.ChairTableAttack("Enemy");
    ASSERT_TRUE(cm.chairAttackPressed);
    int shownDuring = 0;
    ASSERT_TRUE(f.until(
        [&] {
            shownDuring += f.attackButton->activeSelf() && cm.chairAttackPressed;
            return !cm.chairAttackPressed;
        },
        20.0f))
        << "the throw ends";
    EXPECT_EQ(shownDuring, 0) << "frames with a control that could start nothing";
    f.place(at, at + Vec3(1.5f, 0, 0));
    f.frames(1);
    EXPECT_TRUE(f.attackButton->activeSelf()) << "free again at the chair";
    EXPECT_TRUE(cm.isChairNear);
}

// The opponent's decision at a prop: one chance in three (a draw of 1), none while its 30-s
// cool-down runs, and a 10-s window before it can decide again.
TEST(WeaponOpportunity, TheOpponentsOneInThreeAndItsTimers) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    // Seeds whose next draw from 0..2 is each of the three values.
    std::uint64_t seedFor[3] = {0, 0, 0};
    bool found[3] = {false, false, false};
    for (std::uint64_t s = 1; s < 200 && !(found[0] && found[1] && found[2]); ++s) {
        Random r(s);
        const int d = r.rangeInclusive(0, 2);
        if (!found[d]) seedFor[d] = s, found[d] = true;
    }
    ASSERT_TRUE(found[0] && found[1] && found[2]);

    const Vec3 at = f.at(f.props.chair, Vec3(0.5f, 0, 0));
    const Vec3 player = at + Vec3(1.5f, 0, 0);
    // One decision with the next draw set by `seed`; the opponent then steps off the chair so
    // that the window's end brings no decision with a draw of its own.
    auto decideOnce = [&](std::uint64_t seed) {
        f.engine.random().reseed(seed);
        f.place(player, at);
        f.frames(1);
        EXPECT_TRUE(cm.isChairNear_Enemy);
        EXPECT_TRUE(cm.isEnemyChairAttack);
    };
    for (int draw : {0, 2}) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        decideOnce(seedFor[draw]);
        EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 0);
        f.frames(1);
        EXPECT_FALSE(cm.isChairNear_Enemy) << "cleared while the window runs";
        f.seconds(9.8f);
        EXPECT_TRUE(cm.isEnemyChairAttack) << "no new decision within 10 s";
        f.place(player, player + Vec3(1.0f, 0, 0));
        f.seconds(0.3f);
        EXPECT_FALSE(cm.isEnemyChairAttack);
    }
    // A draw of 1 while the cool-down runs: still nothing.
    cm.IsAttackByEnemy = true;
    decideOnce(seedFor[1]);
    EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 0);
    f.place(player, player + Vec3(1.0f, 0, 0));
    f.seconds(10.1f);
    cm.IsAttackByEnemy = false;
    // A draw of 1 with the cool-down clear: the throw, and the 30-s cool-down.
    decideOnce(seedFor[1]);
    const double thrownAt = cm.time().time;
    EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 1);
    EXPECT_EQ(cm.chairTablePerson, "Enemy");
    EXPECT_TRUE(cm.IsAttackByEnemy);
    ASSERT_TRUE(f.until([&] { return f.eFree()->activeSelf(); }, 7.0f));
    EXPECT_EQ(enemyFlags(cm), (Flags{true, false, false})) << "left as they were by the return";
    f.frames(1);
    EXPECT_EQ(enemyFlags(cm), (Flags{false, false, false}));
    // Standing on at the chair (it lies where it hit, so put the opponent back beside it): every
    // 10 s a decision, none of them a throw until the cool-down has run out 30 s after the
    // throw.
    int decisions = 0;
    bool was = cm.isEnemyChairAttack;
    for (int i = 0; i < 22 * 60; ++i) {
        const Vec3 c = f.at(f.props.chair, Vec3(0.5f, 0, 0));
        f.place(c + Vec3(1.5f, 0, 0), c);
        f.frames(1);
        decisions += cm.isEnemyChairAttack && !was;
        was = cm.isEnemyChairAttack;
        EXPECT_TRUE(cm.IsAttackByEnemy || i > 20 * 60) << "frame " << i;
    }
    EXPECT_EQ(decisions, 2) << "about 10 s and 20 s after the first";
    EXPECT_EQ(eventsNamed(f.engine, "prop_attack_start"), 1);
    ASSERT_TRUE(f.until([&] { return !cm.IsAttackByEnemy; }, 4.0f));
    EXPECT_GE(cm.time().time - thrownAt, 30.0 - 1e-3) << "30 s after the throw";
}

// Each side's proximity is measured from its own free-fight body; a prop only counts for the
// opponent while both fighters are free.
TEST(WeaponOpportunity, TheOpponentIsOnlyAtAPropWhileBothFight) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    cm.IsAttackByEnemy = true;  // no throw, only the decision
    const Vec3 at = f.at(f.props.stair, Vec3(0.5f, 0, 0));
    f.place(at + Vec3(1.5f, 0, 0), at);
    f.pCombo()->SetActive(true);
    cm.enemyPropCheck();
    EXPECT_EQ(enemyFlags(cm), (Flags{false, false, false})) << "a combo body shows";
    f.pCombo()->SetActive(false);
    cm.isChairButtonPressed = true;
    cm.enemyPropCheck();
    EXPECT_EQ(enemyFlags(cm), (Flags{false, false, false})) << "a throw is under way";
    cm.isChairButtonPressed = false;
    cm.enemyPropCheck();
    EXPECT_EQ(enemyFlags(cm), (Flags{false, true, false}));
    EXPECT_FALSE(cm.isStairNear) << "the player's flags are his own";
}

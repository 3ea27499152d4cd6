// The roster and the level table: the facts the character and level screens and the fight
// share.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/FightAssets.h"
#include "content/roster/LevelTable.h"
#include "content/roster/Roster.h"
#include "content/roster/StrikeStyle.h"
#include "content/roster/WrestlerLooks.h"
#include "state/PrefKeys.h"

namespace tb::content {
namespace {

// The expected prices are listed in roster order and checked by index. Names and portraits go into
// sets, which drop repeats, so two wrestlers sharing either would leave fewer than 11 entries and
// fail the size checks after the loop.
TEST(Roster, ElevenNamedWrestlersAtTheirPricesWithBarsInRange) {
    const int prices[kWrestlerCount] = {0,    800,  1200, 1400, 2000, 2400,
                                        2800, 3200, 3600, 4000, 4500};
    std::set<std::string> names, portraits;
    for (int i = 0; i < kWrestlerCount; ++i) {
        SCOPED_TRACE(i);
        const Wrestler* w = wrestlerAt(i);
        // Fatal on null, because the lines below read through the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->displayName.empty());
        names.insert(w->displayName);
        portraits.insert(w->portrait);
        EXPECT_EQ(w->price, prices[i]);
        const WrestlerRatings bars = statBars(i);
        for (float v : {bars.power, bars.speed, bars.health, bars.strength}) {
            // Zero is excluded on purpose: statBars answers an index outside the roster with zero
            // power, so a zero bar would look like no wrestler at all.
            EXPECT_GT(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(portraits.size(), 11u);
    EXPECT_EQ(wrestlerAt(-1), nullptr);
    EXPECT_EQ(wrestlerAt(kWrestlerCount), nullptr);
    EXPECT_EQ(statBars(kWrestlerCount).power, 0.0f);
}

// What a bar shows is what the fight does: the fight values come from the bars' numbers, and a
// higher bar never fights worse.
TEST(Roster, FightValuesFollowTheBars) {
    for (int i = 0; i < kWrestlerCount; ++i) {
        SCOPED_TRACE(i);
        // One overload takes a roster index, the other takes bare ratings. Exact equality of all
        // four results shows that no wrestler gets an adjustment his bars don't show.
        const FightValues v = fightValues(i), fromBars = fightValues(statBars(i));
        EXPECT_EQ(v.strikePower, fromBars.strikePower);
        EXPECT_EQ(v.pace, fromBars.pace);
        EXPECT_EQ(v.comboPool, fromBars.comboPool);
        EXPECT_EQ(v.reachM, fromBars.reachM);
        EXPECT_TRUE(poolEmptiesCleanly(v.comboPool)) << v.comboPool;
        EXPECT_GT(v.pace, 0.5f);
        EXPECT_GT(v.strikePower, 0.5f);
    }
    // Each pair lifts a single rating from 0.2 to 0.9 and holds the other three at 0.3, so a fight
    // value that drops can be blamed on that one rating.
    const struct {
        WrestlerRatings lo, hi;
    } pairs[] = {{{0.2f, 0.3f, 0.3f, 0.3f}, {0.9f, 0.3f, 0.3f, 0.3f}},
                 {{0.3f, 0.2f, 0.3f, 0.3f}, {0.3f, 0.9f, 0.3f, 0.3f}},
                 {{0.3f, 0.3f, 0.2f, 0.3f}, {0.3f, 0.3f, 0.9f, 0.3f}},
                 {{0.3f, 0.3f, 0.3f, 0.2f}, {0.3f, 0.3f, 0.3f, 0.9f}}};
    for (const auto& p : pairs) {
        const FightValues lo = fightValues(p.lo), hi = fightValues(p.hi);
        // Equality is allowed here because a rating need not touch all four values; the combined
        // check after these four demands that at least one of them really rises.
        EXPECT_GE(hi.strikePower, lo.strikePower);
        EXPECT_GE(hi.pace, lo.pace);
        EXPECT_GE(hi.comboPool, lo.comboPool);
        EXPECT_GE(hi.reachM, lo.reachM);
        EXPECT_TRUE(hi.strikePower > lo.strikePower || hi.pace > lo.pace ||
                    hi.comboPool > lo.comboPool || hi.reachM > lo.reachM);
    }
    // A pool that a 7-point blow leaves at 1 (15 = 2 × 7 + 1) would strand its fighter.
    for (const auto& [pool, clean] : {std::pair{24, true}, {15, false}, {21, false}, {1, false}})
        EXPECT_EQ(poolEmptiesCleanly(pool), clean) << pool;
}

// Modes and level numbers count from 1, while the opponent and partner are roster indices counting
// from 0.
TEST(LevelTable, EveryLevelBringsAnOpponentAndOnlyTagLevelsAPartner) {
    for (int mode = 1; mode <= 3; ++mode) {
        // Both sums start afresh for each mode, so the halves compared are of the same mode.
        float firstHalf = 0.0f, secondHalf = 0.0f;
        for (int n = 1; n <= kLevelsPerMode; ++n) {
            SCOPED_TRACE(std::to_string(mode) + ":" + std::to_string(n));
            const auto l = levelOpponents(mode, n);
            ASSERT_TRUE(l.has_value());
            ASSERT_NE(wrestlerAt(l->opponent), nullptr);
            const std::string e1 = enemy1Of(*l), e2 = enemy2Of(*l);
            // The name is one above the index: opponent 0 is "E1".
            EXPECT_EQ(e1, "E" + std::to_string(l->opponent + 1));
            if (l->tagTeam()) {
                // The partner is looked up only in a tag level; a level without one is recognised
                // by the kNoEnemy name and a player count of 1.
                ASSERT_NE(wrestlerAt(l->partner), nullptr);
                EXPECT_NE(l->partner, l->opponent);
                EXPECT_EQ(e2, "E" + std::to_string(l->partner + 1));
                EXPECT_EQ(playersOf(*l), 2);
            } else {
                EXPECT_EQ(e2, state::kNoEnemy);
                EXPECT_EQ(playersOf(*l), 1);
            }
            // Only the main opponent is weighed, by power plus speed; a tag partner adds nothing
            // to either half.
            const WrestlerRatings r = statBars(l->opponent);
            (n <= kLevelsPerMode / 2 ? firstHalf : secondHalf) += r.power + r.speed;
        }
        // The Easy levels from the seventh on strike without a pause and bring lighter men.
        if (mode > 1) {
            EXPECT_GT(secondHalf, firstHalf) << "mode " << mode;
        }
    }
    // Probes just outside the table on each side, modes 0 and 4 and levels 0 and 11, must give an
    // empty optional, not a clamped level.
    for (const auto& [mode, n] : {std::pair{0, 1}, {4, 1}, {1, 0}, {3, 11}})
        EXPECT_FALSE(levelOpponents(mode, n).has_value()) << mode << ":" << n;
    // Each mode's last level brings a stronger man than its first.
    for (int mode = 1; mode <= 3; ++mode) {
        // The optional is read unchecked because the loop above ends the test if a level in these
        // modes has no entry.
        const WrestlerRatings a = statBars(levelOpponents(mode, 1)->opponent);
        const WrestlerRatings b = statBars(levelOpponents(mode, kLevelsPerMode)->opponent);
        EXPECT_GT(b.power + b.speed, a.power + a.speed) << "mode " << mode;
    }
}

TEST(WrestlerLooks, TheDoubleWearsGearOfAnotherColour) {
    for (int i = 0; i < kLookCount; ++i) {
        SCOPED_TRACE(i);
        const WrestlerLook& plain = lookFor(i, false);
        const WrestlerLook& alt = lookFor(i, true);
        // Compares addresses, not contents: without the alternate flag, lookFor must hand back the
        // very entry wrestlerLook gives.
        EXPECT_EQ(&plain, &wrestlerLook(i));
        EXPECT_NE(signatureColour(alt), signatureColour(plain));
        // The same man: build and head stay.
        EXPECT_EQ(alt.heightScale, plain.heightScale);
        EXPECT_EQ(alt.head, plain.head);
        EXPECT_EQ(alt.skin, plain.skin);
        // No part keeps the colour he is known by.
        for (const Vec4& c : {alt.trunks, alt.trunks2, alt.boots, alt.kneepads, alt.wraps})
            EXPECT_NE(c, plain.trunks);
    }
}

// The state must exist in the controller, since its index is used without a check.
float speedOf(const AnimatorController& c, const std::string& state) {
    return c.states()[static_cast<std::size_t>(c.stateIndex(state))].speed;
}

// Takes the first SetDamage event on the clip of the state's first child, so the state needs at
// least one child with a clip.
float swingDamage(const AnimatorController& c, const std::string& state) {
    const auto& s = c.states()[static_cast<std::size_t>(c.stateIndex(state))];
    for (const AnimationEvent& e : s.children.front().clip->events)
        if (e.name == "SetDamage") return e.arg.f;
    // A missing event can't pass unnoticed: with none in either controller, the strike test would
    // compare -1 with 1.5 × -1 = -1.5 and fail.
    return -1.0f;
}

TEST(StrikeStyle, AWrestlersCopyStrikesWithHisPowerAtHisPace) {
    FightAssets assets(std::filesystem::path(TB_ASSET_DIR) / "animation" / "fight");
    ASSERT_TRUE(assets.freeFight);
    const AnimatorController& base = *assets.freeFight;
    // Power and pace differ so that swapping them would show: damage must grow by 1.5 and speed by
    // 1.25. Punch0, with 3 damage in the base, must deal 4.5 in the copy.
    const FightValues v{1.5f, 1.25f, 24, 1.3f};
    const ControllerPtr style = strikeStyle(assets.freeFight, v);
    ASSERT_TRUE(style);
    // Scaling may change numbers only; the copy keeps as many states and transitions as the base.
    ASSERT_EQ(style->states().size(), base.states().size());
    ASSERT_EQ(style->transitions().size(), base.transitions().size());
    for (const char* strike : {"Punch0", "Punch4", "Kick2"}) {
        SCOPED_TRACE(strike);
        EXPECT_FLOAT_EQ(swingDamage(*style, strike), 1.5f * swingDamage(base, strike));
        EXPECT_FLOAT_EQ(speedOf(*style, strike), 1.25f * speedOf(base, strike));
    }
    // Pace covers footwork too, not just strikes.
    EXPECT_FLOAT_EQ(speedOf(*style, "Locomotion"), 1.25f * speedOf(base, "Locomotion"));
    EXPECT_EQ(style->defaultState(), base.defaultState());
    // The base is untouched and the copies are made once per wrestler.
    EXPECT_FLOAT_EQ(swingDamage(base, "Punch0"), 3.0f);
    StrikeStyles styles;
    // Asking twice for the same base and wrestler must return the same controller, while wrestlers
    // 3 and 10 must get separate ones.
    EXPECT_EQ(styles.of(assets.freeFight, 3), styles.of(assets.freeFight, 3));
    EXPECT_NE(styles.of(assets.freeFight, 3), styles.of(assets.freeFight, 10));
    // An index past the roster has no style of its own and gets the base controller itself back.
    EXPECT_EQ(styles.of(assets.freeFight, kWrestlerCount), assets.freeFight);
}

}  // namespace
}  // namespace tb::content

/*
 * Checks the rules that give stored player values their first contents, unlock levels and modes,
 * and pay coins. The rules share no state but the preference store: a test puts values in with
 * set(), runs a rule and reads the outcome with get(), often with a fallback that tells a missing
 * key from a stored 0. Some rules build on what earlier ones wrote, such as the level screen's,
 * which goes by the current mode. The later tests push the same rules to the ends of the int range
 * and check the key names themselves.
 */
#include <limits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <climits>

#include "platform/scene/Engine.h"
#include "platform/services/SponsorBreak.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

using namespace tb;
using namespace tb::state;

TEST(PrefRules, FreshInstallAlongTheNormalRoute) {
    Preferences p;
    EXPECT_TRUE(startupFirstRun(p));
    EXPECT_FALSE(startupFirstRun(p));  // the notice shows once
    EXPECT_EQ(get(p, kPrivacyPolicy), 2);

    mainMenuFirstValues(p);
    EXPECT_EQ(get(p, kCoin), 500);
    EXPECT_TRUE(isOn(p, kMusic));
    EXPECT_TRUE(isOn(p, kSound));
    EXPECT_EQ(get(p, kMusicInitialised), 1);

    characterScreenFirstValues(p);
    EXPECT_EQ(get(p, kSettingPrice), 2);
    const int prices[] = {0, 800, 1200, 1400, 2000, 2400, 2800, 3200, 3600, 4000, 4500};
    // The keys count from 1 and the table from 0. The fallback of -1 matters for the first price,
    // which is 0: with a fallback of 0, a key that was never written would pass.
    for (int k = 1; k <= 11; ++k) {
        std::string key = "P";  // appended: GCC 12 -O3 misreads "P" + string as an overlap
        key += std::to_string(k);
        EXPECT_EQ(p.GetInt(key, -1), prices[k - 1]) << k;
    }
    EXPECT_EQ(get(p, kPlayerID, -1), -1);  // not written: the screen shows wrestler 1

    // Has to come before the level screen's rule, which reads the mode written here to decide
    // whose unlock count to start.
    modeScreenFirstValues(p);
    EXPECT_EQ(get(p, kMode), kModeEasy);
    EXPECT_EQ(get(p, kM_Unlock), kModeLocked);
    EXPECT_EQ(get(p, kH_Unlock), kModeLocked);

    levelScreenFirstValues(p);
    EXPECT_EQ(get(p, kE_UnlockLevel), 1);
    EXPECT_EQ(get(p, kM_UnlockLevel, -1), -1);  // only the current mode is touched
    EXPECT_EQ(get(p, kH_UnlockLevel, -1), -1);

    // Running the rules again changes nothing that was set.
    set(p, *priceKey(2), 0);
    // The price 0 replaces the 800 written earlier. The rule must take a stored 0 as a value
    // already set and not as a missing one, or the price would come back on the next visit.
    characterScreenFirstValues(p);
    EXPECT_EQ(get(p, *priceKey(2)), 0);
}

TEST(PrefRules, EmptyBalanceIsRefilledOnlyWhenExactlyZero) {
    // The first number is the balance before the main menu's rule and the second the one after it.
    // A negative balance is left as it is, so the test is for equal to zero and not for zero or
    // less.
    for (auto [balance, after] : {std::pair{0, 500}, {300, 300}, {-1, -1}, {1, 1}}) {
        Preferences p;
        set(p, kCoin, 800);
        set(p, kCoin, balance);  // spent down
        mainMenuFirstValues(p);
        EXPECT_EQ(get(p, kCoin), after) << balance;
    }
}

TEST(PrefRules, MusicMarkerAndMusicSwitchAreDifferentKeys) {
    Preferences p;
    set(p, kMusic, "Off");
    set(p, kSound, "Off");
    // Whether the switches get their first values depends on the marker alone. It is still 0 here,
    // so even the stored Off is overwritten; the same call three lines on finds it at 1 and leaves
    // Off alone.
    mainMenuFirstValues(p);  // `music` 0: the switches are (re)initialised
    EXPECT_EQ(get(p, kMusic), "On");
    set(p, kMusic, "Off");
    mainMenuFirstValues(p);  // `music` 1 now: the player's choice stays
    EXPECT_EQ(get(p, kMusic), "Off");
    EXPECT_TRUE(isOn(p, kSound));
    // The match is exact: other capitals or a trailing space already count as off.
    for (const char* v : {"on", "ON", "On ", "", "Off", "1"}) {
        set(p, kMusic, v);
        EXPECT_FALSE(isOn(p, kMusic)) << v;
    }
}

TEST(PrefRules, LevelUnlockAfterAWin) {
    struct Case {
        int mode, levelIndex, unlocked;
        int after;        // unlock count after the win
        int afterScreen;  // after the level screen next starts
    };
    // Level indexes start at 0 and unlock counts at 1, so a win moves the count only when it
    // equals the index plus one. Index 4 with 5 unlocked gives 6, while index 0 with 3 unlocked
    // changes nothing.
    const Case cases[] = {
        {1, 0, 1, 2, 2},  // highest unlocked level won
        {1, 0, 3, 3, 3},  // a lower level again: nothing
        {2, 4, 5, 6, 6},
        {3, 9, 10, 11, 10},  // the tenth level: 11 until the level screen writes 10
        {1, 9, 10, 11, 10},
    };
    for (const Case& c : cases) {
        Preferences p;
        set(p, kMode, c.mode);
        set(p, *levelNumberKey(c.mode), c.levelIndex);
        set(p, *unlockLevelKey(c.mode), c.unlocked);
        // The return value says whether the count went up.
        EXPECT_EQ(unlockLevelAfterWin(p), c.after != c.unlocked);
        EXPECT_EQ(get(p, *unlockLevelKey(c.mode)), c.after);
        levelScreenFirstValues(p);
        EXPECT_EQ(get(p, *unlockLevelKey(c.mode)), c.afterScreen);
    }
    // Mode 4 has no keys of its own. The rules must leave the store alone, without falling back to
    // Easy's count or correcting the mode.
    Preferences p;
    set(p, kMode, 4);
    set(p, kE_UnlockLevel, 1);
    EXPECT_FALSE(unlockLevelAfterWin(p));
    levelScreenFirstValues(p);
    EXPECT_EQ(get(p, kE_UnlockLevel), 1);
    EXPECT_EQ(get(p, kMode), 4);
}

TEST(PrefRules, NextUnlocksTheNextModeFromTheFifthEasyAndSixthMediumLevel) {
    struct Case {
        int mode, levelIndex;
        std::optional<std::string_view> scene;
        int modeAfter, mUnlock, hUnlock;
    };
    const std::string_view ms = kModesSelectionScene, ls = kLevelSelectionScene;
    // In the last two columns 5 is kModeLocked, set before each case, and 1 is an opened mode.
    // Easy opens Medium from index 4, Medium opens Hard from index 5, and Hard has nothing after
    // it, so it leads back to the level list. Modes 0 and 4 give no scene and change nothing.
    const Case cases[] = {
        {1, 3, ls, 1, 5, 5},           {1, 4, ms, 2, 1, 5},
        {1, 9, ms, 2, 1, 5},           {2, 4, ls, 2, 5, 5},  // the fifth Medium level is not enough
        {2, 5, ms, 3, 5, 1},           {3, 9, ls, 3, 5, 5},
        {0, 9, std::nullopt, 0, 5, 5}, {4, 9, std::nullopt, 4, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " level " << c.levelIndex);
        Preferences p;
        set(p, kM_Unlock, kModeLocked);
        set(p, kH_Unlock, kModeLocked);
        set(p, kMode, c.mode);
        // The three modes get the same level number, so even the unknown modes have plausible
        // values within reach and must still be turned down.
        for (IntKey k : {kE_LevelNumber, kM_LevelNumber, kH_LevelNumber}) set(p, k, c.levelIndex);
        EXPECT_EQ(nextAfterWin(p), c.scene);
        EXPECT_EQ(get(p, kMode), c.modeAfter);
        EXPECT_EQ(get(p, kM_Unlock), c.mUnlock);
        EXPECT_EQ(get(p, kH_Unlock), c.hUnlock);
    }
}

TEST(PrefRules, CompletedSponsorBreakPaysFiveHundred) {
    Engine e;
    auto& prefs = e.module<Preferences>();
    auto& ad = e.module<SponsorBreak>();
    ad.Initialize();
    set(prefs, kCoin, 100);
    ASSERT_TRUE(ad.Show([&](bool done) { rewardAdvert(prefs, done); }));
    // Runs frames until the break has played to its end and its callback has paid: 100 + 500 =
    // 600.
    for (int i = 0; i < 400; ++i) e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(get(prefs, kCoin), 600);
    ASSERT_TRUE(ad.Show([&](bool done) { rewardAdvert(prefs, done); }));
    // The second break is closed after two seconds, before its end, and must not pay.
    ad.advance(2.0f);
    ad.Close();
    EXPECT_EQ(get(prefs, kCoin), 600);
}

// The store holds whatever a file or the command line put there; a wrestler index outside the
// roster reads as a missing one, the first wrestler.
TEST(PrefRules, WrestlerIndexOutsideTheRosterReadsAsMissing) {
    // The roster has eleven places, 0 to 10, so 10 is the last index returned as stored and 11 the
    // first that reads as 0.
    const struct {
        std::optional<int> stored;
        int read;
    } cases[] = {{std::nullopt, 0}, {0, 0},  {7, 7},       {10, 10},    {11, 0},
                 {-1, 0},           {99, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
    for (IntKey key : {kPlayerID, kS_Player})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << key.name << " " << c.stored.value_or(-999));
            Preferences p;
            if (c.stored) set(p, key, *c.stored);
            EXPECT_EQ(wrestlerIndex(p, key), c.read);
            // The raw value stays in the store, so a stored 99 is still 99 after being read as
            // wrestler 0.
            EXPECT_EQ(get(p, key), c.stored.value_or(0)) << "reading never rewrites the store";
        }
}

// Counts and balances near the int maximum stop there instead of wrapping negative.
TEST(PrefRules, ValuesNearTheIntMaximumDoNotWrap) {
    {
        // The count matches the level just won but has no room for one more, so the rule reports
        // no change.
        Preferences p;
        set(p, kMode, kModeEasy);
        set(p, kE_LevelNumber, INT_MAX - 1);
        set(p, kE_UnlockLevel, INT_MAX);
        EXPECT_FALSE(unlockLevelAfterWin(p));
        EXPECT_EQ(get(p, kE_UnlockLevel), INT_MAX);
    }
    {
        // Adding one to this index would wrap round to INT_MIN and seem to match the stored count.
        // The comparison has to work without that overflow.
        Preferences p;
        set(p, kMode, kModeMedium);
        set(p, kM_LevelNumber, INT_MAX);
        set(p, kM_UnlockLevel, INT_MIN);
        EXPECT_FALSE(unlockLevelAfterWin(p));
        EXPECT_EQ(get(p, kM_UnlockLevel), INT_MIN);
        set(p, kM_UnlockLevel, INT_MAX - 1);
        set(p, kM_LevelNumber, INT_MAX - 2);
        EXPECT_TRUE(unlockLevelAfterWin(p)) << "the last step below the maximum still counts";
        EXPECT_EQ(get(p, kM_UnlockLevel), INT_MAX);
    }
    // Opening the next mode compares the index with a threshold, and an index at the maximum must
    // pass like any other high level.
    for (int mode : {kModeEasy, kModeMedium}) {
        Preferences p;
        set(p, kMode, mode);
        set(p, *levelNumberKey(mode), INT_MAX);
        EXPECT_EQ(nextAfterWin(p), std::optional<std::string_view>(kModesSelectionScene));
        EXPECT_EQ(get(p, kMode), mode + 1);
    }
    // The last of the three reaches the maximum exactly, the second would pass it by one and the
    // first by 500. The result is the same for each.
    for (int coins : {INT_MAX, INT_MAX - 499, INT_MAX - 500}) {
        Preferences p;
        set(p, kCoin, coins);
        rewardAdvert(p, true);
        EXPECT_EQ(get(p, kCoin), INT_MAX) << coins;
    }
}

TEST(PrefRules, CoinBalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The range has two ends: kMin + 10 - 11 would fall one below the minimum and stops there.
    // Amounts that fit, such as kMax - 1, must come out unchanged by the limit.
    const struct {
        int balance, amount, expected;
    } cases[] = {
        {100, 500, 600},        {kMax - 500, 500, kMax}, {kMax - 499, 500, kMax},
        {kMax, 1, kMax},        {kMax, kMax, kMax},      {kMax, -1, kMax - 1},
        {kMin + 10, -11, kMin}, {kMin, kMin, kMin},      {0, 0, 0},
    };
    for (const auto& c : cases) {
        Engine e;
        auto& prefs = e.module<Preferences>();
        set(prefs, kCoin, c.balance);
        // The new balance is both returned and stored, and the two must agree after the limit is
        // applied.
        EXPECT_EQ(addCoins(prefs, c.amount), c.expected) << c.balance << " + " << c.amount;
        EXPECT_EQ(get(prefs, kCoin), c.expected) << c.balance << " + " << c.amount;
    }
    // The sponsor break's pay goes the same way.
    Engine e;
    auto& prefs = e.module<Preferences>();
    set(prefs, kCoin, kMax - 100);
    rewardAdvert(prefs, true);
    EXPECT_EQ(get(prefs, kCoin), kMax);
}

TEST(PrefKeys, FamiliesAreRangeCheckedAndEveryNameIsDistinct) {
    // The families return an empty result outside their range, 1 to 11 for prices, 1 to 7 for
    // combos and 1 to 3 for modes, so code that dereferences one directly must know its number is
    // inside.
    EXPECT_FALSE(priceKey(0));
    EXPECT_FALSE(priceKey(12));
    EXPECT_EQ(priceKey(11)->name, "P11");
    EXPECT_FALSE(comboKey(0));
    EXPECT_FALSE(comboKey(8));
    EXPECT_EQ(comboKey(7)->name, "combo7");
    EXPECT_FALSE(levelNumberKey(0));
    EXPECT_FALSE(unlockLevelKey(4));

    // The set drops repeats while `n` counts every name added, so two keys with the same text make
    // the two numbers differ.
    std::set<std::string_view> names;
    std::size_t n = 0;
    auto add = [&](std::string_view s) {
        names.insert(s);
        ++n;
    };
    for (IntKey k : {kCoin,           kSettingPrice,     kPlayerID,      kS_Player,       kMode,
                     kPlayers,        kE_LevelNumber,    kM_LevelNumber, kH_LevelNumber,  kEntry,
                     kComboSelection, kE_UnlockLevel,    kM_UnlockLevel, kH_UnlockLevel,  kM_Unlock,
                     kH_Unlock,       kMusicInitialised, kPrivacyPolicy, kGAMEOVER_COUNT, kRateUs,
                     kLevelNumber})
        add(k.name);
    for (StringKey k : {kEnemy1, kEnemy2, kGamePlay, kMusic, kSound}) add(k.name);
    for (int k = 1; k <= 11; ++k) add(priceKey(k)->name);
    for (int k = 1; k <= 7; ++k) add(comboKey(k)->name);
    EXPECT_EQ(names.size(), n);
    // 21 int keys, 5 string keys, 11 prices and 7 combos make 44. A new key has to be added to the
    // lists above by hand, and this total raised with it.
    EXPECT_EQ(n, 44u);
}

/*
 * Each rule reads the store, decides, and writes back at once, holding nothing between calls. The
 * first-value rules treat 0 as unset, so they can run on every visit to a screen. After a win,
 * unlockLevelAfterWin has to come before nextAfterWin: the latter may change Mode, and the unlock
 * would then look at the next mode's keys.
 */
#include "PrefRules.h"

#include <climits>

#include "PrefKeys.h"
#include "SceneFlow.h"

namespace tb::state {
namespace {

// Stored values are whatever a file or the command line put there: sums must not wrap.
int saturatingAdd(int a, int b) {
    // The wider type holds the sum of any two ints, so the clamp compares the true result.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

int wrestlerIndex(const Preferences& p, IntKey k) {
    const int v = get(p, k);
    return v >= 0 && v < kWrestlerCount ? v : 0;
}

bool startupFirstRun(Preferences& p) {
    if (get(p, kPrivacyPolicy) != 0) return false;
    set(p, kPrivacyPolicy, 2);
    return true;
}

void mainMenuFirstValues(Preferences& p) {
    // Only exactly 0 is refilled; a negative balance stays as it is.
    if (get(p, kCoin) == 0) set(p, kCoin, kFreshInstallCoins);
    if (get(p, kMusicInitialised) == 0) {
        set(p, kMusic, std::string(kOn));
        set(p, kSound, std::string(kOn));
        set(p, kMusicInitialised, 1);
    }
}

void characterScreenFirstValues(Preferences& p) {
    // Without this marker a later visit would write the full prices again over the zeros that
    // stand for owned wrestlers.
    if (get(p, kSettingPrice) != 0) return;
    set(p, kSettingPrice, 2);
    for (int k = 1; k <= kWrestlerCount; ++k)
        set(p, *priceKey(k), kPriceTableCoins[static_cast<std::size_t>(k - 1)]);
}

void modeScreenFirstValues(Preferences& p) {
    if (get(p, kMode) == 0) set(p, kMode, kModeEasy);
    if (get(p, kM_Unlock) == 0) set(p, kM_Unlock, kModeLocked);
    if (get(p, kH_Unlock) == 0) set(p, kH_Unlock, kModeLocked);
}

void levelScreenFirstValues(Preferences& p) {
    if (get(p, kMode) == 0) set(p, kMode, kModeEasy);
    const auto unlock = unlockLevelKey(get(p, kMode));
    if (!unlock) return;
    const int n = get(p, *unlock);
    if (n == 0)
        set(p, *unlock, 1);
    else if (n == kLevelsPerMode + 1)
        set(p, *unlock, kLevelsPerMode);
}

bool unlockLevelAfterWin(Preferences& p) {
    const int mode = get(p, kMode);
    const auto level = levelNumberKey(mode);
    const auto unlock = unlockLevelKey(mode);
    if (!level || !unlock) return false;
    const int n = get(p, *unlock);
    // The level is a 0-based index and the count is 1-based, so they match only for the highest
    // open level: index 0 with count 1 opens a second, while replaying index 0 with count 2
    // changes nothing. Winning index 9 with count 10 stores 11, which levelScreenFirstValues
    // brings back to 10.
    if (static_cast<long long>(get(p, *level)) + 1 != n || n == INT_MAX) return false;
    set(p, *unlock, n + 1);
    return true;
}

std::optional<std::string_view> nextAfterWin(Preferences& p) {
    const int mode = get(p, kMode);
    // Indices start at 0, so the fifth level is index 4. Later Easy levels pass too and also
    // switch Mode to Medium.
    if (mode == kModeEasy && get(p, kE_LevelNumber) >= kEasyLevelsToUnlockMedium - 1) {
        set(p, kM_Unlock, kModeUnlocked);
        set(p, kMode, kModeMedium);
        return kModesSelectionScene;
    }
    if (mode == kModeMedium && get(p, kM_LevelNumber) >= kMediumLevelsToUnlockHard - 1) {
        set(p, kH_Unlock, kModeUnlocked);
        set(p, kMode, kModeHard);
        return kModesSelectionScene;
    }
    if (mode >= kModeEasy && mode <= kModeHard) return kLevelSelectionScene;
    return std::nullopt;
}

int addCoins(Preferences& p, int amount) {
    const int balance = saturatingAdd(get(p, kCoin), amount);
    set(p, kCoin, balance);
    return balance;
}

void rewardAdvert(Preferences& p, bool completed) {
    if (completed) addCoins(p, kAdvertRewardCoins);
}

}  // namespace tb::state

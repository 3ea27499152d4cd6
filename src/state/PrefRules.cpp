#include "PrefRules.h"

#include <algorithm>
#include <limits>

#include "PrefKeys.h"
#include "SceneFlow.h"

namespace tb::state {

bool startupFirstRun(Preferences& p) {
    if (get(p, kPrivacyPolicy) != 0) return false;
    set(p, kPrivacyPolicy, 2);
    return true;
}

void mainMenuFirstValues(Preferences& p) {
    if (get(p, kCoin) == 0) set(p, kCoin, kFreshInstallCoins);
    if (get(p, kMusicInitialised) == 0) {
        set(p, kMusic, std::string(kOn));
        set(p, kSound, std::string(kOn));
        set(p, kMusicInitialised, 1);
    }
}

void characterScreenFirstValues(Preferences& p) {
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
    if (get(p, *level) + 1 != n) return false;
    set(p, *unlock, n + 1);
    return true;
}

std::optional<std::string_view> nextAfterWin(Preferences& p) {
    const int mode = get(p, kMode);
    if (mode == kModeEasy && get(p, kE_LevelNumber) + 1 >= kEasyLevelsToUnlockMedium) {
        set(p, kM_Unlock, kModeUnlocked);
        set(p, kMode, kModeMedium);
        return kModesSelectionScene;
    }
    if (mode == kModeMedium && get(p, kM_LevelNumber) + 1 >= kMediumLevelsToUnlockHard) {
        set(p, kH_Unlock, kModeUnlocked);
        set(p, kMode, kModeHard);
        return kModesSelectionScene;
    }
    if (mode >= kModeEasy && mode <= kModeHard) return kLevelSelectionScene;
    return std::nullopt;
}

int addCoins(Preferences& p, int amount) {
    const long long sum = static_cast<long long>(get(p, kCoin)) + amount;
    const int balance = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max()));
    set(p, kCoin, balance);
    return balance;
}

void rewardAdvert(Preferences& p, bool completed) {
    if (completed) addCoins(p, kAdvertRewardCoins);
}

}  // namespace tb::state

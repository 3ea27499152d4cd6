#pragma once
// Every persisted preference key of the game, with its type. The store is the only channel
// between scenes, so these names and types are the game's whole saved format.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Preferences.h"

namespace tb::state {

struct IntKey {
    std::string_view name;
};
struct StringKey {
    std::string_view name;
};

// Coins and wrestlers.
inline constexpr IntKey kCoin{"Coin"};
inline constexpr IntKey kSettingPrice{"SettingPrice"};  // 0 = price table not written, 2 = written
// Match choice.
inline constexpr IntKey kPlayerID{"PlayerID"};  // wrestler index 0..10
inline constexpr IntKey kS_Player{"S_Player"};  // tag partner's wrestler index
inline constexpr IntKey kMode{"Mode"};          // 1 Easy, 2 Medium, 3 Hard, 0 unset
inline constexpr IntKey kPlayers{"Players"};    // 1 one-on-one, 2 tag team
inline constexpr StringKey kEnemy1{"Enemy1"};
inline constexpr StringKey kEnemy2{"Enemy2"};
inline constexpr IntKey kE_LevelNumber{"E_LevelNumber"};  // level index 0..9
inline constexpr IntKey kM_LevelNumber{"M_LevelNumber"};
inline constexpr IntKey kH_LevelNumber{"H_LevelNumber"};
inline constexpr IntKey kEntry{"Entry"};  // 1 dance, 2 car, 3 walk-in
inline constexpr StringKey kGamePlay{"GamePlay"};
inline constexpr IntKey kComboSelection{"ComboSelection"};
// Its values: the combo screen on a match's route, or opened from the main menu.
inline constexpr int kComboScreenInMatch = 1;
inline constexpr int kComboScreenFromMainMenu = 2;
// Progress.
inline constexpr IntKey kE_UnlockLevel{"E_UnlockLevel"};  // unlocked level count, 1..10
inline constexpr IntKey kM_UnlockLevel{"M_UnlockLevel"};
inline constexpr IntKey kH_UnlockLevel{"H_UnlockLevel"};
inline constexpr IntKey kM_Unlock{"M_Unlock"};  // 5 locked, 1 unlocked, 0 unset
inline constexpr IntKey kH_Unlock{"H_Unlock"};
// Settings and first-run markers. `music` and `Music` are different keys.
inline constexpr StringKey kMusic{"Music"};
inline constexpr StringKey kSound{"Sound"};
inline constexpr IntKey kMusicInitialised{"music"};       // 1 once Music and Sound were set
inline constexpr IntKey kPrivacyPolicy{"PrivacyPolicy"};  // 2 once the notice was shown
// The picture's cost: 1 low, 2 medium, 3 high; 0 until the first run has timed its frames.
inline constexpr IntKey kQuality{"Quality"};
// Prompts and other.
inline constexpr IntKey kGAMEOVER_COUNT{"GAMEOVER_COUNT"};
inline constexpr IntKey kRateUs{"RateUs"};
inline constexpr IntKey kLevelNumber{"levelNumber"};

// Values with a meaning.
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kNoEnemy = "No_Enemy";
inline constexpr std::string_view kGamePlayLevel = "Level";
inline constexpr std::string_view kGamePlaySinglePlayer = "SinglePlayer";
inline constexpr std::string_view kGamePlayRestart = "Restart";
inline constexpr int kModeEasy = 1;
inline constexpr int kModeMedium = 2;
inline constexpr int kModeHard = 3;
inline constexpr int kModeLocked = 5;
inline constexpr int kModeUnlocked = 1;
inline constexpr int kWrestlerCount = 11;
inline constexpr int kComboCount = 7;
inline constexpr int kLevelsPerMode = 10;

// P1..P11: the price of wrestler k (1-based character counter); 0 = owned.
inline constexpr std::array<std::string_view, kWrestlerCount> kPriceKeyNames{
    "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"};
inline constexpr std::optional<IntKey> priceKey(int k) {
    if (k < 1 || k > kWrestlerCount) return std::nullopt;
    return IntKey{kPriceKeyNames[static_cast<std::size_t>(k - 1)]};
}
// combo1..combo7: the selection text of combo k.
inline constexpr std::array<std::string_view, kComboCount> kComboKeyNames{
    "combo1", "combo2", "combo3", "combo4", "combo5", "combo6", "combo7"};
inline constexpr std::optional<StringKey> comboKey(int k) {
    if (k < 1 || k > kComboCount) return std::nullopt;
    return StringKey{kComboKeyNames[static_cast<std::size_t>(k - 1)]};
}
// The per-mode keys; nothing for a mode outside 1..3.
inline constexpr std::optional<IntKey> levelNumberKey(int mode) {
    switch (mode) {
        case kModeEasy:
            return kE_LevelNumber;
        case kModeMedium:
            return kM_LevelNumber;
        case kModeHard:
            return kH_LevelNumber;
        default:
            return std::nullopt;
    }
}
inline constexpr std::optional<IntKey> unlockLevelKey(int mode) {
    switch (mode) {
        case kModeEasy:
            return kE_UnlockLevel;
        case kModeMedium:
            return kM_UnlockLevel;
        case kModeHard:
            return kH_UnlockLevel;
        default:
            return std::nullopt;
    }
}

// Price of wrestler k (1..11) in coins, as the price initialisation writes it.
inline constexpr std::array<int, kWrestlerCount> kPriceTableCoins{
    0, 800, 1200, 1400, 2000, 2400, 2800, 3200, 3600, 4000, 4500};

// Typed access.
inline int get(const Preferences& p, IntKey k) {
    return p.GetInt(k.name);
}
inline int get(const Preferences& p, IntKey k, int def) {
    return p.GetInt(k.name, def);
}
inline std::string get(const Preferences& p, StringKey k) {
    return p.GetString(k.name);
}
inline void set(Preferences& p, IntKey k, int v) {
    p.SetInt(k.name, v);
}
inline void set(Preferences& p, StringKey k, std::string v) {
    p.SetString(k.name, std::move(v));
}
// Only the exact text "On" means on; empty or anything else is off.
inline bool isOn(const Preferences& p, StringKey k) {
    return p.GetString(k.name) == kOn;
}

}  // namespace tb::state

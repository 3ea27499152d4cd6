#pragma once
// The rules that give keys their first values and move progress on. Each screen calls its
// rule when it starts; they act only on the values the game knows and skip any other.
#include <optional>
#include <string_view>

#include "PrefKeys.h"
#include "platform/store/Preferences.h"

namespace tb::state {

inline constexpr int kFreshInstallCoins = 500;  // also the refill of an empty balance
inline constexpr int kAdvertRewardCoins = 500;
inline constexpr int kEasyLevelsToUnlockMedium = 5;
inline constexpr int kMediumLevelsToUnlockHard = 6;

// A wrestler index from the store (`PlayerID`, `S_Player`). One outside 0..10 names nobody and
// reads as the missing key does, 0 (the first wrestler): it is never used as an index.
int wrestlerIndex(const Preferences& p, IntKey k);

// Start-up scene: true when the privacy notice must show (first run); marks it shown at once,
// before the player agrees.
bool startupFirstRun(Preferences& p);
// Main menu: an empty balance becomes 500; Music and Sound are set On once (`music` marker).
void mainMenuFirstValues(Preferences& p);
// Character screen: the price table, once.
void characterScreenFirstValues(Preferences& p);
// Mode screen: Mode 0 → Easy; an unset Medium or Hard lock → locked.
void modeScreenFirstValues(Preferences& p);
// Level screen (start and every refresh): Mode 0 → Easy; the current mode's unlock count
// 0 → 1 and 11 → 10.
void levelScreenFirstValues(Preferences& p);
// After a won fight: the current mode's unlock count grows when its highest level was won
// (it stops at the int maximum rather than wrap). True when it grew.
bool unlockLevelAfterWin(Preferences& p);
// Next on the win panel: unlocks the next mode from the fifth Easy or sixth Medium level and
// returns the scene to load; nothing for a Mode outside 1..3.
std::optional<std::string_view> nextAfterWin(Preferences& p);
// Adds `amount` (either sign) to the coin balance, held at the int range's ends instead of
// wrapping round; returns the new balance.
int addCoins(Preferences& p, int amount);
// A completed sponsor break pays; anything else pays nothing.
void rewardAdvert(Preferences& p, bool completed);

}  // namespace tb::state

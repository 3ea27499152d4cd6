/*
 * Lets the player pick a difficulty and carries it to the next screen through the store. Start
 * reads the saved mode for the highlight, and showLocks, run there and again every frame, sets the
 * lock icons from the unlock keys. Medium and Hard then consult those icons instead of the keys,
 * so a press is judged by what the screen shows.
 */
#include "ModeSelection.h"

#include "MenuAudio.h"
#include "RewardedCoins.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

void ModeSelection::Start() {
    Preferences& prefs = engine().module<Preferences>();
    // Written once a visit: an advert taken here shows on the next visit.
    if (coin) coin->text = " " + std::to_string(state::get(prefs, state::kCoin));
    engine().setTimeScale(1.0f);
    state::modeScreenFirstValues(prefs);
    applyMenuAudio(prefs, music, sound);
    const int mode = state::get(prefs, state::kMode);
    // Modes count from 1 and entries from 0: mode 2 lights entry 1, and a mode outside 1 to 3
    // lights none.
    for (std::size_t i = 0; i < selector.size(); ++i)
        if (selector[i]) selector[i]->SetActive(static_cast<int>(i) + 1 == mode);
    // Comes after modeScreenFirstValues, so the icons take in any unlock values it wrote.
    showLocks();
}

void ModeSelection::Update() {
    showLocks();
}

void ModeSelection::showLocks() {
    const Preferences& prefs = engine().module<Preferences>();
    if (m_Lock) m_Lock->SetActive(state::get(prefs, state::kM_Unlock) == state::kModeLocked);
    if (h_Lock) h_Lock->SetActive(state::get(prefs, state::kH_Unlock) == state::kModeLocked);
}

void ModeSelection::choose(int mode) {
    // Stored before the load, because Levels::Start reads the mode to choose its panel.
    state::set(engine().module<Preferences>(), state::kMode, mode);
    NexT();
}

void ModeSelection::Easy() {
    choose(state::kModeEasy);
}

// A mode counts as locked while its lock icon is up, whatever the key holds.
void ModeSelection::Medium() {
    if (m_Lock && m_Lock->activeSelf()) return;
    choose(state::kModeMedium);
}

void ModeSelection::Hard() {
    if (h_Lock && h_Lock->activeSelf()) return;
    choose(state::kModeHard);
}

void ModeSelection::NexT() {
    engine().loadScene(state::kLevelSelectionScene);
}

void ModeSelection::Back() {
    engine().loadScene(state::kCharacterSelectionScene);
}

void ModeSelection::GetCoins() {
    Ref<ModeSelection> self = refAs<ModeSelection>();
    showRewardedAdvert(
        engine(), [self] { return static_cast<bool>(self); },
        [self](bool complete) {
            if (ModeSelection* m = self.get()) m->CompleteMethod(complete);
        });
}

void ModeSelection::CompleteMethod(bool complete) {
    state::rewardAdvert(engine().module<Preferences>(), complete);
}

}  // namespace tb

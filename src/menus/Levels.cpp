/*
 * Drives the level screen from the preference store, which holds the mode, the unlock counts and
 * the chosen match. Start repairs the stored mode and level index, then shows one panel and calls
 * UpdateUI; switchMode repeats those last two steps. UpdateUI takes lock icons off, and
 * SelectedLevel later reads the same icons to decide whether a level may be picked. Play picks a
 * first match if none is stored, then moves on.
 */
#include "Levels.h"

#include <algorithm>
#include <string>

#include "RewardedCoins.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

namespace {
constexpr int kLevels = 10;
constexpr int kPartners = 11;  // "E1".."E11" name a partner

// Null for a missing parent or a short child list, so the helpers below can be chained without
// checks of their own.
Entity* childAt(const Entity* e, std::size_t i) {
    return e && i < e->children().size() ? e->children()[i] : nullptr;
}
Entity* lockOf(const Entity* b) {
    return childAt(b, 1);
}
Entity* highlightOf(const Entity* b) {
    return childAt(b, 3);
}
std::string spriteOf(const Entity* e) {
    const UiImage* im = e ? e->get<UiImage>() : nullptr;
    return im ? im->sprite : std::string();
}

bool validMode(int mode) {
    return mode >= state::kModeEasy && mode <= state::kModeHard;
}
}  // namespace

const std::vector<Entity*>& Levels::buttonsOf(int mode) const {
    // The function returns a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<Entity*> none;
    switch (mode) {
        case state::kModeEasy:
            return levels_E;
        case state::kModeMedium:
            return levels_M;
        case state::kModeHard:
            return levels_H;
        default:
            return none;
    }
}

bool Levels::modeOpen(int mode) const {
    const Preferences& prefs = engine().module<Preferences>();
    switch (mode) {
        case state::kModeEasy:
            return true;
        case state::kModeMedium:
        case state::kModeHard: {
            const int lock =
                state::get(prefs, mode == state::kModeMedium ? state::kM_Unlock : state::kH_Unlock);
            return lock != state::kModeLocked && lock != 0;
        }
        default:
            return false;
    }
}

void Levels::Start() {
    Preferences& prefs = engine().module<Preferences>();
    if (coin) coin->text = " " + std::to_string(state::get(prefs, state::kCoin));
    // A mode the store should never hold starts the screen on Easy, so it always offers levels.
    if (const int mode = state::get(prefs, state::kMode); mode != 0 && !validMode(mode))
        state::set(prefs, state::kMode, state::kModeEasy);
    engine().setTimeScale(1.0f);
    // A shut mode's control stays in view, with its lock, but takes no press.
    for (int m = state::kModeEasy; m <= state::kModeHard; ++m)
        if (Entity* c = modeControls[static_cast<std::size_t>(m - 1)])
            if (UiButton* b = c->get<UiButton>()) b->interactable = modeOpen(m);
    state::levelScreenFirstValues(prefs);
    // Read again here, so the panels follow whatever the steps above stored; a mode of 0 passed
    // the earlier check unchanged.
    const int mode = state::get(prefs, state::kMode);
    // A stored level index beyond the mode's ten is held to them.
    if (const auto key = state::levelNumberKey(mode)) {
        const int i = state::get(prefs, *key);
        // Indexes count from 0: a stored 12 becomes 9, and -1 becomes 0.
        if (i < 0 || i >= kLevels) state::set(prefs, *key, std::clamp(i, 0, kLevels - 1));
    }
    showPanels(mode);
    UpdateUI();
}

void Levels::showPanels(int mode) {
    const std::array<Entity*, 3> panels{Easy, Medium, Hard};
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) + 1 == mode);
}

void Levels::UpdateUI() {
    Preferences& prefs = engine().module<Preferences>();
    state::levelScreenFirstValues(prefs);
    const int mode = state::get(prefs, state::kMode);
    const auto unlockKey = state::unlockLevelKey(mode);
    if (!unlockKey) return;
    const std::vector<Entity*>& buttons = buttonsOf(mode);
    // The count is held to the buttons there are: with ten buttons, 3 frees indexes 0 to 2, and 15
    // frees all ten without reading past the end.
    const int open = std::clamp(state::get(prefs, *unlockKey), 0, static_cast<int>(buttons.size()));
    // Locks are only ever taken off here; the ones beyond stay as the buttons were built.
    for (int i = 0; i < open; ++i)
        if (Entity* lock = lockOf(buttons[static_cast<std::size_t>(i)])) lock->SetActive(false);
    // No level is highlighted after a refresh, even if one is stored; the highlight returns with
    // the next successful SelectedLevel.
    for (Entity* b : buttons)
        if (Entity* h = highlightOf(b)) h->SetActive(false);
}

// Takes a level number counted from 1 and stores it counted from 0, so level 4 is kept as 3. Each
// refusal returns before the first write, which leaves the previously stored match whole.
void Levels::SelectedLevel(int levelNumber) {
    Preferences& prefs = engine().module<Preferences>();
    const int mode = state::get(prefs, state::kMode);
    const std::vector<Entity*>& buttons = buttonsOf(mode);
    const auto levelKey = state::levelNumberKey(mode);
    const int i = levelNumber - 1;
    if (!levelKey || i < 0 || i >= static_cast<int>(buttons.size())) return;
    Entity* b = buttons[static_cast<std::size_t>(i)];
    if (!b) return;
    // The icon decides here, not the unlock count, so UpdateUI must have run for this mode first.
    // A button without a lock child counts as open.
    if (const Entity* lock = lockOf(b); lock && lock->activeSelf()) return;
    const Entity* opponent = childAt(b, 2);
    state::set(prefs, state::kEnemy1, spriteOf(opponent));
    const std::string partner = spriteOf(childAt(opponent, 0));
    bool tagTeam = false;
    // Only an exact "E1" to "E11" makes a tag team: "E7" stores two players, while "E12" or a
    // missing portrait stores kNoEnemy and one player.
    for (int k = 1; k <= kPartners && !tagTeam; ++k) tagTeam = partner == "E" + std::to_string(k);
    state::set(prefs, state::kEnemy2, tagTeam ? partner : std::string(state::kNoEnemy));
    state::set(prefs, state::kPlayers, tagTeam ? 2 : 1);
    state::set(prefs, *levelKey, i);
    state::set(prefs, state::kGamePlay, std::string(state::kGamePlayLevel));
    for (Entity* other : buttons)
        if (Entity* h = highlightOf(other)) h->SetActive(false);
    if (Entity* h = highlightOf(b)) h->SetActive(true);
}

void Levels::Play() {
    Preferences& prefs = engine().module<Preferences>();
    // With no level ever chosen there is no opponent to meet: the mode's first level stands in.
    if (state::get(prefs, state::kEnemy1).empty()) SelectedLevel(1);
    // Must come after SelectedLevel, which writes kGamePlayLevel under this same key.
    state::set(prefs, state::kGamePlay, std::string(state::kGamePlaySinglePlayer));
    engine().loadScene(state::kLetsFightScene);
}

void Levels::Back() {
    engine().loadScene(state::kModesSelectionScene);
}

void Levels::switchMode(int mode) {
    // A shut mode's control is not offered; a call that still comes is refused.
    if (!modeOpen(mode)) return;
    // Stored before the refresh, because UpdateUI takes the mode from the store and not from an
    // argument.
    state::set(engine().module<Preferences>(), state::kMode, mode);
    showPanels(mode);
    UpdateUI();
}

void Levels::EasyMode() {
    switchMode(state::kModeEasy);
}

void Levels::MediumMode() {
    switchMode(state::kModeMedium);
}

void Levels::HardMode() {
    switchMode(state::kModeHard);
}

void Levels::GetCoins() {
    // The advert may report after this screen is gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    Ref<Levels> self = refAs<Levels>();
    showRewardedAdvert(
        engine(), [self] { return static_cast<bool>(self); },
        [self](bool complete) {
            if (Levels* l = self.get()) l->CompleteMethod(complete);
        });
}

void Levels::CompleteMethod(bool complete) {
    state::rewardAdvert(engine().module<Preferences>(), complete);
}

}  // namespace tb

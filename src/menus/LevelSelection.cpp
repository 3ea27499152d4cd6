#include "LevelSelection.h"

#include <optional>

#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/User_Stats.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
bool shown(const Entity* e) {
    return e && e->activeInHierarchy();
}

// A wrestler index the portrait list does not cover leaves the portrait as the content set it.
void setPlayerPortrait(UiImage* image, const std::vector<std::string>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size()))
        image->sprite = sprites[static_cast<std::size_t>(index)];
}

const char* levelStartEvent(int mode) {
    switch (mode) {
        case state::kModeEasy:
            return "E_LevelStart";
        case state::kModeMedium:
            return "M_LevelStart";
        case state::kModeHard:
            return "H_LevelStart";
        default:
            return nullptr;
    }
}
}  // namespace

Ref<LevelSelection> LevelSelection::levelSelection_Instance;

void LevelSelection::OnEnable() {
    if (!levelSelection_Instance) levelSelection_Instance = refAs<LevelSelection>();
    show(mobileController, true);
    show(mobileControllerDummy, false);
    engine().setTimeScale(1.0f);

    const Preferences& prefs = engine().module<Preferences>();
    setPlayerPortrait(p1, playerImages, state::get(prefs, state::kPlayerID));
    const std::string enemy1 = state::get(prefs, state::kEnemy1);
    if (state::get(prefs, state::kPlayers) == 1) {
        for (const std::string& sprite : enemyImages)
            if (E1 && sprite == enemy1) E1->sprite = sprite;
        // One-on-one: the partner portraits are not drawn at all.
        if (p2) p2->setEnabled(false);
        if (E2) E2->setEnabled(false);
    } else {
        setPlayerPortrait(p2, playerImages, state::get(prefs, state::kS_Player));
        const std::string enemy2 = state::get(prefs, state::kEnemy2);
        for (const std::string& sprite : enemyImages) {
            if (E1 && sprite == enemy1) E1->sprite = sprite;
            if (E2 && sprite == enemy2) E2->sprite = sprite;
        }
    }
}

void LevelSelection::Start() {
    for (Entity* e : levels) show(e, false);
    Preferences& prefs = engine().module<Preferences>();
    state::set(prefs, state::kLevelNumber, 0);
    const int variant = state::get(prefs, state::kLevelNumber);
    if (variant >= 0 && variant < static_cast<int>(levels.size()))
        show(levels[static_cast<std::size_t>(variant)], true);
    enemyIsCalled_ = false;

    const int mode = state::get(prefs, state::kMode);
    const char* event = levelStartEvent(mode);
    const std::optional<state::IntKey> levelKey = state::levelNumberKey(mode);
    if (event && levelKey)
        engine().module<Analytics>().CustomEvent(event, "GamePlay", state::get(prefs, *levelKey));
}

void LevelSelection::Update() {
    if (fade && fade->activeSelf()) fade->SetActive(false);

    // Portraits take taps (the tag-in bound in the scene) only while both sides fight freely
    // in a tag-team match.
    bool tapsAccepted = false;
    if (const LevelManager* lm = LevelManager::level_Manager.get()) {
        tapsAccepted = state::get(engine().module<Preferences>(), state::kPlayers) == 2 &&
                       shown(lm->playerBody()) && shown(lm->enemyBody()) &&
                       !shown(lm->playerComboBody()) && !shown(lm->enemyComboBody());
    }
    for (UiImage* portrait : {p1, p2, E1, E2})
        if (portrait) portrait->raycastTarget = tapsAccepted;

    // The opponent calls its partner in once, when its fighter's health has fallen to 50. A
    // call the fight cannot take at that moment (a move about to start holds the bodies) waits
    // for the next frame rather than being lost.
    const LevelManager* lm = LevelManager::level_Manager.get();
    const Entity* opponent = lm ? lm->enemyBody() : nullptr;
    const User_Stats* stats = opponent ? opponent->get<User_Stats>() : nullptr;
    ComboManager* cm = ComboManager::cm_Instance.get();
    if (tapsAccepted && !enemyIsCalled_ && stats && stats->Health <= kOpponentTagHealth && cm &&
        cm->tagRequestAllowed("Enemy")) {
        enemyIsCalled_ = true;
        cm->SecondEnemyCall();
    }
}

}  // namespace tb

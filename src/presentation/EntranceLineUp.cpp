/*
 * Small stateless helpers that pick, show and place the entrance models, plus one reader that
 * turns stored preferences into a Sides value. Null models, null markers and bad indices are
 * tolerated, so callers can chain the steps.
 */
#include "EntranceLineUp.h"

#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::entrance {

void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}

void hideAll(const std::vector<Entity*>& list) {
    for (Entity* e : list) show(e, false);
}

Entity* at(const std::vector<Entity*>& list, int index) {
    // For a list of four, 0 to 3 are valid; -1 and 4 give null. A valid slot may itself hold null.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

void placeOn(Entity* model, const Entity* marker, bool withRotation) {
    if (!model || !marker) return;
    model->transform().setPosition(marker->transform().position());
    if (withRotation) model->transform().setRotation(marker->transform().rotation());
}

Sides readSides(const Preferences& prefs) {
    Sides s;
    // An index outside the roster reads as the first wrestler, as every screen reads it.
    s.player = state::wrestlerIndex(prefs, state::kPlayerID);
    s.partner = state::wrestlerIndex(prefs, state::kS_Player);
    // Any stored value other than 1 counts as a tag match.
    s.tagTeam = state::get(prefs, state::kPlayers) != 1;
    s.enemy1 = state::get(prefs, state::kEnemy1);
    s.enemy2 = state::get(prefs, state::kEnemy2);
    return s;
}

}  // namespace tb::entrance

#include "Fight.h"

#include <array>
#include <string>

#include "menus/MenuAudio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

namespace {
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
// Opponents take the marker's rotation first, the player's side its position first; the end
// pose is the marker's either way.
void placeOn(Entity* model, const Entity* marker) {
    if (!model || !marker) return;
    model->transform().setPosition(marker->transform().position());
    model->transform().setRotation(marker->transform().rotation());
}
Entity* at(const std::vector<Entity*>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

void Fight::Start() {
    Preferences& prefs = engine().module<Preferences>();
    state::set(prefs, state::kEntry, kDanceEntry);
    show(camera, true);
    show(letFightUI, false);
    show(cutSelection, true);
    show(letsFightChar, false);
    show(letsFightObj, true);
    show(allCutSceneManager, false);
    show(playerDance, true);
    show(playerDanceUI, true);
    show(player_Dance, true);
    show(carDance, false);
    show(carDanceUI, false);
    show(car_Dance, true);
    show(victoryDance, false);
    show(victoryDanceUI, false);
    show(victory_Dance, true);
    applyMenuAudio(prefs, music, sound);
    drawPartner();
    placeModels();
}

// Drawn for every match type, so a one-on-one still stores a partner. With fewer than two
// player models there is nobody to draw who is not the player, and the draw would never end.
void Fight::drawPartner() {
    const int count = static_cast<int>(Player.size());
    if (count < 2) return;
    Preferences& prefs = engine().module<Preferences>();
    // The wrestler the screen shows for the player: a stored index outside the roster shows
    // the first.
    const int player = state::wrestlerIndex(prefs, state::kPlayerID);
    int drawn = player;
    while (drawn == player) drawn = engine().random().rangeInclusive(0, count - 1);
    rand = drawn;
    state::set(prefs, state::kS_Player, drawn);
}

void Fight::placeModels() {
    const Preferences& prefs = engine().module<Preferences>();
    const int players = state::get(prefs, state::kPlayers);
    if (players != 1 && players != 2) return;
    const std::string enemy1 = state::get(prefs, state::kEnemy1);
    const std::string enemy2 = state::get(prefs, state::kEnemy2);
    for (Entity* e : Enemy) {
        if (!e) continue;
        e->SetActive(false);
        if (e->name() == enemy1) {
            placeOn(e, EP2);
            e->SetActive(true);
        }
        if (players == 2 && e->name() == enemy2) {
            placeOn(e, EP1);
            e->SetActive(true);
        }
    }
    for (Entity* p : Player) show(p, false);
    // A stored index that names no model reads as the first wrestler, as the character screen
    // reads it.
    if (Entity* own = at(Player, state::wrestlerIndex(prefs, state::kPlayerID))) {
        placeOn(own, PP2);
        own->SetActive(true);
    }
    if (players == 2)
        if (Entity* partner = at(Player, rand)) {
            placeOn(partner, PP1);
            partner->SetActive(true);
        }
}

void Fight::choose(int entry) {
    show(playerDance, entry == kDanceEntry);
    show(playerDanceUI, entry == kDanceEntry);
    show(carDance, entry == kCarEntry);
    show(carDanceUI, entry == kCarEntry);
    show(victoryDance, entry == kWalkInEntry);
    show(victoryDanceUI, entry == kWalkInEntry);
    state::set(engine().module<Preferences>(), state::kEntry, entry);
}

void Fight::CutSceneManager_Dance() {
    choose(kDanceEntry);
}

void Fight::CutSceneManager_CarDance() {
    choose(kCarEntry);
}

void Fight::CutSceneManager_Victory() {
    choose(kWalkInEntry);
}

void Fight::hideChoice() {
    for (Entity* e :
         std::array{playerDance, carDance, victoryDance, playerDanceUI, carDanceUI, victoryDanceUI})
        show(e, false);
}

void Fight::DoneFight() {
    show(camera, true);
    hideChoice();
    show(letsFightObj, false);
    show(cutSelection, false);
    show(player_Dance, false);
    show(car_Dance, false);
    show(victory_Dance, false);
    show(letFightUI, true);
    show(letsFightChar, true);
}

void Fight::LetsFight() {
    hideChoice();
    show(camera, false);
    show(letFightUI, false);
    show(letsFightChar, false);
    show(cutSelection, false);
    show(player_Dance, false);
    show(car_Dance, false);
    show(victory_Dance, false);
    show(allCutSceneManager, true);
}

void Fight::Back() {
    engine().loadScene(state::kLevelSelectionScene);
}

}  // namespace tb

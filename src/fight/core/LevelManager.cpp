/*
 * Turns the stored match choice into list indices, then switches the listed entities off and the
 * chosen ones back on. The accessors in the header apply the same indices to the free and combo
 * lists, so one number must mean the same wrestler in each list of a side.
 */
#include "LevelManager.h"

#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb {

Ref<LevelManager> LevelManager::level_Manager;

void LevelManager::OnEnable() {
    if (!level_Manager) level_Manager = refAs<LevelManager>();
}

// An index the content does not cover is refused rather than read past the array.
void LevelManager::setActive(const std::vector<Entity*>& list, int index, bool on) {
    if (Entity* e = at(list, index)) e->SetActive(on);
}

void LevelManager::Start() {
    const Preferences& prefs = engine().module<Preferences>();
    const int match = state::get(prefs, state::kPlayers);
    const std::string enemy1 = state::get(prefs, state::kEnemy1);
    if (match == 1) {
        playerRand = state::wrestlerIndex(prefs, state::kPlayerID);
        // A name that is not found leaves the index as it was, 0 by default; among duplicate names
        // the last wins.
        for (std::size_t i = 0; i < enemySelector.size(); ++i)
            if (enemySelector[i] && enemySelector[i]->name() == enemy1)
                enemyRand_1 = static_cast<int>(i);
    } else if (match == 2) {
        const std::string enemy2 = state::get(prefs, state::kEnemy2);
        playerRand = state::wrestlerIndex(prefs, state::kPlayerID);
        s_playerRand = state::wrestlerIndex(prefs, state::kS_Player);
        // The place found in s_Enemy also indexes enemy, comboEnemy and enemySelector, so these
        // lists must share one order.
        for (std::size_t i = 0; i < s_Enemy.size(); ++i) {
            if (!s_Enemy[i]) continue;
            if (s_Enemy[i]->name() == enemy1) enemyRand_1 = static_cast<int>(i);
            if (s_Enemy[i]->name() == enemy2) s_enemyRand = static_cast<int>(i);
        }
    }

    for (std::size_t i = 0; i < playerSelector.size(); ++i) {
        const int k = static_cast<int>(i);
        setActive(playerSelector, k, false);
        // Combo bodies are not turned back on below: the fight starts on the free bodies, and
        // paired moves swap these in later.
        setActive(comboPlayers, k, false);
        setActive(players, k, false);
    }
    for (std::size_t i = 0; i < enemySelector.size(); ++i) {
        const int k = static_cast<int>(i);
        setActive(enemy, k, false);
        setActive(comboEnemy, k, false);
        setActive(enemySelector, k, false);
    }
    setActive(players, playerRand, true);
    setActive(playerSelector, playerRand, true);
    setActive(enemy, enemyRand_1, true);
    setActive(enemySelector, enemyRand_1, true);
    if (isTwoEnemy) {
        setActive(enemy, enemyRand_2, true);
        setActive(enemySelector, enemyRand_2, true);
    }
    for (Entity* e : s_Enemy)
        if (e) e->SetActive(false);
    for (Entity* e : s_Player)
        if (e) e->SetActive(false);
    if (match == 2) {
        setActive(s_Enemy, s_enemyRand, true);
        setActive(s_Player, s_playerRand, true);
    }
}

}  // namespace tb

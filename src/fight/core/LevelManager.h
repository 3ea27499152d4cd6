#pragma once
// The match roster: which wrestler of each side is in the ring, which partner waits outside.
// Every wrestler is present in the fight scene in advance as up to four entities; set-up
// activates the chosen ones once and deactivates all others.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class LevelManager : public Component {
  public:
    std::vector<Entity*> playerSelector;
    std::vector<Entity*> players;
    std::vector<Entity*> comboPlayers;
    std::vector<Entity*> enemySelector;
    std::vector<Entity*> enemy;
    std::vector<Entity*> comboEnemy;
    std::vector<Entity*> s_Player;
    std::vector<Entity*> s_Enemy;
    bool isTwoEnemy = false;

    static Ref<LevelManager> level_Manager;

    int playerRand = 0;
    int enemyRand_1 = 0;
    int enemyRand_2 = 0;
    int s_playerRand = 0;
    int s_enemyRand = 0;

    void OnEnable() override;
    void Start() override;

    // The active bodies of each side, read afresh at every use: a tag rewrites the indices.
    // Null when the content does not cover the index.
    Entity* playerBody() const { return at(players, playerRand); }
    Entity* enemyBody() const { return at(enemy, enemyRand_1); }
    Entity* playerComboBody() const { return at(comboPlayers, playerRand); }
    Entity* enemyComboBody() const { return at(comboEnemy, enemyRand_1); }

    static Entity* at(const std::vector<Entity*>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<std::size_t>(index)]
                   : nullptr;
    }

  private:
    static void setActive(const std::vector<Entity*>& list, int index, bool on);
};

}  // namespace tb

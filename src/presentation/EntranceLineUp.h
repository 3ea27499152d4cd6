#pragma once
// The line-up steps the entrance cut-scenes share: models found by wrestler index or by the
// opponent identifier, placed on marker entities, shown and hidden as a side.
#include <string>
#include <vector>

namespace tb {

class Entity;
class Preferences;

namespace entrance {

void show(Entity* e, bool on);
void hideAll(const std::vector<Entity*>& list);
// Entry `index`, or null outside the list.
Entity* at(const std::vector<Entity*>& list, int index);
// Copies the marker's world position, and its world rotation when asked.
void placeOn(Entity* model, const Entity* marker, bool withRotation = true);

// What the store says about the match, read once per step.
struct Sides {
    int player = 0;   // PlayerID
    int partner = 0;  // S_Player
    bool tagTeam = false;
    std::string enemy1, enemy2;
};
Sides readSides(const Preferences& prefs);

}  // namespace entrance
}  // namespace tb

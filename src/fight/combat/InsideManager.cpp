/*
 * Turns trigger entry and exit into the two inside flags on ComboManager, choosing the flag by the
 * tag of the entity.
 */
#include "InsideManager.h"

#include "fight/core/ComboManager.h"

namespace tb {

namespace {
// Entities with other tags change nothing, and without a ComboManager the event is dropped.
void mark(const Entity& other, bool inside) {
    ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return;
    if (other.compareTag("Player"))
        cm->isPlayerInside = inside;
    else if (other.compareTag("Enemy"))
        cm->isEnemyInside = inside;
}
}  // namespace

void InsideManager::OnTriggerEnter(Entity& other) {
    mark(other, true);
}
void InsideManager::OnTriggerExit(Entity& other) {
    mark(other, false);
}

}  // namespace tb

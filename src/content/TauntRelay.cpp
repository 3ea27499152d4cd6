/*
 * Clears a finished taunt on this body's own animator and passes the other clip events to the
 * global combo controller; with no animator or controller the event is dropped.
 */
#include "TauntRelay.h"

#include "fight/core/ComboManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"

namespace tb::content {

void TauntRelay::TauntDone() {
    if (Animator* a = entity().get<Animator>()) {
        a->SetInteger("PlayerTaunt", 0);
        a->SetInteger("EnemyTaunt", 0);
    }
}

void TauntRelay::EnemyTaunt() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->EnemyTaunt();
}

void TauntRelay::PlayerTauntDelay() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->PlayerTauntDelay();
}

}  // namespace tb::content

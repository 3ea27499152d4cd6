/*
 * Lets a clip's end event finish the attack through ComboManager.
 */
#include "ChairTarget.h"

#include "fight/core/ComboManager.h"

namespace tb {

void ChairTarget::AnimationComplete() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->OnAttackComplete();
}

}  // namespace tb

/*
 * Hands the clip event's seconds to the shared combo controller, or drops them when there is none.
 */
#include "ComboRelay.h"

#include "fight/core/ComboManager.h"

namespace tb::content {

void ComboRelay::PlayerComboButtonNonIteractive(float t) {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->PlayerComboButtonNonIteractive(t);
}

}  // namespace tb::content

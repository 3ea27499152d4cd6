/*
 * Mirrors the lock icon's own active flag onto the card's look and hint; a missing icon counts as
 * unlocked.
 */
#include "content/ui/LockedCardLook.h"

#include "content/ui/ButtonLook.h"
#include "platform/scene/Entity.h"

namespace tb::content::ui {

void LockedCardLook::LateUpdate() {
    const bool locked = lockIcon && lockIcon->activeSelf();
    if (look) look->locked = locked;
    if (whileLocked && whileLocked->activeSelf() != locked) whileLocked->SetActive(locked);
}

}  // namespace tb::content::ui

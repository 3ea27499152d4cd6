/*
 * Compares the stored string with state::kOn on each late update and shows the matching button;
 * any other value counts as off.
 */
#include "content/ui/SwitchLook.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb::content::ui {

void SwitchLook::LateUpdate() {
    const bool on = engine().module<Preferences>().GetString(key) == state::kOn;
    if (whenOn && whenOn->activeSelf() != on) whenOn->SetActive(on);
    if (whenOff && whenOff->activeSelf() == on) whenOff->SetActive(!on);
}

}  // namespace tb::content::ui

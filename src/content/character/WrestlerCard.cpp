/*
 * Each frame, after the Updates, copies the stored prices and the current selection into the
 * button locks and the name label.
 */
#include "content/character/WrestlerCard.h"

#include "content/roster/Roster.h"
#include "content/ui/ButtonLook.h"
#include "menus/CharacterSelection.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"

namespace tb::content {

void WrestlerCard::LateUpdate() {
    const Preferences& prefs = engine().module<Preferences>();
    // Button 0 reads the price key of wrestler 1; any price other than zero locks it.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i])
            buttons[i]->locked = state::get(prefs, *state::priceKey(static_cast<int>(i) + 1)) != 0;
    if (!selection || !name) return;
    const Wrestler* w = wrestlerAt(selection->Counter - 1);
    // A counter outside the roster shows an empty name.
    const std::string shown = w ? w->displayName : std::string();
    if (name->text != shown) name->text = shown;
}

}  // namespace tb::content

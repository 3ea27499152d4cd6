/*
 * Rewrites the label when the partner's stored index changes, so a partner drawn after the screen
 * was built still appears.
 */
#include "content/versus/PartnerName.h"

#include "content/roster/Roster.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::content {

void PartnerName::Update() {
    const int partner = state::wrestlerIndex(engine().module<Preferences>(), state::kS_Player);
    // shown_ starts at -1, which no roster index equals, so the first update writes.
    if (partner == shown_) return;
    shown_ = partner;
    if (UiText* text = entity().get<UiText>())
        text->text = first + "\n& " + roster()[static_cast<std::size_t>(partner)].displayName;
}

}  // namespace tb::content

/*
 * Compares the preview player's animator controller with the known combos on each update and
 * writes the matching name only when the match changes.
 */
#include "content/versus/ComboCaption.h"

#include "menus/ComboSelection.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiText.h"

namespace tb::content {

void ComboCaption::Update() {
    if (!combos || !text || !combos->player) return;
    const Animator* a = combos->player->get<Animator>();
    if (!a) return;
    int playing = -1;
    for (int c = 0; c < ComboSelection::kCombos; ++c)
        if (a->controller() && a->controller() == combos->PlayerCombos[static_cast<std::size_t>(c)])
            playing = c;
    if (playing == shown_) return;
    shown_ = playing;
    const auto at = static_cast<std::size_t>(playing);
    // With no match, playing is -1, so its sign is tested before the index and the caption goes
    // blank.
    text->text = playing >= 0 && at < names.size() ? names[at] : std::string();
}

}  // namespace tb::content

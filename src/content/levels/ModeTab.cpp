/*
 * Repaints a mode tab from two facts read afresh on each update: whether its button takes presses,
 * and whether the stored mode equals the tab's own number.
 */
#include "content/levels/ModeTab.h"

#include "content/ui/ButtonLook.h"
#include "content/ui/Theme.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"

namespace tb::content {

namespace {
constexpr Vec4 kChosenInk{0.1f, 0.07f, 0.02f, 1.0f};
}

bool ModeTab::chosen() const {
    return state::get(engine().module<Preferences>(), state::kMode) == mode;
}

// Before the looks' late step, so a tab changes in the frame its mode does.
void ModeTab::Update() {
    const UiButton* b = entity().get<UiButton>();
    // A tab with no button counts as shut, and a shut tab never turns gold, even while its mode is
    // the stored one.
    const bool open = b && b->interactable;
    const bool on = open && chosen();
    if (look) {
        look->locked = !open;
        look->tint = on ? ui::kGold : ui::kPlain;
    }
    if (caption) caption->color = on ? kChosenInk : (open ? ui::kInk : ui::kInkDim);
    if (captionShadow && captionShadow->activeSelf() == on) captionShadow->SetActive(!on);
}

}  // namespace tb::content

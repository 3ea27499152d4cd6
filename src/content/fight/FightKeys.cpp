#include "content/fight/FightKeys.h"

#include "content/ui/ButtonLook.h"
#include "content/ui/MenuFocus.h"
#include "fight/combat/UI.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiButton.h"

namespace tb::content::fight {

namespace {
bool up(const Entity* e) {
    return e && e->activeInHierarchy();
}

bool usable(const UiButton* b) {
    return b && b->interactable && b->isActiveAndEnabled() && b->entity().activeInHierarchy();
}

// As a tap would, with the pressed look for a moment.
void press(UiButton& b) {
    if (auto* look = b.entity().get<ui::ButtonLook>()) look->flash();
    b.click();
}
}  // namespace

bool FightKeys::panelUp() const {
    return hud &&
           (up(hud->pausePanel) || up(hud->winPanel) || up(hud->failPanel) || up(hud->ratePanel));
}

void FightKeys::Update() {
    const bool panel = panelUp();
    if (focus && focus->enabled() != panel) {
        focus->setEnabled(panel);
        if (!panel && focus->ring) focus->ring->SetActive(false);
    }
    if (!engine().module<Input>().backPressed() || !hud) return;
    // A running fight is never left by one stray press: the first opens the pause panel, and
    // the back key there (or on a stopped end panel) leaves for the start-up scene.
    if (up(hud->ratePanel) && usable(later)) {
        press(*later);
    } else if (!panel && usable(pause) && engine().timeScale() > 0.0f) {
        press(*pause);
    } else {
        // The pause panel holds the fight still until it is resumed, even as the scene goes.
        if (up(hud->pausePanel)) hud->onResume();
        // The time scale outlives the scene: the start-up scene's timer must run.
        engine().setTimeScale(1.0f);
        engine().loadScene(0);
    }
}

}  // namespace tb::content::fight

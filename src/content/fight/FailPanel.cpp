/*
 * Lays out the lose card and records its root in the HUD struct, from which buildPanels and the UI
 * pick it up. The buttons name the canvas entity and a method, because the canvas gets its UI only
 * after the panels are built.
 */
#include "content/fight/FailPanel.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kLoseRed{0.95f, 0.25f, 0.2f, 1.0f};
constexpr float kUpperRowRef = 290.0f;
constexpr float kLowerRowRef = 484.0f;
}  // namespace

void buildFailPanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "FailPanel", 640.0f);
    panelTitle(card, "FailTitle", "YOU LOSE", kLoseRed, 100.0f);
    // Two columns mirrored about the card's middle; MODES sits alone in the lower left.
    const float left = -kPanelColumnOffsetRef, right = kPanelColumnOffsetRef;
    panelButton(card, "RestartButton", onCard(left, kUpperRowRef, kPanelColumnButtonRef), ui,
                "onRestart", "RESTART", ui::kGo);
    panelButton(card, "HomeButton", onCard(right, kUpperRowRef, kPanelColumnButtonRef), ui,
                "onHome", "HOME");
    panelButton(card, "ModesButton", onCard(left, kLowerRowRef, kPanelColumnButtonRef), ui, "Modes",
                "MODES");
    hud.failPanel = &root.entity();
}

}  // namespace tb::content::fight

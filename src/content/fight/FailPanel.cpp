#include "content/fight/FailPanel.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kLoseRed{0.95f, 0.25f, 0.2f, 1.0f};
}

void buildFailPanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "FailPanel", 640.0f);
    panelTitle(card, "FailTitle", "YOU LOSE", kLoseRed, 100.0f);
    panelButton(card, "RestartButton", onCard(0.0f, 290.0f, kPanelWideButtonRef), ui, "onRestart",
                "RESTART", ui::kGo);
    panelButton(card, "HomeButton", onCard(-pairOffsetRef(), 484.0f, kPanelPairButtonRef), ui,
                "onHome", "HOME");
    panelButton(card, "ModesButton", onCard(pairOffsetRef(), 484.0f, kPanelPairButtonRef), ui,
                "Modes", "MODES");
    hud.failPanel = &root.entity();
}

}  // namespace tb::content::fight

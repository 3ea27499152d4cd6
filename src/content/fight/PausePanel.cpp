/*
 * Lays out the pause card, one wide button over a pair, each naming a method on the canvas's
 * entity, and leaves the first button and the panel in FightHud for the HUD's other code.
 */
#include "content/fight/PausePanel.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"
#include "platform/ui/UiButton.h"

namespace tb::content::fight {

void buildPausePanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "PausePanel", 640.0f);
    panelTitle(card, "PauseTitle", "PAUSED", ui::kGold, 100.0f);
    // The first button is where the keyboard's focus starts.
    hud.resumeButton = &panelButton(card, "ResumeButton", onCard(0.0f, 290.0f, kPanelWideButtonRef),
                                    ui, "onResume", "RESUME", ui::kGo);
    panelButton(card, "RestartButton", onCard(-kPanelPairOffsetRef, 484.0f, kPanelPairButtonRef),
                ui, "onRestart", "RESTART");
    panelButton(card, "HomeButton", onCard(kPanelPairOffsetRef, 484.0f, kPanelPairButtonRef), ui,
                "onHome", "HOME");
    // The root rather than the card, so switching it takes the whole panel.
    hud.pausePanel = &root.entity();
}

}  // namespace tb::content::fight

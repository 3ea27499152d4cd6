#include "content/fight/RatePrompt.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"
#include "content/ui/Label.h"
#include "platform/ui/UiButton.h"

namespace tb::content::fight {

void buildRatePrompt(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "RatePanel", 520.0f);
    ui::label(card, "RateTitle", onCard(0.0f, 100.0f, {kPanelWidthRef - 60.0f, 100.0f}),
              "ENJOYING THE GAME?",
              {ui::kHeadingFont, ui::kGold, UiText::Alignment::MiddleCenter, true});
    ui::label(card, "RateLine", onCard(0.0f, 190.0f, {kPanelWidthRef - 100.0f, 50.0f}),
              "A RATING ON THE STORE HELPS US A LOT",
              {ui::kSmallFont, ui::kInkDim, UiText::Alignment::MiddleCenter, false});
    panelButton(card, "RateButton", onCard(-pairOffsetRef(), 360.0f, kPanelPairButtonRef), ui,
                "onClickRate", "RATE", ui::kGo);
    hud.laterButton =
        &panelButton(card, "LaterButton", onCard(pairOffsetRef(), 360.0f, kPanelPairButtonRef), ui,
                     "onClickLater", "LATER");
    hud.ratePanel = &root.entity();
}

}  // namespace tb::content::fight

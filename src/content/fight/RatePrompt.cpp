#include "content/fight/RatePrompt.h"

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"
#include "content/ui/Label.h"
#include "platform/ui/UiButton.h"

namespace tb::content::fight {

namespace {
// The answers stand between the end panels' columns and clear of the card's middle, never over
// a button of the panel beneath: a tap meant for one of those lands on the prompt's shade and
// answers nothing by chance.
constexpr Vec2 kAnswerRef{240.0f, kPanelButtonHeightRef};
constexpr float kAnswerOffsetRef = 140.0f;
static_assert(kAnswerOffsetRef + 0.5f * kAnswerRef.x < kPanelColumnOffsetRef &&
              kAnswerOffsetRef - 0.5f * kAnswerRef.x > 0.0f);
}  // namespace

void buildRatePrompt(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "RatePanel", 520.0f);
    ui::label(card, "RateTitle", onCard(0.0f, 100.0f, {kPanelWidthRef - 60.0f, 100.0f}),
              "ENJOYING THE GAME?",
              {ui::kHeadingFont, ui::kGold, UiText::Alignment::MiddleCenter, true});
    edgedWord(card, "RateLine", onCard(0.0f, 190.0f, {kPanelWidthRef - 100.0f, 50.0f}),
              "A RATING ON THE STORE HELPS US A LOT", ui::kSmallFont);
    panelButton(card, "RateButton", onCard(-kAnswerOffsetRef, 350.0f, kAnswerRef), ui,
                "onClickRate", "RATE", ui::kGo);
    hud.laterButton =
        &panelButton(card, "LaterButton", onCard(kAnswerOffsetRef, 350.0f, kAnswerRef), ui,
                     "onClickLater", "LATER");
    hud.ratePanel = &root.entity();
}

}  // namespace tb::content::fight

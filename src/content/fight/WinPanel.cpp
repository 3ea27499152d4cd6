#include "content/fight/WinPanel.h"

#include <tuple>

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"
#include "content/ui/Label.h"

namespace tb::content::fight {

namespace {
constexpr float kCardHeightRef = 820.0f;
// The title a sixth of the reference height under the top on a screen without insets, level
// with the other panels' titles there.
constexpr float kTitleBelowTopRef = 124.0f;
constexpr Vec2 kFigureRef{300.0f, 60.0f};
}  // namespace

void buildWinPanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "WinPanel", kCardHeightRef);
    panelTitle(card, "WinTitle", "YOU WIN", ui::kGold, kTitleBelowTopRef);
    // Each figure to the right of what it counts; UI writes the figures.
    for (auto [caption, value, slot, belowTop] :
         {std::tuple{"RewardCaption", "RewardLabel", &hud.rewardLabel, 235.0f},
          std::tuple{"CoinsCaption", "CoinsLabel", &hud.coinsLabel, 295.0f}}) {
        ui::label(card, caption, onCard(-160.0f, belowTop, kFigureRef),
                  slot == &hud.rewardLabel ? "REWARD" : "COINS",
                  {ui::kBodyFont, ui::kInkDim, UiText::Alignment::MiddleRight, false});
        *slot = &ui::label(card, value, onCard(160.0f, belowTop, kFigureRef), {},
                           {ui::kBodyFont, ui::kInk, UiText::Alignment::MiddleLeft, false});
    }
    hud.scoreLabel = &ui::label(card, "ScoreLabel", onCard(0.0f, 345.0f, {600.0f, 40.0f}), {});
    panelButton(card, "NextButton", onCard(-pairOffsetRef(), 480.0f, kPanelPairButtonRef), ui,
                "OnNext", "NEXT", ui::kGo);
    panelButton(card, "ModesButton", onCard(pairOffsetRef(), 480.0f, kPanelPairButtonRef), ui,
                "Modes", "MODES");
    panelButton(card, "RestartButton", onCard(-pairOffsetRef(), 674.0f, kPanelPairButtonRef), ui,
                "onRestart", "RESTART");
    panelButton(card, "HomeButton", onCard(pairOffsetRef(), 674.0f, kPanelPairButtonRef), ui,
                "onHome", "HOME");
    hud.winPanel = &root.entity();
}

}  // namespace tb::content::fight

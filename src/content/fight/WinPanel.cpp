#include "content/fight/WinPanel.h"

#include <tuple>

#include "content/fight/FightHud.h"
#include "content/fight/FightPanel.h"
#include "content/ui/Label.h"

namespace tb::content::fight {

namespace {
constexpr float kCardHeightRef = 820.0f;
// The title a sixth of the reference height under the top on a screen without insets, above
// the winner's head in the round's end.
constexpr float kTitleBelowTopRef = 124.0f;
constexpr Vec2 kFigureRef{300.0f, 60.0f};
constexpr float kUpperRowRef = 480.0f;
constexpr float kLowerRowRef = 674.0f;
}  // namespace

void buildWinPanel(EntityBuilder canvas, FightHud& hud) {
    Entity& ui = canvas.entity();
    auto [root, card] = fightPanel(canvas, "WinPanel", kCardHeightRef);
    panelTitle(card, "WinTitle", "YOU WIN", ui::kGold, kTitleBelowTopRef);
    // Each figure to the right of what it counts, edged to read over the fight; UI writes the
    // figures.
    for (auto [caption, value, slot, belowTop] :
         {std::tuple{"RewardCaption", "RewardLabel", &hud.rewardLabel, 235.0f},
          std::tuple{"CoinsCaption", "CoinsLabel", &hud.coinsLabel, 295.0f}}) {
        UiText& c = edgedWord(card, caption, onCard(-160.0f, belowTop, kFigureRef),
                              slot == &hud.rewardLabel ? "REWARD" : "COINS", ui::kBodyFont);
        c.alignment = UiText::Alignment::MiddleRight;
        c.color = ui::kInkDim;
        UiText& v = edgedWord(card, value, onCard(160.0f, belowTop, kFigureRef), {}, ui::kBodyFont);
        v.alignment = UiText::Alignment::MiddleLeft;
        *slot = &v;
    }
    hud.scoreLabel = &ui::label(card, "ScoreLabel", onCard(0.0f, 345.0f, {600.0f, 40.0f}), {});
    const float left = -kPanelColumnOffsetRef, right = kPanelColumnOffsetRef;
    panelButton(card, "NextButton", onCard(left, kUpperRowRef, kPanelColumnButtonRef), ui, "OnNext",
                "NEXT", ui::kGo);
    panelButton(card, "ModesButton", onCard(right, kUpperRowRef, kPanelColumnButtonRef), ui,
                "Modes", "MODES");
    panelButton(card, "RestartButton", onCard(left, kLowerRowRef, kPanelColumnButtonRef), ui,
                "onRestart", "RESTART");
    panelButton(card, "HomeButton", onCard(right, kLowerRowRef, kPanelColumnButtonRef), ui,
                "onHome", "HOME");
    hud.winPanel = &root.entity();
}

}  // namespace tb::content::fight

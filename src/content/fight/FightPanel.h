#pragma once
// The fight's panels are the menus' modal cards (content/ui/Panel.h): the fight dimmed behind
// a gold-edged card held to the middle of the safe area, no pointer reaching the fight beneath
// while one is up, and the keyboard focus kept among its buttons. The card is its gold edge
// alone, so the round's end still shows behind the win and lose panels. Its buttons are
// as tall as the smallest fight control, so they keep its 48 dp on the fight's canvas.
#include <string>

#include "content/fight/HudLayout.h"
#include "content/ui/Panel.h"

namespace tb {
class UiButton;
}

namespace tb::content::fight {

inline constexpr float kPanelWidthRef = 920.0f;  // the fight stays in view at either side
inline constexpr float kPanelButtonHeightRef = kSmallestControlRef;
inline constexpr Vec2 kPanelWideButtonRef{560.0f, kPanelButtonHeightRef};
inline constexpr Vec2 kPanelPairButtonRef{400.0f, kPanelButtonHeightRef};
// The end panels keep the card's middle free, where the round's end frames the fighters: their
// buttons stand in two columns at its sides.
inline constexpr Vec2 kPanelColumnButtonRef{280.0f, kPanelButtonHeightRef};
inline constexpr float kPanelColumnOffsetRef = 294.0f;

// Hidden until the HUD controller shows it.
ui::Modal fightPanel(EntityBuilder canvas, std::string name, float cardHeightRef);

// A spot on the card, its centre `belowTopRef` under the card's top edge and `acrossRef`
// right of its middle.
Spot onCard(float acrossRef, float belowTopRef, Vec2 size);

UiText& panelTitle(EntityBuilder card, std::string name, std::string text, Vec4 colour,
                   float belowTopRef);

// Calls `op` of the HUD controller on `ui`.
UiButton& panelButton(EntityBuilder card, std::string name, const Spot& at, Entity& ui,
                      std::string op, std::string text, Vec4 tint = ui::kPlain);

// Two buttons side by side, a gap apart: their centres this far either side of the middle.
inline constexpr float kPanelPairOffsetRef = 0.5f * (kPanelPairButtonRef.x + ui::kGapRef);

}  // namespace tb::content::fight

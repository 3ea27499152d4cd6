/*
 * Builds the fight's panels out of the menus' modal card. fightPanel makes the card and dims the
 * fight behind it, and panelTitle and panelButton fill it, with onCard turning distances on the
 * card into the Spot they need.
 */
#include "content/fight/FightPanel.h"

#include "content/ui/Button.h"
#include "content/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tb::content::fight {

namespace {
// A little lighter than the menus' shade: the round's end behind the panel is worth seeing.
constexpr Vec4 kFightShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr int kPanelTitleFontPx = 110;
constexpr float kTitleHeightRef = 130.0f;
}  // namespace

ui::Modal fightPanel(EntityBuilder canvas, std::string name, float cardHeightRef) {
    ui::Modal m = ui::modal(canvas, std::move(name), {kPanelWidthRef, cardHeightRef}, false, true);
    // The modal's root must already carry a UiImage, since its colour is what becomes the shade.
    m.root.entity().get<UiImage>()->color = kFightShade;
    // Centred on what a notch or a home bar leaves of the screen.
    m.body.entity().parent()->get<UiRect>()->insideSafeArea = true;
    return m;
}

// The spot hangs from the card's top middle with y pointing up, hence the minus: 200 below the top
// becomes an offset of -200.
Spot onCard(float acrossRef, float belowTopRef, Vec2 size) {
    return Spot::at(Vec2(0.5f, 1.0f), Vec2(acrossRef, -belowTopRef), size);
}

UiText& panelTitle(EntityBuilder card, std::string name, std::string text, Vec4 colour,
                   float belowTopRef) {
    // The box is 920 - 100 = 820 wide, leaving 50 free at either side of the card.
    return ui::label(card, std::move(name),
                     onCard(0.0f, belowTopRef, {kPanelWidthRef - 100.0f, kTitleHeightRef}),
                     std::move(text),
                     {kPanelTitleFontPx, colour, UiText::Alignment::MiddleCenter, true});
}

UiButton& panelButton(EntityBuilder card, std::string name, const Spot& at, Entity& ui,
                      std::string op, std::string text, Vec4 tint) {
    return ui::button(card, {.name = std::move(name),
                             .at = at,
                             .target = &ui,
                             .op = std::move(op),
                             .text = std::move(text),
                             .tint = tint});
}

}  // namespace tb::content::fight

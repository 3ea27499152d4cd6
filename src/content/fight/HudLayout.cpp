/*
 * Makes the HUD's edged words, returned by reference so that builders can recolour them or keep
 * their address in FightHud.
 */
#include "content/fight/HudLayout.h"

namespace tb::content::fight {

UiText& edgedWord(EntityBuilder parent, std::string name, const Spot& at, std::string text,
                  int fontPx) {
    UiText& t = ui::label(parent, std::move(name), at, std::move(text),
                          {fontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    t.outline = kWordEdge;
    return t;
}

}  // namespace tb::content::fight

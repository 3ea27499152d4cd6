/*
 * Builds four portrait cards from one table, each row giving the name, the FightHud slot to fill,
 * the side and the height.
 */
#include "content/fight/HudPortraits.h"

#include <tuple>

#include "content/PortraitCard.h"
#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

void buildPortraits(EntityBuilder game, FightHud& hud) {
    for (auto [name, slot, right, belowTop] :
         {std::tuple{"PortraitP1", &hud.portraitP1, false, kBarRowBelowTopRef},
          std::tuple{"PortraitP2", &hud.portraitP2, false, kPartnerBelowTopRef},
          std::tuple{"PortraitE1", &hud.portraitE1, true, kBarRowBelowTopRef},
          std::tuple{"PortraitE2", &hud.portraitE2, true, kPartnerBelowTopRef}}) {
        // Centred 90 from the side and 130 wide, a portrait ends at 155, just short of the bars at
        // 160. Upright, the two span 5 to 135 and 155 to 285 below the top.
        auto e = ui::rectOn(
            game, name, fromTopCorner(right, kPortraitFromSideRef, belowTop, Vec2(kPortraitRef)));
        // The slot's address tells partners from wrestlers, so a new partner row must be added
        // here too.
        const bool partner = slot == &hud.portraitP2 || slot == &hud.portraitE2;
        *slot = &e.add<UiImage>([&](UiImage& i) {
            i.sprite = partner ? "" : "Portrait01";
            i.raycastTarget = false;
        });
        // Read only once the slot is filled, so the card points at the image on its own entity.
        UiImage* image = *slot;
        e.with<PortraitCard>([&](PortraitCard& c) { c.portrait = image; });
    }
}

}  // namespace tb::content::fight

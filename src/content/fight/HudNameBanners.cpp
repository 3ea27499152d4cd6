/*
 * Builds both banners in one loop, each entry pairing a name with the FightHud slot it fills and
 * the half it covers.
 */
#include "content/fight/HudNameBanners.h"

#include <tuple>

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"

namespace tb::content::fight {

void buildNameBanners(EntityBuilder game, FightHud& hud) {
    constexpr float kInsetRef = 40.0f;
    for (auto [name, slot, right] : {std::tuple{"PlayerBanner", &hud.playerBanner, false},
                                     std::tuple{"EnemyBanner", &hud.enemyBanner, true}}) {
        // The 40 inset comes off both ends: a 960 half leaves 880 for the name.
        const Spot across{Vec2(right ? 0.5f : 0.0f, 0.5f), Vec2(right ? 1.0f : 0.5f, 0.5f),
                          Vec2(0.0f), Vec2(-2.0f * kInsetRef, 90.0f)};
        *slot = &edgedWord(game, name, across);
    }
}

}  // namespace tb::content::fight

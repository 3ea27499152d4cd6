#pragma once
// The combo meters (the combo hit points) under each side's health and stamina, as wide as the
// health bar less a margin: thinner than it, purple like the combo control and cut into
// segments, so they read as the combo's own gauge and not as a second health bar. The word
// sits at the meter's inner end, clear of the partner's portrait under the outer corner.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

void buildComboMeters(EntityBuilder game, FightHud& hud);

}  // namespace tb::content::fight

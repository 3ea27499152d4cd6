#pragma once
// The level table (HealthManagerAccordingLevel) and the fight's effects (VFXManager): strike
// and combo flashes, and the dust, sparks and flash copied at every combo ground hit, each copy
// removing itself once played.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightSounds;
}

namespace tb::content::fight {

void buildLevelTableAndEffects(SceneBuilder& b, const FightSounds& sounds);

}  // namespace tb::content::fight

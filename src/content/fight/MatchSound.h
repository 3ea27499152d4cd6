#pragma once
// The match's sound: its music under the fight, the effects source the HUD switches with the
// sound setting, the arena's own dressing (murmur, lights) and the crowd's roar, louder than
// the murmur, on a source of its own.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
class CrowdMotion;
struct FightSounds;
}  // namespace tb::content

namespace tb::content::fight {

struct MatchSound {
    Entity* music = nullptr;
    Entity* sound = nullptr;
};

MatchSound buildMatchSound(SceneBuilder& b, const FightSounds& sounds, Entity& arena,
                           CrowdMotion& crowd);

}  // namespace tb::content::fight

#pragma once
// How a ParticleEffect on the same entity looks: a burst of camera-facing quads thrown out from
// the entity, fading and shrinking over the effect's duration. An effect without one draws with
// these defaults. Plain data; the renderer derives every particle from the effect's elapsed
// time and a per-particle hash, so a replay draws the same picture.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

class ParticleVisual : public Component {
  public:
    int count = 24;
    Vec4 color{1.0f, 0.85f, 0.3f, 1.0f};    // at birth
    Vec4 endColor{1.0f, 0.3f, 0.1f, 0.0f};  // at the end of the effect's duration
    float speedMPerSec = 2.5f;              // initial speed, randomised ±50 %
    float sizeM = 0.12f;                    // quad edge at birth; halves by the end
    float gravityMPerSec2 = -4.0f;          // along world y
    float spreadDeg = 180.0f;               // half-angle of the cone about local +Y
};

}  // namespace tb

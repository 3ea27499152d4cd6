#pragma once
// Tweens the entity's local rotation as Euler angles in degrees, each component on its own:
// 350 to 10 turns back through 180 rather than taking the 20-degree short way, so camera
// flights sweep exactly as their keyframes say.
#include "platform/animation/Tween.h"
#include "platform/core/Math.h"

namespace tb {

class Entity;

class TweenRotation : public Tween {
  public:
    Vec3 from{0.0f};  // Euler degrees
    Vec3 to{0.0f};

    static TweenRotation& Begin(Entity& e, float durationSec, const Vec3& fromDeg,
                                const Vec3& toDeg);
    Vec3 value(float t) const { return from + (to - from) * t; }

  protected:
    void apply(float t) override;
};

}  // namespace tb

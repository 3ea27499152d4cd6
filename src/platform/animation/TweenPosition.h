#pragma once
// Tweens the entity's local position (the space of its parent).
#include "platform/animation/Tween.h"
#include "platform/core/Math.h"

namespace tb {

class Entity;

class TweenPosition : public Tween {
  public:
    Vec3 from{0.0f};
    Vec3 to{0.0f};

    // Adds a new tween to `e` that starts at once from `from` to `to`.
    static TweenPosition& Begin(Entity& e, float durationSec, const Vec3& from, const Vec3& to);
    Vec3 value(float t) const { return from + (to - from) * t; }

  protected:
    void apply(float t) override;
};

}  // namespace tb

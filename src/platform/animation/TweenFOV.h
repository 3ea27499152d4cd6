#pragma once
// Tweens the field of view (degrees) of the Camera on the same entity; without one it does
// nothing.
#include "platform/animation/Tween.h"

namespace tb {

class Entity;

class TweenFOV : public Tween {
  public:
    float from = 60.0f;
    float to = 60.0f;

    static TweenFOV& Begin(Entity& e, float durationSec, float fromDeg, float toDeg);
    float value(float t) const { return from + (to - from) * t; }

  protected:
    void apply(float t) override;
};

}  // namespace tb

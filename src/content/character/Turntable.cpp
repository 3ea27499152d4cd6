/*
 * Swings the entity's yaw about facingDeg on a sine of gathered game time.
 */
#include "content/character/Turntable.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Entity.h"

namespace tb::content {

void Turntable::Update() {
    t_ += time().deltaTime;
    // A period of zero or less counts as one second, which avoids dividing by zero.
    const float phase = 2.0f * 3.14159265f * t_ / (periodSec > 0.0f ? periodSec : 1.0f);
    entity().transform().setLocalEulerAngles({0.0f, facingDeg + swingDeg * dmath::sin(phase), 0.0f});
}

}  // namespace tb::content

#include "RotateArounds.h"

#include "platform/core/Time.h"
#include "platform/scene/Entity.h"

namespace tb {

namespace {
constexpr float kTurnRateDegPerSec = 50.0f;
}

void RotateArounds::Update() {
    if (!target) return;
    // Scaled frame time, so the turntable stops with the game when the time scale is 0.
    entity().transform().rotateAround(target->transform().position(), Vec3(0.0f, 1.0f, 0.0f),
                                      kTurnRateDegPerSec * time().deltaTime);
}

}  // namespace tb

#pragma once
// The way the wrestlers come in: a lit gate at the far left corner of the hall, a carpet along
// the far side between the ring and the barrier, and steps up to the apron in the middle of the
// far side. The car and walk-in entrances lay their paths on it. Hall coordinates: the ringside
// floor is kApronDropM below the mat (y = 0); +z runs away from the versus screen's camera.
#include "platform/core/Math.h"
#include "platform/scene/SceneBuilder.h"

namespace tb::content::entrance {

inline constexpr float kFloorY = -1.0f;  // the ringside floor (the mat's top is 0)
inline constexpr float kLaneZ = 5.05f;   // the carpet's middle, between apron and barrier
inline const Vec3 kGate{-5.1f, kFloorY, 5.1f};
inline const Vec3 kStepsFoot{0.0f, kFloorY, 5.25f};
inline const Vec3 kStepsTop{0.0f, 0.0f, 3.95f};  // on the apron, outside the ropes
inline constexpr float kStepsHalfWidthM = 0.7f;

// The gate, the carpet and the steps, under `parent`.
void buildEntranceWay(EntityBuilder parent);

}  // namespace tb::content::entrance

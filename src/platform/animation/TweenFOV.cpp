/*
 * Starts a tween by filling its fields in the add callback, then blends linearly: from 60 to 40
 * degrees, t = 0.25 gives 55.
 */
#include "platform/animation/TweenFOV.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"

namespace tb {

TweenFOV& TweenFOV::Begin(Entity& e, float durationSec, float fromDeg, float toDeg) {
    return e.add<TweenFOV>([&](TweenFOV& t) {
        t.durationSec = durationSec;
        t.from = fromDeg;
        t.to = toDeg;
    });
}

void TweenFOV::apply(float t) {
    if (Camera* c = entity().get<Camera>()) c->fieldOfViewDeg = value(t);
}

}  // namespace tb

/*
 * Blends each Euler angle linearly and sets the result as the local rotation; from 350 to 10
 * degrees, t = 0.25 gives 265.
 */
#include "platform/animation/TweenRotation.h"

#include "platform/scene/Entity.h"

namespace tb {

TweenRotation& TweenRotation::Begin(Entity& e, float durationSec, const Vec3& fromDeg,
                                    const Vec3& toDeg) {
    return e.add<TweenRotation>([&](TweenRotation& t) {
        t.durationSec = durationSec;
        t.from = fromDeg;
        t.to = toDeg;
    });
}

void TweenRotation::apply(float t) {
    entity().transform().setLocalEulerAngles(value(t));
}

}  // namespace tb

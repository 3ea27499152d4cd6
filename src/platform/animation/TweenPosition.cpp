/*
 * Blends linearly between two points and writes the result over the local position; from 0 to 8 on
 * one axis, t = 0.25 gives 2.
 */
#include "platform/animation/TweenPosition.h"

#include "platform/scene/Entity.h"

namespace tb {

TweenPosition& TweenPosition::Begin(Entity& e, float durationSec, const Vec3& from,
                                    const Vec3& to) {
    return e.add<TweenPosition>([&](TweenPosition& t) {
        t.durationSec = durationSec;
        t.from = from;
        t.to = to;
    });
}

void TweenPosition::apply(float t) {
    entity().transform().localPosition = value(t);
}

}  // namespace tb

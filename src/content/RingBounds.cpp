/*
 * Clamps a list of bodies to a square on x and z, from both FixedUpdate and LateUpdate through the
 * shared hold(). The inRing flag carried between calls decides whether a body outside the square
 * is pulled back or left to walk in.
 */
#include "RingBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"

namespace tb::content {

void RingBounds::setBodies(const std::vector<Entity*>& freeBodies,
                           const std::vector<Entity*>& comboBodies) {
    bodies_.clear();
    for (Entity* e : freeBodies)
        if (e) bodies_.push_back({e->ref(), true, false});
    for (Entity* e : comboBodies)
        if (e) bodies_.push_back({e->ref(), false, false});
}

void RingBounds::FixedUpdate() {
    hold();
}

void RingBounds::LateUpdate() {
    hold();
}

void RingBounds::hold() {
    for (Held& h : bodies_) {
        Entity* e = h.body.get();
        if (!e || !e->activeInHierarchy()) {
            // A body that goes inactive loses its flag, so a combo body coming back up outside
            // must step inside again before it is held.
            h.inRing = false;
            continue;
        }
        Transform& t = e->transform();
        Vec3 p = t.position();
        const bool inside = std::abs(p.x) <= halfM && std::abs(p.z) <= halfM;
        if (inside) {
            h.inRing = true;
            continue;
        }
        if (!h.inRing && !h.always) continue;
        p.x = std::clamp(p.x, -halfM, halfM);
        p.z = std::clamp(p.z, -halfM, halfM);
        t.setPosition(p);
    }
}

}  // namespace tb::content

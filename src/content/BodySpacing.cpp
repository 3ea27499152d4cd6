#include "BodySpacing.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.h"

namespace tb::content {

namespace {

constexpr float kSameSpotM = 1e-4f;
// The ropes can turn a push into a slide along them; a few rounds settle any corner.
constexpr int kRounds = 4;

Vec3 flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}

Vec3 held(Vec3 p, float halfM) {
    p.x = std::clamp(p.x, -halfM, halfM);
    p.z = std::clamp(p.z, -halfM, halfM);
    return p;
}

}  // namespace

BodySpacing::Pair BodySpacing::spaced(Vec3 a, Vec3 b, Vec3 aForward, float minM, float halfM) {
    for (int round = 0; round < kRounds; ++round) {
        const Vec3 gap = flat(b - a);
        const float d = glm::length(gap);
        if (d >= minM) break;
        Vec3 dir;
        if (d > kSameSpotM) {
            dir = gap / d;
        } else {
            // On one spot: b steps out in front of a; failing a facing, towards the ring's middle.
            dir = flat(aForward);
            if (glm::length(dir) <= kSameSpotM) dir = -flat(a);
            if (glm::length(dir) <= kSameSpotM) dir = Vec3(1.0f, 0.0f, 0.0f);
            dir = glm::normalize(dir);
        }
        const float need = minM - d;
        // Half each; what the ropes keep one from giving, the other gives.
        const Vec3 a1 = held(a - dir * (need * 0.5f), halfM);
        const float gaveA = glm::dot(a - a1, dir);
        const Vec3 b1 = held(b + dir * (need - gaveA), halfM);
        const float gaveB = glm::dot(b1 - b, dir);
        a = gaveA + gaveB < need ? held(a - dir * (need - gaveB), halfM) : a1;
        b = b1;
    }
    return {a, b};
}

void BodySpacing::setBodies(const std::vector<Entity*>& freeBodies) {
    bodies_.clear();
    for (Entity* e : freeBodies)
        if (e) bodies_.push_back(e->ref());
}

void BodySpacing::FixedUpdate() {
    space();
}

void BodySpacing::LateUpdate() {
    space();
}

void BodySpacing::space() {
    std::vector<Entity*> up;
    for (const Ref<Entity>& r : bodies_)
        if (Entity* e = r.get(); e && e->activeInHierarchy()) up.push_back(e);
    for (std::size_t i = 0; i < up.size(); ++i)
        for (std::size_t j = i + 1; j < up.size(); ++j) {
            Transform& ta = up[i]->transform();
            Transform& tb = up[j]->transform();
            const Vec3 a = ta.position(), b = tb.position();
            if (glm::length(flat(b - a)) >= minM) continue;
            const Pair p = spaced(a, b, ta.forward(), minM, halfM);
            ta.setPosition(p.a);
            tb.setPosition(p.b);
        }
}

}  // namespace tb::content

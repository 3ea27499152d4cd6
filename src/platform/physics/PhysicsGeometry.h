#pragma once
// World-space collision shapes and the exact tests between them. A sphere is a capsule whose
// segment has no length, so every collider is either an oriented box or a segment with a radius.
#include <optional>

#include "platform/core/Math.h"

namespace tb {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool overlaps(const Aabb& o, float marginM = 0.0f) const;
};

struct WorldShape {
    enum class Kind : unsigned char { Box, Segment };
    Kind kind = Kind::Segment;
    // Box: centre, unit axes and half extents along them (extents may be 0: a flat box).
    Vec3 center{0.0f};
    Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 half{0.0f};
    // Segment: both ends and the radius around it.
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    float radius = 0.0f;

    static WorldShape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static WorldShape sphere(const Vec3& center, float radius);
    static WorldShape capsule(const Vec3& a, const Vec3& b, float radius);

    Aabb bounds() const;
    void translate(const Vec3& d);
    Vec3 closestPoint(const Vec3& p) const;  // on or inside the shape
};

// Touching counts as overlapping; marginM widens the test (contacts use it to stay stable).
bool shapesOverlap(const WorldShape& s, const WorldShape& t, float marginM = 0.0f);

// The shortest move of `s` out of `t`: unit normal pointing from t towards s, and the depth.
struct Penetration {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};
std::optional<Penetration> shapePenetration(const WorldShape& s, const WorldShape& t);

// Distance along unit `dir` at which `moving` (a box) first touches `target`, within
// [0, maxDistM]. A target that already overlaps the box at the start is not hit.
std::optional<float> sweepBox(const WorldShape& moving, const Vec3& dir, float maxDistM,
                              const WorldShape& target);

// Closest points between a segment and a box; returns their distance (0 when they intersect).
float segmentBoxDistance(const Vec3& a, const Vec3& b, const WorldShape& box, Vec3* onSegment,
                         Vec3* onBox);

}  // namespace tb

/*
 * Tests world-space boxes and rounded segments for overlap, finds the push that parts them, and
 * sweeps a box along a direction. The kinds of the pair choose the method: two segments compare
 * the distance of their cores with their radii, two boxes go through separating axes, and a mixed
 * pair searches for the point of the segment nearest the box. Penetration of a core inside a box
 * falls back to the axes, because a zero distance gives no direction. The functions keep no state
 * between calls, and normals point from the second shape towards the first.
 */
#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tb {
namespace {

constexpr float kAxisEpsilon = 1e-6f;    // cross products shorter than this are parallel edges
constexpr float kTouchEpsilonM = 1e-5f;  // below this, two shapes count as touching
constexpr int kSegmentSearchSteps = 60;  // golden-section steps: the interval shrinks to ~1e-12
constexpr int kSweepSteps = 96;          // conservative-advancement steps of a sweep

Vec3 segmentCenter(const WorldShape& s) {
    return (s.a + s.b) * 0.5f;
}

Vec3 shapeCenter(const WorldShape& s) {
    return s.kind == WorldShape::Kind::Box ? s.center : segmentCenter(s);
}

// Half the length of the shape's shadow on unit axis L.
float projectedRadius(const WorldShape& s, const Vec3& L) {
    if (s.kind == WorldShape::Kind::Box) {
        return s.half.x * std::abs(glm::dot(s.axis[0], L)) +
               s.half.y * std::abs(glm::dot(s.axis[1], L)) +
               s.half.z * std::abs(glm::dot(s.axis[2], L));
    }
    // The core's half vector casts the shadow and the radius adds the same amount on any axis,
    // which is why L must have unit length.
    return std::abs(glm::dot((s.b - s.a) * 0.5f, L)) + s.radius;
}

// Candidate separating axes between a box and a box or a segment: face normals of the boxes
// and the cross products of their edge directions. For translation-only sweeps the same axes
// stay valid at every moment, which makes the box sweep exact.
int separatingAxes(const WorldShape& box, const WorldShape& other, Vec3* out) {
    int n = 0;
    const auto push = [&](const Vec3& v) {
        const float len = glm::length(v);
        // Normalising keeps overlaps on different axes comparable as lengths. Near-parallel edges
        // give a cross product close to zero, which would divide badly and adds no useful axis.
        if (len > kAxisEpsilon) out[n++] = v / len;
    };
    for (const Vec3& ax : box.axis) push(ax);
    if (other.kind == WorldShape::Kind::Box) {
        for (const Vec3& ax : other.axis) push(ax);
        for (const Vec3& u : box.axis)
            for (const Vec3& v : other.axis) push(glm::cross(u, v));
    } else {
        // A sphere has a zero d, so its cross products are all dropped and just the three face
        // normals remain.
        const Vec3 d = other.b - other.a;
        for (const Vec3& u : box.axis) push(glm::cross(u, d));
    }
    return n;
}

// Smallest overlap over the axes, with the axis oriented from t towards s. Empty when an axis
// separates them by more than marginM.
std::optional<Penetration> satMinimum(const WorldShape& s, const WorldShape& t, const Vec3* axes,
                                      int count, float marginM) {
    Penetration best;
    best.depth = std::numeric_limits<float>::max();
    const Vec3 delta = shapeCenter(s) - shapeCenter(t);
    for (int i = 0; i < count; ++i) {
        const Vec3& L = axes[i];
        const float dist = glm::dot(delta, L);
        const float overlap = projectedRadius(s, L) + projectedRadius(t, L) - std::abs(dist);
        // An overlap of exactly zero passes, so shapes that just touch are not separated even with
        // a margin of 0.
        if (overlap < -marginM) return std::nullopt;
        // The strict comparison lets the earlier axis win a tie, and face normals are listed
        // before edge cross products.
        if (overlap < best.depth) {
            best.depth = overlap;
            // When the centres coincide along L, dist is 0 and L is taken as it stands, so the
            // normal still has a definite sign.
            best.normal = dist >= 0.0f ? L : -L;
        }
    }
    return best;
}

Vec3 closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment without length would divide by zero below; either end is the answer.
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float segmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                     Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return glm::length(c1 - c2);
    }
    if (a <= 1e-12f) {
        // The first segment is a point, so s stays 0 and its point is projected onto the second
        // segment.
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have a denom near 0 and no single closest pair, so s starts from 0
            // and t follows from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // This t is best for the chosen s but may lie beyond the second segment. If so, it is
            // clamped to the end and s is solved again for that end, because the old s belonged to
            // the unclamped t.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return glm::length(c1 - c2);
}

// Any unit vector perpendicular to d (a fixed choice, so coincident shapes part the same way).
Vec3 anyPerpendicular(const Vec3& d) {
    // For d = (1, 0, 0) this gives (0, 0, 1). A vertical or zero d gives no usable cross product
    // and falls through to the X axis.
    const Vec3 c = glm::cross(d, Vec3(0, 1, 0));
    if (glm::length(c) > kAxisEpsilon) return glm::normalize(c);
    return Vec3(1, 0, 0);
}

}  // namespace

bool Aabb::overlaps(const Aabb& o, float m) const {
    return min.x <= o.max.x + m && o.min.x <= max.x + m && min.y <= o.max.y + m &&
           o.min.y <= max.y + m && min.z <= o.max.z + m && o.min.z <= max.z + m;
}

WorldShape WorldShape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    // The rotation is normalised first so that the columns are unit axes, which projections and
    // closest points rely on.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    for (int i = 0; i < 3; ++i) s.axis[i] = m[i];
    s.half = glm::abs(halfExtents);
    return s;
}

WorldShape WorldShape::sphere(const Vec3& center, float radius) {
    return capsule(center, center, radius);
}

WorldShape WorldShape::capsule(const Vec3& a, const Vec3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Segment;
    s.a = a;
    s.b = b;
    // A negative radius becomes 0, leaving a bare segment.
    s.radius = std::max(radius, 0.0f);
    return s;
}

Aabb WorldShape::bounds() const {
    if (kind == Kind::Box) {
        Vec3 e(0.0f);
        // Each axis adds its absolute reach per world coordinate: half extents of 1 turned by 45
        // degrees in a plane reach 0.707 + 0.707 = 1.414 along both directions of that plane.
        for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * half[i];
        return {center - e, center + e};
    }
    const Vec3 r(radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
}

// Moves the box centre and the segment ends alike, so no check of the kind is needed.
void WorldShape::translate(const Vec3& d) {
    center += d;
    a += d;
    b += d;
}

Vec3 WorldShape::closestPoint(const Vec3& p) const {
    if (kind == Kind::Box) {
        const Vec3 d = p - center;
        Vec3 q = center;
        // Clamping along each box axis leaves an inside point where it is and brings an outside
        // one to the surface.
        for (int i = 0; i < 3; ++i)
            q += axis[i] * std::clamp(glm::dot(d, axis[i]), -half[i], half[i]);
        return q;
    }
    const Vec3 c = closestOnSegment(p, a, b);
    const Vec3 d = p - c;
    const float len = glm::length(d);
    // Since the radius is not negative, a point on the core takes the first branch and len is
    // never 0 in the division.
    return len <= radius ? p : c + d * (radius / len);
}

float segmentBoxDistance(const Vec3& a, const Vec3& b, const WorldShape& box, Vec3* onSegment,
                         Vec3* onBox) {
    // Distance to a convex set is convex along a segment, so a golden-section search finds
    // its minimum; it is deterministic and needs no special cases for edges and corners.
    const auto at = [&](float t) { return a + (b - a) * t; };
    const auto dist = [&](float t) {
        const Vec3 p = at(t);
        return glm::length(p - box.closestPoint(p));
    };
    float lo = 0.0f, hi = 1.0f;
    // With no length to search, the interval stays whole and its middle, t = 0.5, is the same
    // point as both ends.
    if (glm::length(b - a) > 1e-7f) {
        constexpr float kInvPhi = 0.6180339887f;
        // The golden ratio lets one probe be reused per step. From 0..1 the probes are 0.382 and
        // 0.618; if the left one is no worse, hi becomes 0.618, the old 0.382 serves as x2, and
        // just 0.236 needs a new distance.
        float x1 = hi - (hi - lo) * kInvPhi, x2 = lo + (hi - lo) * kInvPhi;
        float f1 = dist(x1), f2 = dist(x2);
        for (int i = 0; i < kSegmentSearchSteps; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - (hi - lo) * kInvPhi;
                f1 = dist(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + (hi - lo) * kInvPhi;
                f2 = dist(x2);
            }
        }
    }
    // The ends are candidates too: the search interval never quite reaches them.
    float bestT = (lo + hi) * 0.5f;
    float best = dist(bestT);
    for (float t : {0.0f, 1.0f})
        if (const float d = dist(t); d < best) {
            best = d;
            bestT = t;
        }
    const Vec3 p = at(bestT);
    // Callers that need just the distance pass null for both points.
    if (onSegment) *onSegment = p;
    if (onBox) *onBox = box.closestPoint(p);
    return best;
}

bool shapesOverlap(const WorldShape& s, const WorldShape& t, float m) {
    using K = WorldShape::Kind;
    if (s.kind == K::Segment && t.kind == K::Segment) {
        Vec3 c1, c2;
        return segmentSegment(s.a, s.b, t.a, t.b, c1, c2) <= s.radius + t.radius + m;
    }
    if (s.kind == K::Box && t.kind == K::Box) {
        // Room for the most axes a pair can give: 3 + 3 face normals and 3 x 3 edge products.
        Vec3 axes[15];
        const int n = separatingAxes(s, t, axes);
        return satMinimum(s, t, axes, n, m).has_value();
    }
    // Overlap is symmetric, so the two shapes can be sorted by kind without keeping track of their
    // order.
    const WorldShape& box = s.kind == K::Box ? s : t;
    const WorldShape& seg = s.kind == K::Box ? t : s;
    return segmentBoxDistance(seg.a, seg.b, box, nullptr, nullptr) <= seg.radius + m;
}

std::optional<Penetration> shapePenetration(const WorldShape& s, const WorldShape& t) {
    using K = WorldShape::Kind;
    if (s.kind == K::Segment && t.kind == K::Segment) {
        Vec3 c1, c2;
        const float d = segmentSegment(s.a, s.b, t.a, t.b, c1, c2);
        // Radii of 0.5 each with cores 0.8 apart give a depth of 0.2.
        const float depth = s.radius + t.radius - d;
        if (depth <= kTouchEpsilonM) return std::nullopt;
        // Cores that meet give no direction between them, so the push goes sideways to the first
        // core.
        const Vec3 n = d > kTouchEpsilonM ? (c1 - c2) / d : anyPerpendicular(s.b - s.a);
        return Penetration{n, depth};
    }
    if (s.kind == K::Box && t.kind == K::Box) {
        Vec3 axes[15];
        const int n = separatingAxes(s, t, axes);
        auto p = satMinimum(s, t, axes, n, 0.0f);
        // Unlike the overlap test, mere contact gives no penetration, so resting shapes are not
        // pushed.
        if (!p || p->depth <= kTouchEpsilonM) return std::nullopt;
        return p;
    }
    const bool segFirst = s.kind == K::Segment;
    const WorldShape& seg = segFirst ? s : t;
    const WorldShape& box = segFirst ? t : s;
    Vec3 onSeg, onBox;
    const float d = segmentBoxDistance(seg.a, seg.b, box, &onSeg, &onBox);
    if (d >= seg.radius - kTouchEpsilonM) return std::nullopt;
    std::optional<Penetration> p;
    if (d > kTouchEpsilonM) {
        // The shallow case: the core is outside the box, so the line between the closest points is
        // the way out and the depth is what the radius still covers.
        p = Penetration{(onSeg - onBox) / d, seg.radius - d};
    } else {
        // The core segment is inside the box: the shallowest axis of the two shapes decides.
        Vec3 axes[15];
        const int n = separatingAxes(box, seg, axes);
        // The segment goes first so that the normal points from box to segment, as in the branch
        // above. Its projected radius includes the rounding, so the depth frees the whole shape
        // and not just the core.
        p = satMinimum(seg, box, axes, n, 0.0f);
        if (!p) return std::nullopt;
    }
    // Both branches push the segment out of the box; when the box is the first shape, the
    // direction has to be reversed.
    if (!segFirst) p->normal = -p->normal;
    return p;
}

std::optional<float> sweepBox(const WorldShape& moving, const Vec3& dir, float maxDistM,
                              const WorldShape& target) {
    if (target.kind == WorldShape::Kind::Box) {
        Vec3 axes[15];
        const int n = separatingAxes(moving, target, axes);
        float enter = -std::numeric_limits<float>::max();
        float exit = std::numeric_limits<float>::max();
        const Vec3 delta = moving.center - target.center;
        for (int i = 0; i < n; ++i) {
            const Vec3& L = axes[i];
            const float reach = projectedRadius(moving, L) + projectedRadius(target, L);
            const float s = glm::dot(delta, L);
            const float v = glm::dot(dir, L);
            // Without motion along L the overlap on it never changes: it either rules out a hit
            // for the whole sweep or sets no limit.
            if (std::abs(v) < 1e-9f) {
                if (std::abs(s) > reach) return std::nullopt;  // never meets on this axis
                continue;
            }
            // Times are distances because dir has unit length. With reach 1, s = -5 and v = 1, the
            // shadows meet at 4 and part at 6; a negative v yields them in reverse order, hence
            // the swap.
            float t1 = (-reach - s) / v, t2 = (reach - s) / v;
            if (t1 > t2) std::swap(t1, t2);
            // The shapes touch only while all axes overlap at once, so the latest entry and the
            // earliest exit bound the contact.
            enter = std::max(enter, t1);
            exit = std::min(exit, t2);
            if (enter > exit) return std::nullopt;
        }
        // An entry at or before 0 means the boxes already touch or overlap, or the target lies
        // behind.
        if (enter <= 0.0f || enter > maxDistM) return std::nullopt;
        return enter;
    }
    // Segment targets: advance by the gap, which the box cannot close faster than it moves.
    WorldShape box = moving;
    float travelled = 0.0f;
    float gap = segmentBoxDistance(target.a, target.b, box, nullptr, nullptr) - target.radius;
    if (gap <= 0.0f) return std::nullopt;
    for (int i = 0; i < kSweepSteps; ++i) {
        // The gap shrinks towards 0 without having to reach it, so a small remainder counts as
        // contact and the result stops just short of the surface.
        if (gap < 1e-4f) return travelled;
        travelled += gap;
        // The steps never overshoot the first contact, so once the sum passes the limit no hit can
        // lie within it.
        if (travelled > maxDistM) return std::nullopt;
        box.center = moving.center + dir * travelled;
        gap = segmentBoxDistance(target.a, target.b, box, nullptr, nullptr) - target.radius;
    }
    // A grazing path closes the gap slowly and can use up the steps; a gap below this looser limit
    // still counts as a hit.
    return gap < 1e-3f ? std::optional<float>(travelled) : std::nullopt;
}

}  // namespace tb

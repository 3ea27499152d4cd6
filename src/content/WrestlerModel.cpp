/*
 * Models a wrestler's body in code as separate closed meshes, one per body part, sized by three
 * numbers: height, bulk and gut. Each part is a stack of elliptical cross-sections that loft()
 * skins into a tube with smooth normals; some are then turned, shifted or joined to a second mesh.
 * Callers ask mesh() for a part: it derives a name from the part and the build, makes the geometry
 * if the engine's MeshRegistry has no mesh of that name, and returns the name. registerRoster()
 * runs the same path ahead of time for each roster look. The registry is the only state shared
 * between calls.
 */
#include "WrestlerModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/Engine.h"
#include "roster/WrestlerLooks.h"

namespace tb::content {

namespace {
using Section = WrestlerModel::Section;

// Vertices per ring. Each one more adds two triangles between every pair of neighbouring rings, so
// wide parts get more and small ones fewer.
constexpr int kLimbAround = 12;
constexpr int kTorsoAround = 18;
constexpr int kHeadAround = 18;
constexpr int kHeadRows = 12;
constexpr int kSmallAround = 8;
// part() scales this by the build's height: at 1.05 a segment is 0.462. It has to agree with the
// rig's joint spacing, or knees and ankles drift away from their joints.
constexpr float kSegmentM = 0.44f;  // thigh and shin at height 1, as the rig's joints sit
// The head, hair, mohawk and beard are modelled round the origin, not round this point;
// skullCentre() hands the offset out for placing them.
const Vec3 kSkullCentre(0.0f, 0.17f, 0.01f);
const Vec3 kSkullHalf(0.114f, 0.13f, 0.124f);

// Both radii must be gone: a section flattened in one direction alone still counts as a ring.
bool isPole(const Section& s) {
    return s.rx <= 0.0f && s.rz <= 0.0f;
}

// A sine or cosine raised to a power below one keeps its sign and flattens the curve towards a
// box's side.
float squared(float v, float squareness) {
    // The exponent runs from 1 (a true ellipse) down to 0.4. At squareness 0.3 it is 0.82, which
    // lifts the 45 degree value from 0.707 to about 0.753 and so pushes the corners outward.
    const float e = 1.0f - 0.6f * std::clamp(squareness, 0.0f, 1.0f);
    // The power is taken of the absolute value because a negative base with a fractional exponent
    // gives NaN; copysign then puts the side back.
    return std::copysign(std::pow(std::abs(v), e), v);
}

// Turns the mesh by `rot` and moves it by `offset`; a rotation keeps the winding.
void place(MeshData& m, const glm::mat3& rot, Vec3 offset) {
    // Normals take the same matrix as positions, which holds for pure rotations. A scale in `rot`
    // would leave them bent and no longer of unit length.
    for (MeshVertex& v : m.vertices) {
        v.position = rot * v.position + offset;
        v.normal = rot * v.normal;
    }
}

void append(MeshData& into, const MeshData& from) {
    // Read before the insert: the appended indices count from the first vertex of `from`, which
    // lands at the old size. The two arguments must be different meshes, since inserting a
    // vector's own range into itself is undefined.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (std::uint32_t i : from.indices) into.indices.push_back(base + i);
}

glm::mat3 aboutX(float deg) {
    return glm::mat3(glm::rotate(Mat4(1.0f), deg * kDegToRad, Vec3(1, 0, 0)));
}
glm::mat3 aboutZ(float deg) {
    return glm::mat3(glm::rotate(Mat4(1.0f), deg * kDegToRad, Vec3(0, 0, 1)));
}

// Sections of an ellipsoid of half sizes `half`, from its top pole to `toPhi` (radians from the
// top), the last closed by a pole on the axis.
std::vector<Section> dome(Vec3 half, int rows, float toPhi, float squareness = 0.0f) {
    // Starts with the top pole, and the loop adds `rows` rings below it. With toPhi at half pi the
    // last ring is the full-width rim; at pi the ellipsoid is complete.
    std::vector<Section> s{{half.y, 0.0f, 0.0f}};
    for (int r = 1; r <= rows; ++r) {
        const float phi = toPhi * static_cast<float>(r) / static_cast<float>(rows);
        s.push_back({half.y * std::cos(phi), half.x * std::sin(phi), half.z * std::sin(phi), 0.0f,
                     squareness});
    }
    // The closing pole sits a hair under the last section, so y keeps falling and an open rim gets
    // an almost flat lid.
    s.push_back({s.back().y - 0.002f, 0.0f, 0.0f});
    return s;
}

// The skull, centred: round on top, the jaw narrowing under the cheeks and the chin forward.
std::vector<Section> headSections(float bulk) {
    std::vector<Section> s;
    for (int r = 0; r <= kHeadRows; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(kHeadRows);
        const float c = std::cos(phi), sn = std::sin(phi);
        // The ends are written as exact poles, because the sine of a rounded pi need not be zero
        // and could leave a tiny ring. Their z shifts, -0.01 and 0.02, are what the ring formula
        // below reaches at low = 0 and low = 1.
        if (r == 0 || r == kHeadRows) {
            s.push_back({kSkullHalf.y * c, 0.0f, 0.0f, r == 0 ? -0.01f : 0.02f});
            continue;
        }
        const float low = std::max(0.0f, -c);  // 0 above the eyes' line, 1 at the chin
        // At bulk 1, row 8 has phi = 120 degrees, so low is 0.5 and jaw is 1 - 0.3 * 0.25 = 0.925:
        // the half width is 0.114 * 0.866 * 0.925, about 0.091. Bulk adds just 0.07 per unit, so
        // heavy men get a slightly wider head.
        const float jaw = (0.93f + 0.07f * bulk) * (1.0f - 0.3f * low * low);
        s.push_back({kSkullHalf.y * c, kSkullHalf.x * sn * jaw,
                     kSkullHalf.z * sn * (1.0f - 0.12f * low), -0.01f * (1.0f - low) + 0.02f * low,
                     0.15f * low});
    }
    return s;
}

MeshData hairCap(float scale) {
    // A scalp shell tipped back, so the hairline rises over the forehead and drops to the nape.
    MeshData m = WrestlerModel::loft(dome(kSkullHalf * scale, 8, 0.5f * kPi), kHeadAround);
    place(m, aboutX(-30.0f), Vec3(0.0f, 0.0f, -0.008f));
    return m;
}

}  // namespace

// Skins the sections, listed in order along y, into one mesh. A part is closed when its list
// starts and ends with a pole; otherwise that end stays open. Six rings of 12 between two poles
// give 74 vertices and 144 triangles. An empty list gives an empty mesh.
MeshData WrestlerModel::loft(const std::vector<Section>& sections, int around) {
    MeshData m;
    around = std::max(around, 3);
    // Index of each section's first vertex. Poles add one vertex and rings add `around`, so the
    // position cannot be computed from the section number alone.
    std::vector<std::uint32_t> start;
    for (const Section& s : sections) {
        start.push_back(static_cast<std::uint32_t>(m.vertices.size()));
        if (isPole(s)) {
            m.vertices.push_back({Vec3(0.0f, s.y, s.cz), Vec3(0.0f)});
            continue;
        }
        for (int a = 0; a < around; ++a) {
            // Angle 0 points to +z, the front, and grows towards +x. The winding chosen below
            // depends on this direction.
            const float t = 2.0f * kPi * static_cast<float>(a) / static_cast<float>(around);
            m.vertices.push_back({Vec3(s.rx * squared(std::sin(t), s.squareness), s.y,
                                       s.cz + s.rz * squared(std::cos(t), s.squareness)),
                                  Vec3(0.0f)});
        }
    }
    const auto n = static_cast<std::uint32_t>(around);
    // Joins each section to the next: a fan where one of them is a pole, two triangles per facet
    // between rings. Writing i + 1 < size keeps an empty list from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const bool top = isPole(sections[i]), bottom = isPole(sections[i + 1]);
        // Two poles in a row have no surface between them, just a line.
        if (top && bottom) continue;
        const std::uint32_t r0 = start[i], r1 = start[i + 1];
        for (std::uint32_t a = 0; a < n; ++a) {
            // The last vertex joins back to the first, so the ring needs no duplicate seam vertex
            // and its normals stay smooth there.
            const std::uint32_t b = (a + 1) % n;
            if (top) {
                m.indices.insert(m.indices.end(), {r0, r1 + a, r1 + b});
            } else if (bottom) {
                m.indices.insert(m.indices.end(), {r0 + a, r1, r0 + b});
            } else {
                m.indices.insert(m.indices.end(), {r0 + a, r1 + a, r1 + b});
                m.indices.insert(m.indices.end(), {r0 + a, r1 + b, r0 + b});
            }
        }
    }
    // Sections listed from the bottom up wind the other way round: turn them outward.
    if (sections.size() > 1 && sections.front().y < sections.back().y)
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    // Smooth normals: each vertex takes the area-weighted normals of the faces round it, so the
    // seams between sections never show and the poles point along the axis.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        MeshVertex& a = m.vertices[m.indices[t]];
        MeshVertex& b = m.vertices[m.indices[t + 1]];
        MeshVertex& c = m.vertices[m.indices[t + 2]];
        // The cross product's length is twice the triangle's area, so summing it unnormalised does
        // the weighting. This has to follow the winding swap, or parts listed from the bottom up
        // would get normals pointing inward.
        const Vec3 f = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += f;
        b.normal += f;
        c.normal += f;
    }
    for (MeshVertex& v : m.vertices) {
        const float len = glm::length(v.normal);
        // A vertex with no faces, or whose faces cancel out, gets an upward normal instead of a
        // division by zero.
        v.normal = len > 1e-12f ? v.normal / len : Vec3(0.0f, 1.0f, 0.0f);
    }
    return m;
}

// Takes just the measurements that change geometry, so looks that differ in other ways can share
// meshes.
BodyBuild WrestlerModel::buildOf(const WrestlerLook& look) {
    return {look.heightScale, look.bulkScale, look.gutM};
}

Vec3 WrestlerModel::skullCentre() {
    return kSkullCentre;
}

// Height stretches lengths along the limbs, bulk widens the rings, gut swells the trunk. Section
// values read y, half width, half depth, z shift, squareness. Offsets left unscaled, mostly at the
// ends, let neighbouring parts overlap at the joints, so no gap opens when they bend.
MeshData WrestlerModel::part(BodyPart p, const BodyBuild& b) {
    const float h = b.height, w = b.bulk, g = b.gutM;
    const float seg = kSegmentM * h;
    switch (p) {
        case BodyPart::Pelvis: {
            // Hips joint frame; the trunks' seat, wide enough to take the thighs' tops.
            const float W = 0.2f * w + 0.5f * g, D = 0.13f * w + 0.5f * g;
            return loft({{0.11f, 0.0f, 0.0f},
                         {0.1f, 0.85f * W, 0.85f * D, 0.0f, 0.3f},
                         {0.05f, 0.97f * W, 0.98f * D, 0.0f, 0.3f},
                         {-0.02f, W, D, -0.005f, 0.3f},
                         {-0.1f, 0.97f * W, 0.97f * D, -0.01f, 0.3f},
                         {-0.15f, 0.8f * W, 0.8f * D, -0.01f, 0.3f},
                         {-0.185f, 0.42f * W, 0.5f * D, 0.0f, 0.2f},
                         {-0.195f, 0.0f, 0.0f}},
                        kTorsoAround);
        }
        case BodyPart::Belly: {
            // Spine joint frame: the waist, and a belly that pushes forward on the heavy men.
            const float W = 0.17f * w + 0.5f * g, D = 0.115f * w + 0.5f * g;
            // The gut adds to both the depth and the forward shift. At height and bulk 1 the ring
            // at 0.08 reaches 0.125 forward and 0.105 back with no gut; with a gut of 0.1 it has
            // depth 0.215 and shift 0.07, reaching 0.285 forward and 0.145 back.
            return loft({{-0.07f, 0.0f, 0.0f},
                         {-0.06f, 0.85f * W, 0.85f * D, 0.0f, 0.25f},
                         {0.0f, 0.98f * W, D, 0.005f + 0.3f * g, 0.25f},
                         {0.08f * h, W, D + 0.5f * g, 0.01f + 0.6f * g, 0.25f},
                         {0.16f * h, 0.98f * W, D + 0.3f * g, 0.01f + 0.4f * g, 0.25f},
                         {0.24f * h, 0.96f * W, 0.95f * D, 0.005f + 0.1f * g, 0.25f},
                         {0.27f * h, 0.7f * W, 0.7f * D, 0.0f, 0.25f},
                         {0.28f * h, 0.0f, 0.0f}},
                        kTorsoAround);
        }
        case BodyPart::Chest:
            // Chest joint frame: ribs widening to the pecs and shoulders, traps up to the neck.
            return loft({{-0.05f * h, 0.0f, 0.0f},
                         {-0.04f * h, 0.14f * w, 0.1f * w, 0.0f, 0.25f},
                         {0.0f, 0.175f * w, 0.12f * w, 0.005f, 0.25f},
                         {0.08f * h, 0.2f * w, 0.132f * w, 0.014f, 0.3f},
                         {0.16f * h, 0.228f * w, 0.14f * w, 0.02f, 0.3f},
                         {0.22f * h, 0.25f * w, 0.13f * w, 0.01f, 0.3f},
                         {0.27f * h, 0.235f * w, 0.11f * w, 0.0f, 0.3f},
                         {0.3f * h, 0.16f * w, 0.09f * w, -0.005f, 0.2f},
                         {0.32f * h, 0.08f * w, 0.07f * w, -0.005f},
                         {0.33f * h, 0.0f, 0.0f}},
                        kTorsoAround);
        case BodyPart::Neck: {
            // The fixed 0.05 damps the effect of bulk: 1.0 gives 0.068 and 1.2 gives 0.0716.
            const float r = 0.05f + 0.018f * w;
            return loft({{-0.07f, 0.0f, 0.0f},
                         {-0.06f, r * 1.2f, r * 1.05f},
                         {0.0f, r, 0.95f * r},
                         {0.08f, 0.92f * r, 0.9f * r, 0.005f},
                         {0.12f, 0.85f * r, 0.85f * r, 0.01f},
                         {0.13f, 0.0f, 0.0f}},
                        kSmallAround + 4);
        }
        case BodyPart::Head:
            return loft(headSections(w), kHeadAround);
        case BodyPart::UpperArm:
            return loft({{0.075f, 0.0f, 0.0f},
                         {0.06f, 0.05f * w, 0.05f * w},
                         {0.02f, 0.078f * w, 0.075f * w},
                         {-0.06f * h, 0.072f * w, 0.07f * w},
                         {-0.14f * h, 0.068f * w, 0.066f * w, 0.008f},
                         {-0.24f * h, 0.056f * w, 0.054f * w},
                         {-0.31f * h, 0.05f * w, 0.048f * w},
                         {-0.31f * h - 0.03f, 0.035f * w, 0.033f * w},
                         {-0.31f * h - 0.045f, 0.0f, 0.0f}},
                        kLimbAround);
        case BodyPart::Forearm:
            return loft({{0.05f, 0.0f, 0.0f},
                         {0.04f, 0.03f * w, 0.028f * w},
                         {0.0f, 0.05f * w, 0.047f * w},
                         {-0.07f * h, 0.058f * w, 0.052f * w},
                         {-0.16f * h, 0.05f * w, 0.044f * w},
                         {-0.25f * h, 0.04f * w, 0.035f * w},
                         {-0.27f * h, 0.03f * w, 0.028f * w},
                         {-0.28f * h, 0.0f, 0.0f}},
                        kLimbAround);
        // Shares the forearm's frame: it starts at -0.255 of the height, inside the forearm's end
        // at -0.28, which hides the wrist joint.
        case BodyPart::Hand:
            // A closed fist: a rounded block, knuckles a little forward.
            return loft({{-0.255f * h, 0.0f, 0.0f},
                         {-0.26f * h, 0.035f * w, 0.035f, 0.0f, 0.5f},
                         {-0.29f * h, 0.048f * w, 0.05f, 0.005f, 0.6f},
                         {-0.34f * h, 0.05f * w, 0.056f, 0.01f, 0.6f},
                         {-0.37f * h, 0.04f * w, 0.045f, 0.01f, 0.5f},
                         {-0.375f * h, 0.0f, 0.0f, 0.01f}},
                        kSmallAround + 2);
        // A sleeve in the forearm's frame, kept wider than the arm beneath. At -0.24 of the height
        // it is 0.047 wide where the forearm is about 0.041; equal radii would make the two
        // surfaces flicker.
        case BodyPart::Tape:
            return loft({{-0.2f * h, 0.0f, 0.0f},
                         {-0.205f * h, 0.049f * w, 0.044f * w},
                         {-0.24f * h, 0.047f * w, 0.041f * w},
                         {-0.27f * h, 0.043f * w, 0.038f * w},
                         {-0.275f * h, 0.0f, 0.0f}},
                        kLimbAround);
        case BodyPart::Thigh:
            // Hip joint frame, lifted so y = 0 is the trunks' leg hem: the part above wears
            // the trunks, the part below the skin (or the tights).
            {
                MeshData m = loft({{0.08f, 0.0f, 0.0f},
                                   {0.06f, 0.07f * w, 0.07f * w},
                                   {0.0f, 0.098f * w, 0.098f * w},
                                   {-0.2f * seg, 0.1f * w, 0.095f * w, 0.006f},
                                   {-0.55f * seg, 0.088f * w, 0.085f * w, 0.006f},
                                   {-0.85f * seg, 0.07f * w, 0.068f * w},
                                   {-seg, 0.064f * w, 0.062f * w},
                                   {-seg - 0.04f, 0.045f * w, 0.045f * w},
                                   {-seg - 0.06f, 0.0f, 0.0f}},
                                  kLimbAround);
                // The hip joint ends up at y = 0.1 in the finished mesh and the knee at 0.1 - seg,
                // so whoever places the thigh must allow for that shift.
                place(m, glm::mat3(1.0f), Vec3(0.0f, 0.1f, 0.0f));
                return m;
            }
        case BodyPart::Shin:
            return loft({{0.06f, 0.0f, 0.0f},
                         {0.045f, 0.05f * w, 0.05f * w},
                         {0.0f, 0.062f * w, 0.06f * w},
                         {-0.15f * seg, 0.07f * w, 0.066f * w, -0.008f},
                         {-0.45f * seg, 0.058f * w, 0.055f * w},
                         {-0.8f * seg, 0.045f * w, 0.042f * w},
                         {-0.95f * seg, 0.042f * w, 0.04f * w},
                         {-seg + 0.01f, 0.0f, 0.0f}},
                        kLimbAround);
        // Shifted forward so that it shows in front and sinks in behind: at y = 0 and bulk 1 it
        // spans z from -0.03 to 0.07, while the shin spans -0.06 to 0.06.
        case BodyPart::Kneepad:
            return loft({{0.075f, 0.0f, 0.0f},
                         {0.06f, 0.05f * w, 0.035f * w, 0.02f * w, 0.3f},
                         {0.0f, 0.072f * w, 0.05f * w, 0.02f * w, 0.4f},
                         {-0.05f, 0.066f * w, 0.046f * w, 0.02f * w, 0.4f},
                         {-0.07f, 0.0f, 0.0f, 0.02f * w}},
                        kLimbAround);
        // In the shin's frame and wider than the shin all the way down; the bulge at -0.46 of the
        // segment forms the cuff.
        case BodyPart::Boot:
            return loft({{-0.42f * seg, 0.0f, 0.0f},
                         {-0.43f * seg, 0.062f * w, 0.06f * w},
                         {-0.46f * seg, 0.072f * w, 0.07f * w},
                         {-0.5f * seg, 0.066f * w, 0.064f * w},
                         {-0.75f * seg, 0.062f * w, 0.06f * w},
                         {-0.95f * seg, 0.064f * w, 0.07f * w, 0.008f},
                         {-seg, 0.066f * w, 0.074f * w, 0.014f},
                         {-seg - 0.012f, 0.0f, 0.0f, 0.014f}},
                        kLimbAround);
        case BodyPart::Foot: {
            // Built along y, toe first, then laid forward: +y becomes +z, the depth the height.
            MeshData m = loft({{0.14f, 0.0f, 0.0f},
                               {0.13f, 0.032f * w, 0.022f, 0.0f, 0.5f},
                               {0.1f, 0.056f * w, 0.036f, 0.0f, 0.6f},
                               {0.0f, 0.066f * w, 0.045f, 0.0f, 0.6f},
                               {-0.09f, 0.058f * w, 0.045f, 0.0f, 0.6f},
                               {-0.12f, 0.042f * w, 0.036f, 0.0f, 0.5f},
                               {-0.13f, 0.0f, 0.0f}},
                              kSmallAround + 2);
            // The middle ring's half depth of 0.045 becomes half the foot's height, so the foot
            // reaches that far above and below its origin. Its length, 0.27, does not follow the
            // build.
            place(m, aboutX(90.0f), Vec3(0.0f));
            return m;
        }
        case BodyPart::HairCrop:
            return hairCap(1.07f);
        case BodyPart::HairLong: {
            MeshData m = hairCap(1.08f);
            // Hair falling behind the neck to the shoulders.
            MeshData fall = loft({{0.06f, 0.0f, 0.0f},
                                  {0.05f, 0.1f, 0.05f},
                                  {-0.05f, 0.12f, 0.06f},
                                  {-0.17f, 0.125f, 0.055f, -0.01f},
                                  {-0.27f, 0.11f, 0.04f, -0.02f},
                                  {-0.285f, 0.0f, 0.0f, -0.02f}},
                                 kSmallAround + 4);
            // Moved before the join, because place() shifts every vertex of the mesh it is given
            // and would drag the cap along.
            place(fall, glm::mat3(1.0f), Vec3(0.0f, 0.0f, -0.085f));
            append(m, fall);
            return m;
        }
        case BodyPart::Mohawk: {
            MeshData m = loft(dome({0.024f, 0.06f, 0.15f}, 8, kPi, 0.2f), kSmallAround + 6);
            // The centre at 0.105 lies below the skull's crown at 0.13, so the crest's underside
            // is buried in the head. The tilt raises its front end and lowers the back.
            place(m, aboutX(-12.0f), Vec3(0.0f, 0.105f, -0.015f));
            return m;
        }
        // The rings' rear halves lie inside the skull, so the beard shows at the front and sides.
        // At y = -0.07 it reaches z = 0.14, against about 0.104 for the face.
        case BodyPart::Beard:
            // Round the jaw and over the chin, in the skull's centred frame.
            return loft({{-0.005f, 0.0f, 0.0f, 0.03f},
                         {-0.02f, 0.1f, 0.095f, 0.03f},
                         {-0.07f, 0.095f, 0.1f, 0.04f},
                         {-0.115f, 0.065f, 0.08f, 0.055f},
                         {-0.15f, 0.032f, 0.045f, 0.07f},
                         {-0.16f, 0.0f, 0.0f, 0.07f}},
                        kHeadAround);
        case BodyPart::Nose:
            return loft({{0.025f, 0.0f, 0.0f},
                         {0.015f, 0.011f, 0.01f, -0.004f},
                         {-0.015f, 0.015f, 0.018f, 0.004f},
                         {-0.035f, 0.022f, 0.022f, 0.008f, 0.2f},
                         {-0.042f, 0.0f, 0.0f, 0.006f}},
                        kSmallAround);
        case BodyPart::Ear:
            return loft(dome({0.014f, 0.032f, 0.022f}, 6, kPi), kSmallAround);
        case BodyPart::Brow: {
            // A ridge across the forehead: built along y, turned to lie along x.
            MeshData m = loft({{0.078f, 0.0f, 0.0f},
                               {0.07f, 0.008f, 0.01f},
                               {0.03f, 0.013f, 0.015f},
                               {-0.03f, 0.013f, 0.015f},
                               {-0.07f, 0.008f, 0.01f},
                               {-0.078f, 0.0f, 0.0f}},
                              kSmallAround);
            // Turns +y into +x, so the half widths listed above become the ridge's half height
            // while the depths stay depths.
            place(m, aboutZ(-90.0f), Vec3(0.0f));
            return m;
        }
        // Count is the number of parts, not a part, and yields an empty mesh. With no default
        // label, a compiler that checks switches can point out a newly added part that has no
        // case.
        case BodyPart::Count:
            break;
    }
    return {};
}

// The name is the registry key, so it must hold everything part() reads. Three decimals mean that
// heights of 1.0301 and 1.0304 share one mesh. Parts that ignore the build still get a separate
// entry for each build.
std::string WrestlerModel::meshName(BodyPart p, const BodyBuild& b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Wrestler/%d/%.3f/%.3f/%.3f", static_cast<int>(p),
                  static_cast<double>(b.height), static_cast<double>(b.bulk),
                  static_cast<double>(b.gutM));
    return buf;
}

std::string WrestlerModel::mesh(Engine& engine, BodyPart p, const BodyBuild& build) {
    std::string name = meshName(p, build);
    MeshRegistry& registry = engine.module<MeshRegistry>();
    // The first mesh stored under a name stays; later calls skip the modelling and just return the
    // name.
    if (!registry.find(name)) registry.add(name, part(p, build));
    return name;
}

// Fills the registry up front so that no part of a roster look has to be modelled on first use.
// Looks with equal builds find the entries already there. The loop relies on BodyPart running from
// 0 to Count without gaps.
void WrestlerModel::registerRoster(Engine& engine) {
    for (const WrestlerLook& look : wrestlerLooks())
        for (int p = 0; p < static_cast<int>(BodyPart::Count); ++p)
            mesh(engine, static_cast<BodyPart>(p), buildOf(look));
}

}  // namespace tb::content

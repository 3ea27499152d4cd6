/*
 * Builds the vertex and index lists of primitive shapes on the CPU, without touching GL. The
 * shapes share addVertex and addQuad; spheres and capsules go through sphereRows, which lists rows
 * from pole to pole, and latLongGrid, which turns those rows into vertices and triangles.
 * Triangles run counter-clockwise seen from the side their normal points to, and corners are
 * repeated where two surfaces need different normals. Indices count from the mesh's own first
 * vertex, so parts can be appended one after another.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tb::render {

namespace {

std::uint32_t addVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.vertices.push_back({p, n});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Splits the quad along its a-c diagonal: corners 0, 1, 2, 3 give triangles 0 1 2 and 0 2 3. The
// corners must run counter-clockwise round the visible side, or both triangles face away.
void addQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A latitude-longitude grid of rows given by their polar angle (0 at the top) and a lift along
// y, so one routine makes spheres and capsules (the equator doubled, halves pulled apart).
struct Row {
    float phi;
    float liftY;
};

// Expects the rows from top to bottom and `around` above zero, since it divides by it. A sphere of
// 20 segments has 11 rows of 21 vertices; its 10 bands of 20 cells would make 400 triangles, and
// the two pole bands drop 20 each, which leaves 360.
void latLongGrid(MeshData& m, int around, const std::vector<Row>& rows, float radius) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Row& row : rows) {
        for (int a = 0; a <= around; ++a) {
            const float theta = 2.0f * kPi * static_cast<float>(a) / static_cast<float>(around);
            const Vec3 n(std::sin(row.phi) * std::sin(theta), std::cos(row.phi),
                         std::sin(row.phi) * std::cos(theta));
            // The lift moves the position but not the normal, so the wall between a capsule's two
            // equator rows gets the equator's horizontal normals and shades as a straight tube.
            addVertex(m, n * radius + Vec3(0, row.liftY, 0), n);
        }
    }
    // Each row repeats its first point at a full turn, so the last cell can use i + 1 like the
    // others, with no wrap back to column 0.
    const auto stride = static_cast<std::uint32_t>(around + 1);
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        // At a pole one triangle of each quad has no area: leave it out of the budget.
        const bool topPole = rows[r].phi <= 0.0f;
        const bool bottomPole = rows[r + 1].phi >= kPi;
        for (int a = 0; a < around; ++a) {
            const std::uint32_t i =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(a);
            if (!bottomPole) m.indices.insert(m.indices.end(), {i, i + stride, i + stride + 1});
            if (!topPole) m.indices.insert(m.indices.end(), {i, i + stride + 1, i + 1});
        }
    }
}

// `rows` counts the steps, so the list has one entry more, and another when the equator is
// doubled. With 2 rows and a half gap of 0.3, the angles 0, 90, 90 and 180 degrees get lifts of
// 0.3, 0.3, -0.3 and -0.3; the two equal angles span the straight wall.
std::vector<Row> sphereRows(int rows, float halfGapM) {
    std::vector<Row> out;
    for (int r = 0; r <= rows; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rows);
        if (2 * r == rows && halfGapM > 0.0f) {
            out.push_back({phi, halfGapM});
            out.push_back({phi, -halfGapM});
        } else {
            out.push_back({phi, 2 * r < rows ? halfGapM : -halfGapM});
        }
    }
    return out;
}

}  // namespace

// Each face has four vertices of its own, 24 in all, because the three faces meeting at a corner
// need different normals there; shared vertices would round off the lighting.
MeshData MeshBuilder::box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face, ordered so that u × v = n (counter-clockwise outside).
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(-n.z, 0, n.x);
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const std::uint32_t a = addVertex(m, c - u * 0.5f - v * 0.5f, n);
        const std::uint32_t b = addVertex(m, c + u * 0.5f - v * 0.5f, n);
        const std::uint32_t d = addVertex(m, c + u * 0.5f + v * 0.5f, n);
        const std::uint32_t e = addVertex(m, c - u * 0.5f + v * 0.5f, n);
        addQuad(m, a, b, d, e);
    }
    return m;
}

MeshData MeshBuilder::plane() {
    MeshData m;
    const Vec3 n(0, 1, 0);
    const std::uint32_t a = addVertex(m, {-0.5f, 0, 0.5f}, n);
    const std::uint32_t b = addVertex(m, {0.5f, 0, 0.5f}, n);
    const std::uint32_t c = addVertex(m, {0.5f, 0, -0.5f}, n);
    const std::uint32_t d = addVertex(m, {-0.5f, 0, -0.5f}, n);
    addQuad(m, a, b, c, d);
    return m;
}

// Vertices go row by row from z = +0.5 to z = -0.5, and a count below 1 is raised to 1 to keep the
// division valid. With 2 cells the stride is 3, so the first cell joins vertices 0, 1, 4 and 3.
MeshData MeshBuilder::plane(int cells) {
    cells = std::max(cells, 1);
    MeshData m;
    const Vec3 n(0, 1, 0);
    const auto stride = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            addVertex(m,
                      {-0.5f + static_cast<float>(i) / static_cast<float>(cells), 0.0f,
                       0.5f - static_cast<float>(j) / static_cast<float>(cells)},
                      n);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t a = j * stride + i;
            addQuad(m, a, a + 1, a + stride + 1, a + stride);
        }
    return m;
}

MeshData MeshBuilder::quad() {
    MeshData m;
    const Vec3 n(0, 0, 1);
    const std::uint32_t a = addVertex(m, {-0.5f, -0.5f, 0}, n);
    const std::uint32_t b = addVertex(m, {0.5f, -0.5f, 0}, n);
    const std::uint32_t c = addVertex(m, {0.5f, 0.5f, 0}, n);
    const std::uint32_t d = addVertex(m, {-0.5f, 0.5f, 0}, n);
    addQuad(m, a, b, c, d);
    return m;
}

// Four segments are the least that still give a row between the poles: segments / 2 is then 2
// steps, which means pole, equator, pole.
MeshData MeshBuilder::sphere(int segments) {
    MeshData m;
    segments = std::max(segments, 4);
    latLongGrid(m, segments, sphereRows(segments / 2, 0.0f), 0.5f);
    return m;
}

MeshData MeshBuilder::capsule(float diameterM, float heightM, int segments) {
    MeshData m;
    segments = std::max(segments, 4) & ~1;  // even, so the equator is a row
    const float radius = diameterM * 0.5f;
    latLongGrid(m, segments, sphereRows(segments / 2, std::max(0.0f, heightM * 0.5f - radius)),
                radius);
    return m;
}

MeshData MeshBuilder::cylinder(int segments) {
    MeshData m;
    segments = std::max(segments, 3);
    // Appends a closed ring of segments + 1 vertices at height y and returns the index of its
    // first one. Side rings take the outward direction as normal and ignore capNormal; cap rings
    // use capNormal throughout.
    const auto ring = [&](float y, bool side, Vec3 capNormal) {
        const auto start = static_cast<std::uint32_t>(m.vertices.size());
        for (int a = 0; a <= segments; ++a) {
            const float t = 2.0f * kPi * static_cast<float>(a) / static_cast<float>(segments);
            const Vec3 dir(std::sin(t), 0, std::cos(t));
            addVertex(m, dir * 0.5f + Vec3(0, y, 0), side ? dir : capNormal);
        }
        return start;
    };
    const std::uint32_t bottom = ring(-0.5f, true, {});
    const std::uint32_t top = ring(0.5f, true, {});
    for (std::uint32_t a = 0; a < static_cast<std::uint32_t>(segments); ++a)
        addQuad(m, bottom + a, bottom + a + 1, top + a + 1, top + a);
    // The caps get rims of their own instead of reusing the side's rings, so the edge stays sharp.
    // The bottom fan swaps its two rim vertices because the same turning direction, seen from
    // below, is clockwise.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? 0.5f : -0.5f;
        const Vec3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        const std::uint32_t centre = addVertex(m, {0, y, 0}, n);
        const std::uint32_t rim = ring(y, false, n);
        for (std::uint32_t a = 0; a < static_cast<std::uint32_t>(segments); ++a) {
            if (cap == 0)
                m.indices.insert(m.indices.end(), {centre, rim + a, rim + a + 1});
            else
                m.indices.insert(m.indices.end(), {centre, rim + a + 1, rim + a});
        }
    }
    return m;
}

MeshData MeshBuilder::roundedBox(const Vec3& sizeM, float radiusM, int cornerSegments) {
    const Vec3 half = sizeM * 0.5f;
    // The radius can't exceed half the shortest edge, so `inner` never goes negative, which
    // glm::clamp below relies on for its bounds.
    const float r = std::clamp(radiusM, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - Vec3(r);
    const int k = std::max(cornerSegments, 1);
    // Each face is a grid whose lines sit on the flat part's edges and step out over the
    // corner; every grid point is pulled back onto the box inflated by r around `inner`.
    auto lines = [&](float innerHalf, float outerHalf) {
        std::vector<float> t;
        for (int i = k; i >= 1; --i)
            t.push_back(-innerHalf -
                        (outerHalf - innerHalf) * static_cast<float>(i) / static_cast<float>(k));
        t.push_back(-innerHalf);
        // When the flat part has no width both of its edges are the same line, and adding it twice
        // would make a strip of quads with no area.
        if (innerHalf > 1e-6f) t.push_back(innerHalf);
        for (int i = 1; i <= k; ++i)
            t.push_back(innerHalf +
                        (outerHalf - innerHalf) * static_cast<float>(i) / static_cast<float>(k));
        return t;
    };
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(-n.z, 0, n.x);
        const Vec3 v = glm::cross(n, u);
        const auto axis = [](Vec3 d) {
            return std::abs(d.x) > 0.5f ? 0 : (std::abs(d.y) > 0.5f ? 1 : 2);
        };
        const int ua = axis(u), va = axis(v), na = axis(n);
        const std::vector<float> us = lines(inner[ua], half[ua]);
        const std::vector<float> vs = lines(inner[va], half[va]);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (float vv : vs)
            for (float uu : us) {
                Vec3 p(0.0f);
                // The sign makes growing grid values run along u and v even where those point down
                // a negative axis. Without it, some faces would come out wound the other way.
                p[ua] = uu * (u[ua] > 0 ? 1.0f : -1.0f);
                p[va] = vv * (v[va] > 0 ? 1.0f : -1.0f);
                p[na] = half[na] * n[na];
                // For a 1 m cube with a radius of 0.2, `inner` is 0.3 on each axis. The corner
                // (0.5, 0.5, 0.5) clamps to (0.3, 0.3, 0.3) and is then set 0.2 away along the
                // diagonal, at about 0.415 on each axis. Faces that share an edge arrive at the
                // same points and normals there, so no seam shows.
                const Vec3 c = glm::clamp(p, -inner, inner);
                const Vec3 d = p - c;
                // With a radius of zero the point is already inside the clamp box and the
                // difference has no direction to normalize, so the face normal stands in.
                const Vec3 dir = glm::length(d) > 1e-7f ? glm::normalize(d) : n;
                addVertex(m, c + dir * r, dir);
            }
        const auto stride = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < stride; ++i) {
                const std::uint32_t a = base + j * stride + i;
                addQuad(m, a, a + 1, a + stride + 1, a + stride);
            }
    }
    return m;
}

}  // namespace tb::render

// The primitive meshes: closed convex shells wound counter-clockwise seen from outside (the
// renderer culls by that), unit normals pointing out, and extents matching the size asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/MeshBuilder.h"

using namespace tb;
using tb::render::MeshBuilder;

namespace {

struct Case {
    std::string name;
    MeshData mesh;
    Vec3 halfExtentM;
    std::size_t maxTriangles;  // the fight's budget is counted in these
};

}  // namespace

TEST(MeshBuilder, ShapesAreOutwardWoundShellsOfTheirSize) {
    const Case cases[] = {
        {"box", MeshBuilder::box(), {0.5f, 0.5f, 0.5f}, 12},
        {"sphere", MeshBuilder::sphere(20), {0.5f, 0.5f, 0.5f}, 400},
        {"cylinder", MeshBuilder::cylinder(20), {0.5f, 0.5f, 0.5f}, 80},
        {"capsule", MeshBuilder::capsule(0.3f, 1.2f, 16), {0.15f, 0.6f, 0.15f}, 300},
        // Shorter than wide: the ends meet and it is a ball.
        {"squat capsule", MeshBuilder::capsule(0.6f, 0.2f, 16), {0.3f, 0.3f, 0.3f}, 300},
        {"rounded box",
         MeshBuilder::roundedBox({0.4f, 1.0f, 0.2f}, 0.05f, 2),
         {0.2f, 0.5f, 0.1f},
         400},
        // A radius past half the thinnest edge is clamped, so the shell stays inside the box.
        {"over-rounded box",
         MeshBuilder::roundedBox({0.4f, 1.0f, 0.2f}, 5.0f, 2),
         {0.2f, 0.5f, 0.1f},
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        ASSERT_EQ(m.indices.size() % 3, 0u);
        EXPECT_LE(m.triangleCount(), c.maxTriangles);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Convex and centred: every normal leans away from the centre.
            EXPECT_GT(glm::dot(v.normal, v.position), -1e-5f);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.halfExtentM[a], 1e-4f) << "axis " << a;
            EXPECT_NEAR(lo[a], -c.halfExtentM[a], 1e-4f) << "axis " << a;
        }
        double area = 0.0;
        int inward = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const Vec3 p0 = m.vertices[m.indices[i]].position,
                       p1 = m.vertices[m.indices[i + 1]].position,
                       p2 = m.vertices[m.indices[i + 2]].position;
            const Vec3 n = glm::cross(p1 - p0, p2 - p0);
            area += 0.5 * glm::length(n);
            if (glm::length(n) > 1e-9f && glm::dot(n, (p0 + p1 + p2) / 3.0f) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_GT(area, 0.0);
    }
}

TEST(MeshBuilder, FlatShapesFaceTheirNormal) {
    for (const MeshData& m : {MeshBuilder::plane(), MeshBuilder::quad()}) {
        const Vec3 facing = m.vertices[0].normal;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 p0 = m.vertices[m.indices[i]].position,
                       p1 = m.vertices[m.indices[i + 1]].position,
                       p2 = m.vertices[m.indices[i + 2]].position;
            EXPECT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), facing), 0.0f);
        }
    }
}

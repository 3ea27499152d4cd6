// The wrestlers' generated meshes: closed, wound outward, jointed without gaps, and built
// differently for the heavy and the lean men.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "content/WrestlerModel.h"
#include "content/roster/WrestlerLooks.h"
#include "platform/scene/Engine.h"

using namespace tb;
using namespace tb::content;

namespace {

float bottomY(const MeshData& m) {
    float y = 1e9f;
    for (const MeshVertex& v : m.vertices) y = std::min(y, v.position.y);
    return y;
}
float topY(const MeshData& m) {
    float y = -1e9f;
    for (const MeshVertex& v : m.vertices) y = std::max(y, v.position.y);
    return y;
}
float widthX(const MeshData& m) {
    float lo = 1e9f, hi = -1e9f;
    for (const MeshVertex& v : m.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    return hi - lo;
}

}  // namespace

TEST(WrestlerModel, EveryPartOfEveryBuildIsClosedAndFacesOutward) {
    for (int i = 0; i < kLookCount; ++i) {
        const BodyBuild build = WrestlerModel::buildOf(wrestlerLook(i));
        for (int p = 0; p < static_cast<int>(BodyPart::Count); ++p) {
            SCOPED_TRACE("look " + std::to_string(i) + " part " + std::to_string(p));
            const MeshData m = WrestlerModel::part(static_cast<BodyPart>(p), build);
            ASSERT_GT(m.triangleCount(), 20u);
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // Closed: every edge is shared by one triangle each way round, so no hole shows
            // the inside and every face has a neighbour the other way.
            std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
            double volume = 0.0;
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const std::uint32_t k[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
                for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
                const Vec3 a = m.vertices[k[0]].position, b = m.vertices[k[1]].position,
                           c = m.vertices[k[2]].position;
                volume += glm::dot(a, glm::cross(b, c)) / 6.0;
            }
            for (const auto& [edge, count] : edges) {
                ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second;
                ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
            }
            // Counter-clockwise seen from outside encloses a positive volume.
            EXPECT_GT(volume, 0.0) << "wound inside out: the renderer would cull the outside";
            for (const MeshVertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
    }
}

TEST(WrestlerModel, LimbsOverlapAcrossEveryJointSoBendsOpenNoGap) {
    for (int i : {0, 1, 3, 10}) {
        const WrestlerLook& look = wrestlerLook(i);
        const BodyBuild b = WrestlerModel::buildOf(look);
        const float h = look.heightScale;
        // The elbow sits 0.31 h below the shoulder; the knee one segment below the hip.
        const float elbow = -0.31f * h, knee = -0.44f * h;
        const struct {
            BodyPart upper, lower;
            float jointY;
        } joints[] = {{BodyPart::UpperArm, BodyPart::Forearm, elbow},
                      {BodyPart::Thigh, BodyPart::Shin, knee}};
        for (const auto& j : joints) {
            SCOPED_TRACE("look " + std::to_string(i) + " part " +
                         std::to_string(static_cast<int>(j.upper)));
            MeshData upper = WrestlerModel::part(j.upper, b);
            // The thigh's mesh is lifted so its origin is the trunks' hem.
            if (j.upper == BodyPart::Thigh)
                for (MeshVertex& v : upper.vertices) v.position.y -= 0.1f;
            const MeshData lower = WrestlerModel::part(j.lower, b);
            EXPECT_LT(bottomY(upper), j.jointY - 0.03f) << "the upper part ends past the joint";
            EXPECT_GT(topY(lower), 0.03f) << "the lower part starts above its joint";
        }
    }
}

TEST(WrestlerModel, BuildsDifferAndShareMeshesOnlyWithinABuild) {
    // The heaviest man's chest is far broader than the leanest man's.
    const float heavy =
        widthX(WrestlerModel::part(BodyPart::Chest, WrestlerModel::buildOf(wrestlerLook(3))));
    const float lean =
        widthX(WrestlerModel::part(BodyPart::Chest, WrestlerModel::buildOf(wrestlerLook(1))));
    EXPECT_GT(heavy, 1.3f * lean);
    Engine engine;
    WrestlerModel::registerRoster(engine);
    const MeshRegistry& reg = engine.module<MeshRegistry>();
    const std::string a =
        WrestlerModel::meshName(BodyPart::Chest, WrestlerModel::buildOf(wrestlerLook(3)));
    const std::string alt =
        WrestlerModel::meshName(BodyPart::Chest, WrestlerModel::buildOf(alternateLook(3)));
    EXPECT_EQ(a, alt) << "the alternate gear is the same man's body";
    ASSERT_NE(reg.find(a), nullptr);
    EXPECT_EQ(reg.find(a)->revision, 1) << "registered once however many bodies wear it";
    EXPECT_NE(a, WrestlerModel::meshName(BodyPart::Chest, WrestlerModel::buildOf(wrestlerLook(1))));
}

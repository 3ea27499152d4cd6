#include "ArenaArt.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "ArenaDressing.h"
#include "LookFollower.h"
#include "RingArt.h"
#include "WrestlerModel.h"
#include "fight/combat/MaterialLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/MeshRegistry.h"
#include "platform/scene/Renderable.h"

namespace tb::content {

namespace {
using Shape = Renderable::Shape;

constexpr float kFloorY = -kApronDropM;
constexpr float kBarrierHalfM = 5.8f;
constexpr float kFirstRowM = 7.4f;  // the front row's distance from the ring's centre
constexpr float kRowDepthM = 0.95f;
constexpr float kRowRiseM = 0.5f;
constexpr float kSeatGapM = 0.72f;
constexpr int kRowsFarAndSides = 3;
constexpr int kRowsBehindCamera = 2;  // seen only when the camera turns round
constexpr float kShoulderAboveSeatM = 0.5f;
constexpr float kWallM = 13.5f;
constexpr float kTrussHeightM = 5.6f;
constexpr const char* kBeamMesh = "LampBeam";
constexpr float kBeamAimIn = 0.45f;  // of the lamp's offset from the centre, where it lands
constexpr float kBeamFootM = 1.15f;  // the beam's radius on the mat
constexpr float kBeamLampM = 0.14f;  // and at the lamp
// Warm light; alpha below one makes it light in the air, its strength.
const Vec4 kBeamLight{1.0f, 0.92f, 0.75f, 0.4f};

Vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// The crowd's shirts by look and figure group (arms down, arms up). Look 0 is a warm home
// crowd in reds, golds and whites; look 1 a cool one in blues, greens and purples, so the
// stands change colour at a glance. A figure keeps its place in the list across looks.
constexpr int kShirtsPerLook = 6;
const Vec4 kCrowdShirts[kDressedCrowdLooks][kCrowdGroups][kShirtsPerLook] = {
    {{rgb(0.8f, 0.15f, 0.15f), rgb(0.9f, 0.9f, 0.9f), rgb(0.1f, 0.1f, 0.1f), rgb(0.95f, 0.8f, 0.2f),
      rgb(0.9f, 0.5f, 0.15f), rgb(0.55f, 0.08f, 0.1f)},
     {rgb(0.9f, 0.12f, 0.1f), rgb(0.98f, 0.75f, 0.1f), rgb(0.95f, 0.95f, 0.95f),
      rgb(0.95f, 0.45f, 0.1f), rgb(0.7f, 0.05f, 0.15f), rgb(0.95f, 0.85f, 0.6f)}},
    {{rgb(0.15f, 0.3f, 0.8f), rgb(0.2f, 0.6f, 0.3f), rgb(0.55f, 0.25f, 0.6f),
      rgb(0.1f, 0.55f, 0.65f), rgb(0.08f, 0.12f, 0.4f), rgb(0.7f, 0.75f, 0.8f)},
     {rgb(0.1f, 0.25f, 0.85f), rgb(0.3f, 0.75f, 0.9f), rgb(0.45f, 0.8f, 0.3f),
      rgb(0.45f, 0.2f, 0.75f), rgb(0.05f, 0.45f, 0.5f), rgb(0.8f, 0.9f, 1.0f)}},
};

struct Shirt {
    Renderable* figure;
    int index;  // into the look's list
};

void dressCrowd(const std::vector<Shirt>& shirts, int group, int look) {
    if (look < 0 || look >= kDressedCrowdLooks) {
        logWarning("crowd: look " + std::to_string(look) + " is not one of 0.." +
                   std::to_string(kDressedCrowdLooks - 1) + "; the crowd keeps its look");
        return;
    }
    for (const Shirt& s : shirts) s.figure->color2 = kCrowdShirts[look][group][s.index];
}

// A seated figure seen from the ring, origin at the shoulders, facing +z. Above the shoulders
// (y > 0) is skin: head and raised arms; below is the clothes' colour, drawn with the lower-half
// pattern, so one mesh and one instance carry both colours. Round head and shoulders, so the
// stands read as people rather than blocks even in the hall's half light.
MeshData figure(bool armsUp) {
    // Few sides: a stand holds hundreds of them, and every vertex is shaded on the CPU of a
    // software rasterizer; smooth normals still round them off at the stands' distance.
    using S = WrestlerModel::Section;
    MeshData m = WrestlerModel::loft(
        {{0.25f, 0.0f, 0.0f}, {0.2f, 0.085f, 0.09f}, {0.08f, 0.09f, 0.095f}, {0.02f, 0.0f, 0.0f}},
        6);
    const MeshData body =
        WrestlerModel::loft({S{0.0f, 0.0f, 0.0f}, S{-0.04f, 0.2f, 0.12f, 0.0f, 0.6f},
                             S{-0.45f, 0.19f, 0.13f, 0.0f, 0.6f}, S{-0.5f, 0.0f, 0.0f}},
                            6);
    const auto append = [&m](const MeshData& part) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), part.vertices.begin(), part.vertices.end());
        for (std::uint32_t i : part.indices) m.indices.push_back(base + i);
    };
    append(body);
    if (armsUp) {
        for (float side : {-1.0f, 1.0f}) {
            MeshData arm = WrestlerModel::loft({{0.42f, 0.0f, 0.0f},
                                                {0.38f, 0.045f, 0.045f},
                                                {0.0f, 0.045f, 0.045f},
                                                {-0.02f, 0.0f, 0.0f}},
                                               4);
            for (MeshVertex& v : arm.vertices) v.position += Vec3(0.2f * side, 0.0f, 0.02f);
            append(arm);
        }
    }
    return m;
}

// An open cone from a lamp (z = 0) to a disc of radius 1 at z = 1, with rings along it so the
// glow can thin with distance from the lamp.
MeshData beamCone() {
    constexpr int kAround = 18;
    const float alongAt[] = {0.0f, 0.12f, 0.45f, 1.0f};
    constexpr float lamp = kBeamLampM / kBeamFootM;
    MeshData m;
    for (float t : alongAt) {
        const float r = lamp + (1.0f - lamp) * t;
        for (int i = 0; i < kAround; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kAround;
            const Vec3 radial(dmath::cos(a), dmath::sin(a), 0.0f);
            m.vertices.push_back({Vec3(r * radial.x, r * radial.y, t),
                                  glm::normalize(Vec3(radial.x, radial.y, -(1.0f - lamp)))});
        }
    }
    for (std::uint32_t ring = 0; ring + 1 < std::size(alongAt); ++ring)
        for (std::uint32_t i = 0; i < kAround; ++i) {
            const std::uint32_t a = ring * kAround + i, b = ring * kAround + (i + 1) % kAround;
            m.indices.insert(m.indices.end(), {a, b, a + kAround, b, b + kAround, a + kAround});
        }
    return m;
}

// A small fixed-seed generator: the crowd's colours must not draw from the engine's random
// stream, which the fight's own rolls share.
struct Lcg {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

Renderable& box(EntityBuilder parent, const std::string& name, Vec3 at, Vec3 sizeM, Vec4 colour,
                bool unlit = false) {
    auto e = parent.child(name).at(at);
    return e.add<Renderable>([&](Renderable& r) {
        r.shape = Shape::Box;
        r.size = sizeM;
        r.color = colour;
        r.unlit = unlit;
    });
}

int rowsOfSide(int side) {
    return side == 2 ? kRowsBehindCamera : kRowsFarAndSides;  // side 2 is -z, the camera's back
}

int seatsInRow(int row) {
    const float d = kFirstRowM + kRowDepthM * static_cast<float>(row);
    return static_cast<int>(2.0f * (d - 0.6f) / kSeatGapM);
}

void buildHall(EntityBuilder arena) {
    // The software rasterizer pays for every covered pixel, so each floor is a square frame of
    // four strips around what covers its middle, and the hall has no walls: beyond the stands
    // the dark clear colour reads as the hall's far gloom.
    squareFrame(arena, "RingsideMats", kApronHalfM, kBarrierHalfM, kFloorY, rgb(0.2f, 0.2f, 0.24f));
    squareFrame(arena, "ArenaFloor", kBarrierHalfM,
                kFirstRowM + kRowDepthM * static_cast<float>(kRowsFarAndSides), kFloorY,
                rgb(0.13f, 0.13f, 0.16f));
    const Vec4 barrier = rgb(0.06f, 0.06f, 0.08f), stand = rgb(0.22f, 0.22f, 0.27f);
    for (int side = 0; side < 4; ++side) {
        const std::string n = std::to_string(side + 1);
        auto frame = arena.child("Side" + n).euler({0.0f, 90.0f * static_cast<float>(side), 0.0f});
        box(frame, "Barrier", {0.0f, kFloorY + 0.5f, kBarrierHalfM},
            {2.0f * kBarrierHalfM, 1.0f, 0.12f}, barrier);
        // Padding along the barrier's top, a band of colour the crowd sits behind.
        box(frame, "BarrierPad", {0.0f, kFloorY + 1.02f, kBarrierHalfM},
            {2.0f * kBarrierHalfM, 0.06f, 0.16f}, rgb(0.85f, 0.65f, 0.1f));
        for (int row = 0; row < rowsOfSide(side); ++row) {
            const float d = kFirstRowM + kRowDepthM * static_cast<float>(row);
            const float h = kRowRiseM * static_cast<float>(row + 1);
            box(frame, "Tier" + std::to_string(row + 1), {0.0f, kFloorY + 0.5f * h, d},
                {2.0f * d, h, kRowDepthM}, stand);
        }
    }
    // The big screen over the far stands and light strips along the side walls.
    Renderable& screen = box(arena, "BigScreen", {0.0f, kFloorY + 5.6f, kWallM - 0.3f},
                             {7.0f, 3.2f, 0.1f}, rgb(0.1f, 0.16f, 0.4f), true);
    screen.color2 = rgb(0.2f, 0.3f, 0.62f);  // scan bands
    screen.pattern = Renderable::Pattern::Stripes;
    screen.patternCellM = 0.4f;
    // It shows the ring's emblem in gold over its scan bands.
    arena.child("BigScreenEmblem")
        .at({0.0f, kFloorY + 5.6f, kWallM - 0.36f})
        .euler({-90.0f, 0.0f, 0.0f})
        .with<Renderable>([&](Renderable& r) {
            r.shape = Shape::Mesh;
            r.mesh = RingArt::emblemMesh(arena.entity().engine());
            r.size = Vec3(0.95f);
            r.color = rgb(1.0f, 0.8f, 0.25f);
            r.unlit = true;
        });
    box(arena, "BigScreenFrame", {0.0f, kFloorY + 5.6f, kWallM - 0.25f}, {7.4f, 3.6f, 0.1f},
        rgb(0.02f, 0.02f, 0.03f));
    for (float x : {-kWallM + 0.3f, kWallM - 0.3f})
        box(arena, x < 0 ? "LightStripW" : "LightStripE", {x, kFloorY + 3.6f, 0.0f},
            {0.1f, 0.15f, 2.0f * kWallM - 1.0f}, rgb(0.45f, 0.6f, 1.0f), true);
    // The lighting truss over the ring with its lamps.
    const Vec4 truss = rgb(0.08f, 0.08f, 0.09f);
    const float t = 3.6f;
    box(arena, "TrussN", {0.0f, kTrussHeightM, t}, {2.0f * t, 0.2f, 0.2f}, truss);
    box(arena, "TrussS", {0.0f, kTrussHeightM, -t}, {2.0f * t, 0.2f, 0.2f}, truss);
    box(arena, "TrussE", {t, kTrussHeightM, 0.0f}, {0.2f, 0.2f, 2.0f * t}, truss);
    box(arena, "TrussW", {-t, kTrussHeightM, 0.0f}, {0.2f, 0.2f, 2.0f * t}, truss);
    int lamp = 0;
    for (float x : {-t, -t / 3.0f, t / 3.0f, t})
        for (float z : {-t, t}) {
            const Vec3 at{x, kTrussHeightM - 0.18f, z};
            box(arena, "Lamp" + std::to_string(++lamp), at, {0.3f, 0.12f, 0.3f},
                rgb(1.0f, 0.95f, 0.8f), true);
            // Each lamp throws its beam down and in, onto the mat round the middle.
            const Vec3 onMat{x * kBeamAimIn, 0.0f, z * kBeamAimIn};
            const Vec3 from = at - Vec3(0.0f, 0.07f, 0.0f);
            const float lengthM = glm::length(onMat - from);
            arena.child(kBeamMesh)
                .at(from)
                .with<Renderable>([&](Renderable& r) {
                    r.shape = Shape::Mesh;
                    r.mesh = kBeamMesh;
                    r.size = Vec3(kBeamFootM, kBeamFootM, lengthM);
                    r.color = kBeamLight;
                    r.unlit = true;
                })
                .entity()
                .transform()
                .localRotation = lookRotation((onMat - from) / lengthM, Vec3(1, 0, 0));
        }
}
}  // namespace

void ArenaArt::registerCrowdMeshes(Engine& engine) {
    MeshRegistry& meshes = engine.module<MeshRegistry>();
    if (!meshes.find(kCrowdMeshA)) meshes.add(kCrowdMeshA, figure(false));
    if (!meshes.find(kCrowdMeshB)) meshes.add(kCrowdMeshB, figure(true));
    if (!meshes.find(kBeamMesh)) meshes.add(kBeamMesh, beamCone());
}

int ArenaArt::crowdSize() {
    int n = 0;
    for (int side = 0; side < 4; ++side)
        for (int row = 0; row < rowsOfSide(side); ++row) n += seatsInRow(row);
    return n;
}

CrowdMotion& ArenaArt::build(EntityBuilder arena) {
    registerCrowdMeshes(arena.entity().engine());
    buildHall(arena);

    const Vec4 skins[] = {rgb(0.93f, 0.76f, 0.64f), rgb(0.8f, 0.6f, 0.45f),
                          rgb(0.62f, 0.43f, 0.29f), rgb(0.4f, 0.27f, 0.18f)};
    auto crowd = arena.child(kCrowdName);
    std::vector<CrowdMotion::Member> members;
    std::vector<Shirt> shirts[kCrowdGroups];
    Lcg rng{20240613u};
    for (int side = 0; side < 4; ++side) {
        const Quat turn = quatFromEulerDeg({0.0f, 90.0f * static_cast<float>(side), 0.0f});
        for (int row = 0; row < rowsOfSide(side); ++row) {
            const float d = kFirstRowM + kRowDepthM * static_cast<float>(row);
            const float seatY = kFloorY + kRowRiseM * static_cast<float>(row + 1);
            const int seats = seatsInRow(row);
            for (int i = 0; i < seats; ++i) {
                const float x =
                    (static_cast<float>(i) - 0.5f * static_cast<float>(seats - 1)) * kSeatGapM;
                const Vec3 seat =
                    turn * Vec3(x + 0.12f * (rng.next() - 0.5f), seatY + kShoulderAboveSeatM, d);
                const bool armsUp = rng.next() < 0.3f;
                const Vec4 skin = skins[static_cast<int>(rng.next() * 3.999f)];
                const int shirt = static_cast<int>(rng.next() * (kShirtsPerLook - 0.001f));
                const int group = armsUp ? 1 : 0;
                auto fig = crowd.child("Fan").at(seat).euler(
                    {0.0f, 90.0f * static_cast<float>(side) + 180.0f, 0.0f});
                // Big and small fans, broad and slight: the stands are not one man repeated.
                const float build = 0.88f + 0.26f * rng.next();
                const float tall = 0.9f + 0.22f * rng.next();
                fig.with<Renderable>([&](Renderable& r) {
                    r.shape = Shape::Mesh;
                    r.mesh = armsUp ? kCrowdMeshB : kCrowdMeshA;
                    r.size = Vec3(build, tall, build);
                    r.color = skin;
                    r.color2 = kCrowdShirts[0][group][shirt];
                    r.pattern = Renderable::Pattern::LowerHalf;
                    r.instanceGroup = "Crowd";
                });
                shirts[group].push_back({fig.entity().get<Renderable>(), shirt});
                members.push_back({&fig.entity(), seat, 6.2831853f * rng.next()});
            }
        }
    }
    // Each figure group wears the look on its shared material, picked when the match starts.
    MaterialLibrary& mats = arena.entity().engine().module<MaterialLibrary>();
    const char* materials[kCrowdGroups] = {kCrowdMaterialA, kCrowdMaterialB};
    for (int group = 0; group < kCrowdGroups; ++group)
        crowd.with<LookFollower>([&](LookFollower& f) {
            f.material = mats.get(materials[group]);
            f.dress = [list = std::move(shirts[group]), group](int look) {
                dressCrowd(list, group, look);
            };
        });
    return crowd.add<CrowdMotion>([&](CrowdMotion& c) { c.members = std::move(members); });
}

int ArenaArt::crowdLook(Scene& scene, int group) {
    if (group < 0 || group >= kCrowdGroups) return -1;
    const Entity* crowd = scene.findAny(kCrowdName);
    const CrowdMotion* motion = crowd ? crowd->get<CrowdMotion>() : nullptr;
    if (!motion) return -1;
    const char* mesh = group == 0 ? kCrowdMeshA : kCrowdMeshB;
    int found = -1;
    for (const CrowdMotion::Member& m : motion->members) {
        const Renderable* r = m.figure ? m.figure->get<Renderable>() : nullptr;
        if (!r || r->mesh != mesh) continue;
        int look = -1;
        for (int l = 0; l < kDressedCrowdLooks && look < 0; ++l)
            for (const Vec4& c : kCrowdShirts[l][group])
                if (r->color2 == c) look = l;
        if (look < 0 || (found >= 0 && look != found)) return -1;
        found = look;
    }
    return found;
}

}  // namespace tb::content

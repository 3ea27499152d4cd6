#include "RingArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ArenaDressing.h"
#include "LookFollower.h"
#include "WrestlerModel.h"
#include "fight/combat/MaterialLibrary.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/MeshRegistry.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/Scene.h"

namespace tb::content {

namespace {
using Shape = Renderable::Shape;
using Pattern = Renderable::Pattern;

constexpr const char* kMatName = "RingMat";
constexpr const char* kLogoName = "RingLogo";
constexpr const char* kSkirtName = "RingApron";
constexpr const char* kMatApronName = "RingMatApron";
constexpr const char* kEmblemMesh = "RingEmblem";
constexpr const char* kBarMesh = "CageBarSteel";
constexpr float kPostHalfM = 3.1f;          // post centres, just outside the ropes' line
constexpr float kCanvasHalfM = kPostHalfM;  // the canvas under the ropes, the apron band beyond
constexpr float kPostTopM = 1.55f;
constexpr float kRopeHeightsM[] = {0.45f, 0.85f, 1.25f};
constexpr float kRopeThickM = 0.07f;
// Outside the platform: the rim boxes reach 3.8 + 0.05 = 3.85 m and the rails' inner faces stand
// at 3.95 - 0.04 = 3.91 m, so the cage can run down past the apron without cutting into it.
constexpr float kCageHalfM = 3.95f;
constexpr float kCageTopM = 3.2f;  // above the mat
constexpr float kCageBarGapM = 0.55f;
constexpr float kCageBarM = 0.06f;

Vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

struct MatLook {
    Vec4 canvas, apron, logo, skirt;
};

static_assert(kMatLookCount == kDressedMatLooks, "every look the dressing picks has a mat");

// Each a plain canvas inside the ropes with its print in the middle, and an apron band of
// another colour outside them: blue with navy, worn red with black, charcoal with gold.
// The ring lights brighten a colour by about half again: these stay under what the screen can
// show, so the print and the shadows on the canvas do not wash out.
const MatLook kMatLooks[kMatLookCount] = {
    {rgb(0.14f, 0.27f, 0.6f), rgb(0.05f, 0.08f, 0.24f), rgb(0.56f, 0.6f, 0.68f),
     rgb(0.08f, 0.12f, 0.35f)},
    {rgb(0.52f, 0.1f, 0.09f), rgb(0.07f, 0.065f, 0.065f), rgb(0.62f, 0.57f, 0.48f),
     rgb(0.45f, 0.05f, 0.05f)},
    {rgb(0.13f, 0.13f, 0.14f), rgb(0.3f, 0.22f, 0.06f), rgb(0.64f, 0.48f, 0.1f),
     rgb(0.05f, 0.05f, 0.05f)},
};

// Returns the new Renderable so that callers can add what differs, such as sheen or a mesh name,
// or keep its address as an occluder.
Renderable& shape(EntityBuilder parent, const std::string& name, Shape s, Vec3 at, Vec3 sizeM,
                  Vec4 colour, Vec3 eulerDeg = Vec3(0.0f)) {
    auto e = parent.child(name).at(at).euler(eulerDeg);
    return e.add<Renderable>([&](Renderable& r) {
        r.shape = s;
        r.size = sizeM;
        r.color = colour;
        r.cornerRadiusM = 0.03f;
    });
}

// True means the look must not be used. It guards the plain array index in applyMat, so callers
// ask here before passing on a look that comes from outside.
bool refuseLook(int look) {
    if (look >= 0 && look < kMatLookCount) return false;
    logWarning("ring mat: look " + std::to_string(look) + " is not one of 0.." +
               std::to_string(kMatLookCount - 1) + "; the mat keeps its look");
    return true;
}

// The mat's pieces a look colours.
struct MatParts {
    Entity* canvas = nullptr;
    Entity* apron = nullptr;  // the band's strips as children
    Entity* logo = nullptr;
    Entity* skirt = nullptr;  // the platform's sides as children
};

void applyMat(const MatParts& parts, int look) {
    const MatLook& m = kMatLooks[look];
    if (Renderable* r = parts.canvas ? parts.canvas->get<Renderable>() : nullptr) {
        r->color = m.canvas;
        r->color2 = m.canvas;
        r->pattern = Pattern::None;
    }
    if (Renderable* r = parts.logo ? parts.logo->get<Renderable>() : nullptr) r->color = m.logo;
    const std::pair<Entity*, const Vec4*> groups[] = {{parts.apron, &m.apron},
                                                      {parts.skirt, &m.skirt}};
    for (const auto& [parent, colour] : groups)
        if (parent)
            for (Entity* child : parent->children())
                if (Renderable* r = child->get<Renderable>()) r->color = *colour;
}

MatParts matParts(Scene& scene) {
    return {scene.findAny(kMatName), scene.findAny(kMatApronName), scene.findAny(kLogoName),
            scene.findAny(kSkirtName)};
}

void buildPostsAndRopes(EntityBuilder ring, std::vector<Renderable*>& occluders) {
    const Vec4 steel = rgb(0.55f, 0.56f, 0.6f);
    // Red corner, blue corner and two neutral white ones, as the fighters stand.
    const Vec4 padColours[] = {rgb(0.8f, 0.1f, 0.1f), rgb(0.95f, 0.95f, 0.95f),
                               rgb(0.1f, 0.25f, 0.85f), rgb(0.95f, 0.95f, 0.95f)};
    // Same order as padColours: red stands at (-3.1, -3.1) and blue diagonally opposite at (3.1,
    // 3.1). Reordering one list alone would move the colours to other corners.
    const Vec2 corners[] = {{-kPostHalfM, -kPostHalfM},
                            {kPostHalfM, -kPostHalfM},
                            {kPostHalfM, kPostHalfM},
                            {-kPostHalfM, kPostHalfM}};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const Vec2 c = corners[i];
        // The post is 1.75 m long and centred at 0.675 m, so it runs from 0.2 m below the mat up
        // to kPostTopM: 0.675 + 0.875 = 1.55.
        occluders.push_back(&shape(ring, "Post" + n, Shape::Cylinder,
                                   {c.x, 0.5f * (kPostTopM - 0.2f), c.y},
                                   {0.12f, kPostTopM + 0.2f, 0.12f}, steel));
        occluders.back()->sheen = 1.0f;
        // The pads sit at rope height, drawn in by 1.5 percent towards the ring's centre (3.1
        // becomes about 3.05) so that they show on the inner side of the post.
        for (int k = 0; k < 3; ++k)
            occluders.push_back(&shape(ring, "Turnbuckle" + n + "_" + std::to_string(k + 1),
                                       Shape::Box, {c.x * 0.985f, kRopeHeightsM[k], c.y * 0.985f},
                                       {0.16f, 0.2f, 0.16f}, padColours[i]));
    }
    const Vec4 ropeColours[] = {rgb(0.85f, 0.1f, 0.1f), rgb(0.95f, 0.95f, 0.95f),
                                rgb(0.1f, 0.2f, 0.8f)};
    // Measured from post centre to post centre, which hides the ropes' ends inside the posts.
    const float lengthM = 2.0f * kPostHalfM;
    for (int k = 0; k < 3; ++k) {
        const float y = kRopeHeightsM[k];
        const Vec4 col = ropeColours[2 - k];  // red on top
        const std::string n = std::to_string(k + 1);
        // Cylinders stand along y: laid down about z for the x-running sides, about x for z.
        // Taped ropes catch the ring lights along their length.
        for (Renderable* rope :
             {&shape(ring, "RopeArtNorth" + n, Shape::Cylinder, {0.0f, y, kPostHalfM},
                     {kRopeThickM, lengthM, kRopeThickM}, col, {0.0f, 0.0f, 90.0f}),
              &shape(ring, "RopeArtSouth" + n, Shape::Cylinder, {0.0f, y, -kPostHalfM},
                     {kRopeThickM, lengthM, kRopeThickM}, col, {0.0f, 0.0f, 90.0f}),
              &shape(ring, "RopeArtEast" + n, Shape::Cylinder, {kPostHalfM, y, 0.0f},
                     {kRopeThickM, lengthM, kRopeThickM}, col, {90.0f, 0.0f, 0.0f}),
              &shape(ring, "RopeArtWest" + n, Shape::Cylinder, {-kPostHalfM, y, 0.0f},
                     {kRopeThickM, lengthM, kRopeThickM}, col, {90.0f, 0.0f, 0.0f})})
            rope->sheen = 0.9f;
    }
}

// A unit bar, 1 m across and 1 m long on y, of few sides: the cage has a hundred of them.
MeshData steelBar() {
    return WrestlerModel::loft(
        {{0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.0f, 0.0f}}, 8);
}

// Four walls of bars and rails. The fight camera stays inside them, and the sightline stops
// drawing any bar that comes close to the lens or between it and the fighters.
Entity& buildCage(EntityBuilder ring, std::vector<Renderable*>& occluders) {
    // The registry belongs to the engine and can outlive one ring, so the mesh is added just when
    // a search by name finds none.
    MeshRegistry& meshes = ring.entity().engine().module<MeshRegistry>();
    if (!meshes.find(kBarMesh)) meshes.add(kBarMesh, steelBar());
    auto cage = ring.child("Cage").active(false);
    const Vec4 steel = rgb(0.42f, 0.44f, 0.48f);
    const float bottom = -kApronDropM;
    const float height = kCageTopM - bottom;
    // The bar count is rounded down and the gap then stretched to fit: 7.9 / 0.55 gives 14 gaps,
    // each 7.9 / 14 = 0.564 m, so the last bar lands exactly on the corner.
    const int bars = static_cast<int>(2.0f * kCageHalfM / kCageBarGapM);
    const float gap = 2.0f * kCageHalfM / static_cast<float>(bars);
    int n = 0;
    // Round steel, so the bars glint where the ring lights cross them.
    auto bar = [&](Vec3 at, Vec3 size) {
        // Callers give a box-like size along the world axes, but the bar mesh stands along y. The
        // longest side becomes its length and the shortest its thickness, then it is laid over: a
        // {7.9, 0.08, 0.08} rail turns into {0.08, 7.9, 0.08} rotated 90 degrees about z.
        const bool upright = size.y >= size.x && size.y >= size.z;
        const bool alongX = size.x > size.z;
        const float thick = std::min({size.x, size.y, size.z});
        const float length = std::max({size.x, size.y, size.z});
        Renderable& r =
            shape(cage, "CageBar" + std::to_string(++n), Shape::Mesh, at, {thick, length, thick},
                  steel, upright ? Vec3(0.0f) : (alongX ? Vec3(0, 0, 90.0f) : Vec3(90.0f, 0, 0)));
        r.mesh = kBarMesh;
        r.sheen = 1.0f;
        occluders.push_back(&r);
    };
    // Counts to bars inclusive, since 14 gaps need 15 uprights; u walks along x for two walls and
    // along z for the other two.
    for (int i = 0; i <= bars; ++i) {
        const float u = -kCageHalfM + gap * static_cast<float>(i);
        const float y = bottom + 0.5f * height;
        bar({u, y, kCageHalfM}, {kCageBarM, height, kCageBarM});
        bar({u, y, -kCageHalfM}, {kCageBarM, height, kCageBarM});
        bar({kCageHalfM, y, u}, {kCageBarM, height, kCageBarM});
        bar({-kCageHalfM, y, u}, {kCageBarM, height, kCageBarM});
    }
    // A rail near mat height, one halfway up and one at the top, on all four walls.
    for (float y : {0.05f, 1.6f, kCageTopM}) {
        const float len = 2.0f * kCageHalfM;
        bar({0.0f, y, kCageHalfM}, {len, 0.08f, 0.08f});
        bar({0.0f, y, -kCageHalfM}, {len, 0.08f, 0.08f});
        bar({kCageHalfM, y, 0.0f}, {0.08f, 0.08f, len});
        bar({-kCageHalfM, y, 0.0f}, {0.08f, 0.08f, len});
    }
    return cage.entity();
}

// The mat's printed centre: a ring of colour round a five-pointed star, flat on the canvas.
MeshData emblem() {
    MeshData m;
    // Gives each triangle three vertices of its own with an upward normal, so the indices simply
    // count on from the vertices already there. A negative y in the cross product means the points
    // wind the other way, and swapping two of them turns the face up.
    const auto tri = [&m](Vec3 a, Vec3 b, Vec3 c) {
        // Faces up, whichever order the points came in.
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, c);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vec3& p : {a, b, c}) m.vertices.push_back({p, Vec3(0, 1, 0)});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    // The angle starts at +z and grows towards +x, so t = 0 is the point (0, 0, r).
    const auto at = [](float r, float t) { return Vec3(r * std::sin(t), 0.0f, r * std::cos(t)); };
    constexpr int kAround = 40;
    // Each of the 40 steps is a flat quad of two triangles between radius 1.32 and 1.5; the outer
    // radius gives the emblem its 3 m width.
    for (int i = 0; i < kAround; ++i) {
        const float t0 = 2.0f * kPi * static_cast<float>(i) / kAround;
        const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / kAround;
        tri(at(1.32f, t0), at(1.5f, t0), at(1.5f, t1));
        tri(at(1.32f, t0), at(1.5f, t1), at(1.32f, t1));
    }
    // Ten triangles fan out from the centre, with radii alternating between a tip at 1.15 and a
    // notch at 0.47. Step 0 runs from the tip at 0 degrees to the notch at 36, step 1 from that
    // notch to the tip at 72, which makes five points.
    for (int i = 0; i < 10; ++i) {
        const float t0 = 2.0f * kPi * static_cast<float>(i) / 10.0f;
        const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / 10.0f;
        tri(Vec3(0.0f), at(i % 2 == 0 ? 1.15f : 0.47f, t0), at(i % 2 == 0 ? 0.47f : 1.15f, t1));
    }
    return m;
}

void registerEmblem(Engine& engine) {
    MeshRegistry& meshes = engine.module<MeshRegistry>();
    if (!meshes.find(kEmblemMesh)) meshes.add(kEmblemMesh, emblem());
}

}  // namespace

void squareFrame(EntityBuilder parent, const std::string& name, float innerHalfM, float outerHalfM,
                 float y, const Vec4& colour) {
    const float w = outerHalfM - innerHalfM, c = innerHalfM + 0.5f * w;
    for (int side = 0; side < 4; ++side) {
        // Two strips run the full outer width; the other two fit between them.
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const Vec3 size =
            alongX ? Vec3(2.0f * outerHalfM, 1.0f, w) : Vec3(w, 1.0f, 2.0f * innerHalfM);
        parent.child(name + std::to_string(side + 1))
            .at(alongX ? Vec3(0.0f, y, sign * c) : Vec3(sign * c, y, 0.0f))
            .with<Renderable>([&](Renderable& r) {
                r.shape = Shape::Plane;
                r.size = size;
                r.color = colour;
            });
    }
}

RingArtParts RingArt::build(EntityBuilder ring) {
    RingArtParts out;
    const float platformH = kApronDropM - 0.02f;
    // The apron's four sides only: a whole box would draw its top again under the mat, and the
    // software rasterizer pays for every covered pixel.
    auto skirt = ring.child(kSkirtName).at({0.0f, -0.5f * platformH - 0.02f, 0.0f});
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side % 2 == 0;
        const float sign = side < 2 ? 1.0f : -1.0f;
        const float edge = 2.0f * kApronHalfM;
        shape(skirt, kSkirtName + std::to_string(side + 1), Shape::Box,
              alongX ? Vec3(0.0f, 0.0f, sign * (kApronHalfM - 0.01f))
                     : Vec3(sign * (kApronHalfM - 0.01f), 0.0f, 0.0f),
              alongX ? Vec3(edge, platformH, 0.02f) : Vec3(0.02f, platformH, edge), Vec4(1.0f));
        // A printed band round the apron's middle.
        Renderable& print = *skirt.entity().children().back()->get<Renderable>();
        print.color2 = rgb(0.92f, 0.78f, 0.25f);
        print.pattern = Pattern::Stripes;
        print.patternCellM = platformH / 3.0f;
    }
    auto mat = ring.child(kMatName).at({0.0f, 0.0f, 0.0f});
    mat.with<Renderable>([&](Renderable& r) {
        r.shape = Shape::Plane;
        r.size = Vec3(2.0f * kCanvasHalfM, 1.0f, 2.0f * kCanvasHalfM);
    });
    auto apron = ring.child(kMatApronName);
    squareFrame(apron, kMatApronName, kCanvasHalfM, kApronHalfM, 0.0f, Vec4(1.0f));
    auto logo = ring.child(kLogoName).at({0.0f, 0.004f, 0.0f});
    registerEmblem(ring.entity().engine());
    logo.with<Renderable>([&](Renderable& r) {
        r.shape = Shape::Mesh;
        r.mesh = kEmblemMesh;
    });
    // The mat's edge: a padded rim along the apron.
    const Vec4 rim = rgb(0.1f, 0.1f, 0.12f);
    const float len = 2.0f * kApronHalfM;
    shape(ring, "ApronRimN", Shape::Box, {0.0f, 0.03f, kApronHalfM}, {len, 0.08f, 0.1f}, rim);
    shape(ring, "ApronRimS", Shape::Box, {0.0f, 0.03f, -kApronHalfM}, {len, 0.08f, 0.1f}, rim);
    shape(ring, "ApronRimE", Shape::Box, {kApronHalfM, 0.03f, 0.0f}, {0.1f, 0.08f, len}, rim);
    shape(ring, "ApronRimW", Shape::Box, {-kApronHalfM, 0.03f, 0.0f}, {0.1f, 0.08f, len}, rim);
    const MatParts parts{&mat.entity(), &apron.entity(), &logo.entity(), &skirt.entity()};
    applyMat(parts, 0);
    // The match's pick lands on the shared mat material when the scene starts; the mat wears it.
    mat.with<LookFollower>([&](LookFollower& f) {
        f.material = ring.entity().engine().module<MaterialLibrary>().get(kMatMaterial);
        f.dress = [parts](int look) {
            if (!refuseLook(look)) applyMat(parts, look);
        };
    });
    buildPostsAndRopes(ring, out.occluders);
    out.mat = &mat.entity();
    out.cage = &buildCage(ring, out.occluders);
    return out;
}

bool RingArt::setMatLook(Scene& scene, int look) {
    Entity* mat = scene.findAny(kMatName);
    if (!mat) {
        logWarning("ring mat: the scene has no \"RingMat\" to dress");
        return false;
    }
    if (refuseLook(look)) return false;
    applyMat(matParts(scene), look);
    return true;
}

const char* RingArt::emblemMesh(Engine& engine) {
    registerEmblem(engine);
    return kEmblemMesh;
}

int RingArt::matLook(Scene& scene) {
    Entity* mat = scene.findAny(kMatName);
    const Renderable* r = mat ? mat->get<Renderable>() : nullptr;
    if (!r) return -1;
    for (int i = 0; i < kMatLookCount; ++i)
        if (r->color == kMatLooks[i].canvas) return i;
    return -1;
}

}  // namespace tb::content

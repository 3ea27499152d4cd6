#pragma once
// The ring as the player sees it: the platform with its mat (a plain canvas under the ropes with
// the ring's emblem printed in its middle, a darker apron band outside them) and apron skirt,
// four posts with turnbuckle pads, three ropes a side and the steel cage. The weapons the
// fighters pick up are the fight's own (WeaponAssets.h), inside the ropes. Only looks: the
// ropes' walls and the fight's zones are built by the fight scene.
//
// The mat's top is y = 0, where the fighters stand; the ringside floor is kApronDropM lower.
#include <string>
#include <vector>

#include "platform/scene/SceneBuilder.h"

namespace tb {
class Engine;
class Renderable;
}  // namespace tb

namespace tb::content {

inline constexpr float kRingInsideHalfM = 3.0f;  // inside the ropes
inline constexpr float kApronHalfM = 3.8f;       // the platform's edge
inline constexpr float kApronDropM = 1.0f;       // mat top above the ringside floor
inline constexpr int kMatLookCount = 3;

struct RingArtParts {
    Entity* mat = nullptr;
    Entity* cage = nullptr;  // inactive until the fight shows it
    // The solid pieces a close-up camera can end up beside or behind: posts, turnbuckle pads
    // and every cage bar and rail. Not the ropes (thin, they read as the ring), nor the mat.
    std::vector<Renderable*> occluders;
};

// Four flat strips under `parent`, named `name` 1 to 4, between two squares round the ring's
// centre (half edges in metres) at height `y`: a frame over none of what lies inside it, since
// the rasterizer would shade an overlap twice.
void squareFrame(EntityBuilder parent, const std::string& name, float innerHalfM, float outerHalfM,
                 float y, const Vec4& colour);

class RingArt {
  public:
    // Everything under `ring`; the mat starts in look 0.
    static RingArtParts build(EntityBuilder ring);
    // Re-colours the scene's mat ("RingMat"); a look outside 0..kMatLookCount-1 is reported and
    // leaves the mat as it was. False when there is no mat or the look is refused.
    static bool setMatLook(Scene& scene, int look);
    // The look the mat shows, or -1 when the scene has no mat.
    static int matLook(Scene& scene);
    // The name of the ring's emblem mesh (flat, facing +y, 3 m across), registered with the
    // engine's MeshRegistry on first use: the mat's print, and the hall's big screen shows it.
    static const char* emblemMesh(Engine& engine);
};

}  // namespace tb::content

#pragma once
// The hall around the ring: its floor, the ringside barrier, tiered stands on four sides with a
// seated crowd in two figure looks, the walls, a big screen and the lights over the ring, each
// throwing a beam of light down onto the mat.
// Every crowd figure of a look shares one mesh and one instance group, so the crowd costs a
// handful of draw calls; CrowdMotion (on "Crowd") makes it idle, clap or cheer, and the
// shirts follow the crowd look the match picked.
#include "CrowdMotion.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class Engine;
}

namespace tb::content {

inline constexpr const char* kCrowdMeshA = "CrowdFigureA";  // arms down, on the knees
inline constexpr const char* kCrowdMeshB = "CrowdFigureB";  // arms raised, in a cap
inline constexpr const char* kCrowdName = "Crowd";
// Figure groups, by mesh (A, B); each wears the look of its own shared material.
inline constexpr int kCrowdGroups = 2;

class ArenaArt {
  public:
    // Under `arena`; the ringside floor is kApronDropM below the mat. Registers the crowd
    // meshes with the engine's MeshRegistry on first use.
    static CrowdMotion& build(EntityBuilder arena);
    static void registerCrowdMeshes(Engine& engine);
    // Figures seated in the whole crowd.
    static int crowdSize();
    // The look the figures of `group` wear, or -1 when they wear none (or several) or the
    // scene has no crowd.
    static int crowdLook(Scene& scene, int group);
};

}  // namespace tb::content

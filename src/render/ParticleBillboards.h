#pragma once
// The billboards of every playing ParticleEffect of a scene, worked out on the CPU from each
// effect's elapsed time alone (no per-particle state), so a replay or a screenshot run gives
// the same picture. A burst throws every particle at the start; a looping effect staggers
// their births over its duration.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace tb::render {

struct Billboard {
    Vec4 centreSize;  // world centre in metres, edge length in metres
    Vec4 color;
};

class ParticleBillboards {
  public:
    static void build(const Scene& scene, std::vector<Billboard>& out);
};

// A stable pseudo-random number in 0..1 per index and salt.
float hash01(std::uint32_t index, std::uint32_t salt);
std::uint32_t hashName(std::string_view name);

}  // namespace tb::render

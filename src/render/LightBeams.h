#pragma once
// Light in the air: unlit shapes whose colour has an alpha below one (a lamp's beam through the
// hall's haze) are added over the picture instead of drawn solid. A beam glows most where the
// eye looks through the most of it, across its middle, and fades to nothing at its outline
// and thins along its length, so it reads as light and not as a glass cone.
#include <cstddef>

#include "PassMesh.h"
#include "ShaderSource.h"
#include "platform/core/Math.h"

namespace tb::render {

class LightBeams {
  public:
    LightBeams() = default;
    ~LightBeams();
    LightBeams(const LightBeams&) = delete;
    LightBeams& operator=(const LightBeams&) = delete;

    // Needs a current context; false (said once) when the shader fails, and beams then draw
    // nothing.
    bool init(ShaderTarget target);
    bool ready() const { return program_ != 0; }

    void begin();
    // `colour`'s rgb is the light's, its alpha the strength of the glow.
    void add(const PassMesh& mesh, const Mat4& model, const Vec4& colour);
    // Over the bound framebuffer, tested against the depth already there and writing none.
    void draw(const Mat4& viewProj, Vec3 eye);

    const PassStats& stats() const { return stats_; }  // instances: the beams drawn

  private:
    unsigned program_ = 0;
    bool tried_ = false;
    PassBatches batches_;  // the data: the beam's colour
    PassStats stats_;
};

}  // namespace tb::render

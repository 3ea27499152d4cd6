#pragma once
// The key light's shadows at high quality: the shadow casters (fighters, props) are drawn from
// the key light into a depth map, then every lit surface the map covers is drawn again over
// the picture, darkened where the casters hide it from the light, with an edge softened by
// many filtered taps. It lays its shade over the finished view instead of changing the lit
// shader, so the per-vertex lighting the other levels pay for stays as it is.
#include <cstddef>

#include "PassMesh.h"
#include "ShaderSource.h"
#include "platform/core/Math.h"

namespace tb::render {

class ShadowMap {
  public:
    using Mesh = PassMesh;

    static constexpr int kMapPx = 1024;
    // How dark a surface fully hidden from the key light turns: the ambient light still reaches it.
    static constexpr float kShade = 0.5f;
    // Past this far from the ring's centre nothing is a caster: a prop thrown into the stands
    // would otherwise stretch the map over the hall and blur every shadow.
    static constexpr float kReachM = 8.0f;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Needs a current context. False (said once) when a shader or the depth target fails; the
    // renderer then keeps the blob shadows.
    bool init(ShaderTarget target);
    bool ready() const { return ready_; }

    // A frame: clear, add every drawn lit instance, then drawMap before the view and shade
    // after it.
    void begin();
    void add(const Mesh& mesh, const Mat4& model, bool caster);
    // Fits the light's box round the casters and draws them into the map; the caller's
    // framebuffer and viewport are put back. False when there is nothing to cast.
    bool drawMap(Vec3 keyDirection);
    // Darkens the bound framebuffer's view (seen through `viewProj`) where the map says the
    // key light is hidden. Call right after the lit surfaces are drawn, with their depth.
    void shade(const Mat4& viewProj);

    // Instances: the casters drawn into the map; calls and triangles: both of its passes.
    const PassStats& stats() const { return stats_; }

  private:
    bool ready_ = false;
    bool broken_ = false;
    unsigned depthProgram_ = 0, shadeProgram_ = 0;
    unsigned depthTex_ = 0, fbo_ = 0;
    PassBatches batches_;
    Vec3 casterMin_{0.0f}, casterMax_{0.0f};
    bool anyCaster_ = false;
    Mat4 lightViewProj_{1.0f};
    Vec3 keyDir_{0.0f, -1.0f, 0.0f};
    float lightHalfM_ = 1.0f;  // of the light's box across
    PassStats stats_;
};

}  // namespace tb::render

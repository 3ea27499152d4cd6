#pragma once
// The key light's shadows at high quality: the shadow casters (fighters, props) are drawn from
// the key light into a depth map, then every lit surface the map covers is drawn again over
// the picture, darkened where the casters hide it from the light, with an edge softened by
// many filtered taps. It lays its shade over the finished view instead of changing the lit
// shader, so the per-vertex lighting the other levels pay for stays as it is.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "PassMesh.h"
#include "ShaderSource.h"
#include "platform/core/Math.h"

namespace tb::render {

class ShadowMap {
  public:
    using Mesh = PassMesh;
    struct Stats {
        std::size_t casters = 0;    // instances drawn into the map
        std::size_t receivers = 0;  // instances shaded with it
        std::size_t drawCalls = 0;
        std::size_t triangles = 0;
    };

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
    // key light is hidden. Call after the lit surfaces are drawn, with their depth.
    void shade(const Mat4& viewProj);

    const Stats& stats() const { return stats_; }
    const Mat4& lightViewProj() const { return lightViewProj_; }

  private:
    struct Batch {
        Mesh mesh;
        std::vector<Mat4> casters;
        std::vector<Mat4> receivers;
    };
    unsigned vaoFor(const Mesh& mesh);
    void drawInstances(const Batch& b, const std::vector<Mat4>& list);

    bool ready_ = false;
    bool broken_ = false;
    unsigned depthProgram_ = 0, shadeProgram_ = 0;
    unsigned depthTex_ = 0, fbo_ = 0, instanceVbo_ = 0;
    std::unordered_map<unsigned, unsigned> vaos_;  // by the mesh's vertex buffer
    std::unordered_map<unsigned, Batch> batches_;
    struct Bound {
        unsigned vbo;
        Vec4 sphere;
        Mat4 model;
    };
    std::vector<Bound> pending_;  // receivers, kept until the light's box is known
    std::vector<Vec4> casterSpheres_;
    Vec3 shadowCorners_[8] = {};  // of the box the shadows can fall in, in the world
    Vec3 casterMin_{0.0f}, casterMax_{0.0f};
    bool anyCaster_ = false;
    Mat4 lightViewProj_{1.0f};
    Vec3 keyDir_{0.0f, -1.0f, 0.0f};
    float lightHalfM_ = 1.0f;  // of the light's box across
    Stats stats_;
};

}  // namespace tb::render

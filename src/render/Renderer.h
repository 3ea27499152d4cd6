#pragma once
// Draws one scene into the current GL context: the main camera's view of every Renderable
// (lit by a key light and ambient, fogged with distance, batched into instanced draws by
// mesh), blob shadows under shadow casters, playing particle effects as billboards, and the
// UI widgets on top. Reads the scene only; the caller owns the window and the context.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FontAtlas.h"
#include "ShaderSource.h"
#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace tb::render {

struct RenderStats {
    std::size_t triangles = 0;  // every triangle submitted this frame, UI included
    std::size_t drawCalls = 0;
    std::size_t instances = 0;         // renderables drawn
    std::size_t culled = 0;            // renderables wholly outside the main view, not drawn
    std::size_t shadows = 0;           // blob shadows
    std::size_t shadowMapCasters = 0;  // drawn into the key light's map (high quality)
    std::size_t beams = 0;             // lamps' beams of light
    std::size_t particles = 0;
    std::size_t uiQuads = 0;
};

struct Lighting {
    Vec3 keyDirection = glm::normalize(Vec3(-0.4f, -1.0f, 0.35f));  // light travels along it
    Vec3 keyColor{1.0f, 0.96f, 0.9f};
    Vec3 skyAmbient{0.42f, 0.45f, 0.52f};
    Vec3 groundAmbient{0.22f, 0.2f, 0.19f};
    Vec3 fogColor{0.09f, 0.1f, 0.13f};  // also the clear colour
    float fogStartM = 30.0f;
    float fogEndM = 90.0f;
    // The ring's lights: full within ringLitM of the centre, down to hallLight by hallDarkM,
    // and ringPool brighter still in the middle of the ring.
    float ringLitM = 5.2f;
    float hallDarkM = 9.5f;
    float hallLight = 0.42f;
    float ringPool = 0.12f;
};

// How much the picture costs: the 3-D view's size against the window's (scaled to it under the
// crisp UI), the key light's glints, the shadows (blobs, or a shadow map) and the lamps' beams.
enum class Quality : unsigned char { Low = 1, Medium = 2, High = 3 };

struct QualitySettings {
    float sceneScale = 1.0f;  // of the framebuffer's width and height
    float sheen = 1.0f;       // 0 turns the glints off
    bool shadows = true;
    bool shadowMap = false;  // the key light's shadows from a depth map in place of the blobs
    bool beams = true;       // the lamps' beams over the ring
    static QualitySettings of(Quality q);
};

class Renderer {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Planes are drawn as a grid of this many cells a side, so the ring lights fall off across
    // the mat and the floors (light is worked out per vertex).
    static constexpr int kPlaneCells = 10;

    explicit Renderer(ShaderTarget target = ShaderTarget::Gl33);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current context. A shader that fails to build is reported and makes this false;
    // a missing font only turns text off.
    bool init(const std::filesystem::path& font = kDefaultFont);
    // Draws the scene to the bound framebuffer of `framebufferPx` pixels.
    void draw(Scene& scene, Vec2 framebufferPx);

    const RenderStats& stats() const { return stats_; }
    Lighting lighting;
    // Takes effect from the next frame.
    void setQuality(Quality q) { quality_ = q; }
    Quality quality() const { return quality_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ShaderTarget target_;
    RenderStats stats_;
    Quality quality_ = Quality::Medium;
};

}  // namespace tb::render

#pragma once
// The UI of a scene as one stream of textured, coloured triangles in screen pixels (origin
// bottom-left), built on the CPU from UiSystem::drawList: images as quads cut down by their fill,
// sprites framed in a colour of their name until sprite art exists, text laid out with the font.
// Everything samples one atlas; untextured quads sample its solid texel.
#include <cstddef>
#include <vector>

#include "FontAtlas.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace tb::render {

struct UiVertex {
    Vec2 pos;  // pixels
    Vec2 uv;
    Vec4 color;
};

class UiGeometry {
  public:
    static constexpr int kRadialFillSegments = 48;  // of a full turn
    static constexpr float kSpriteFrameRefUnits = 3.0f;

    void build(const Scene& scene, Vec2 screenPx, const FontAtlas& font);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return quads_; }

  private:
    void quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Vec4 c);
    std::vector<UiVertex> vertices_;
    std::vector<GlyphQuad> glyphs_;
    std::size_t quads_ = 0;
};

}  // namespace tb::render

#pragma once
// The UI of a scene as one stream of textured, coloured triangles in screen pixels (origin
// bottom-left), built on the CPU from UiSystem::drawList: images as quads cut down by their fill,
// sprites the renderer drew (portraits) from its sprite sheet, other sprites framed in a colour
// of their name, text laid out with the font. Untextured quads sample the font atlas's solid
// texel, so everything but the sheet's sprites samples one texture.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontAtlas.h"
#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace tb::render {

struct UiVertex {
    Vec2 pos;  // pixels
    Vec2 uv;
    Vec4 color;
    float sheet = 0.0f;  // 1: uv is in the sprite sheet, 0: in the font atlas
};

// Sprites drawn into the sprite sheet: name → uv rectangle (min x, min y, max x, max y), or
// kSpriteComing for one a portrait camera has yet to draw, whose image shows nothing meanwhile.
using SpriteUvs = std::unordered_map<std::string, Vec4>;
inline const Vec4 kSpriteComing{-1.0f};
// Sprites someone waits to have drawn; building the UI sets those an image showed to true.
using SpriteWants = std::unordered_map<std::string, bool>;

class UiGeometry {
  public:
    static constexpr int kRadialFillSegments = 48;  // of a full turn
    static constexpr float kSpriteFrameRefUnits = 3.0f;

    void build(const Scene& scene, Vec2 screenPx, const FontAtlas& font,
               const SpriteUvs* sheet = nullptr, SpriteWants* wanted = nullptr);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return quads_; }

  private:
    void quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Vec4 c, float sheet = 0.0f);
    std::vector<UiVertex> vertices_;
    std::vector<GlyphQuad> glyphs_;
    std::size_t quads_ = 0;
};

}  // namespace tb::render

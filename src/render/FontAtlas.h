#pragma once
// One TrueType font baked into an alpha atlas with stb_truetype, and the layout of a UTF-8
// string into textured quads at any pixel size. No GL here: the renderer uploads pixels().
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tb::render {

struct GlyphQuad {
    Vec2 min{0.0f}, max{0.0f};      // pixels, y up, relative to the line's baseline origin
    Vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates, 0..1
};

class FontAtlas {
  public:
    static constexpr int kAtlasPx = 1024;
    static constexpr float kBakePx = 48.0f;  // glyph height the atlas is baked at
    static constexpr int kFirstCode = 32;
    static constexpr int kLastCode = 255;  // Latin-1: accented names still draw

    // Reads and bakes the file. A missing or unreadable font is reported and leaves the atlas
    // empty: text then draws nothing and the game goes on.
    bool load(const std::filesystem::path& ttf);
    bool loaded() const { return !baked_.empty(); }

    // Quads of one line of text whose pen starts at x = 0 on the baseline, at `px` pixels per
    // em-height; code points outside the atlas draw as '?'. Returns the advance width.
    float layoutLine(std::string_view utf8, float px, std::vector<GlyphQuad>& out) const;
    float lineWidth(std::string_view utf8, float px) const;
    // Distances from the baseline, pixels at `px`.
    float ascent(float px) const { return ascent_ * px / kBakePx; }
    float descent(float px) const { return descent_ * px / kBakePx; }
    float lineHeight(float px) const { return lineGap_ * px / kBakePx; }

    // kAtlasPx² coverage bytes; the texel at (0, 0) is solid, so untextured quads share the
    // text shader by sampling it.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    static Vec2 solidUv() { return Vec2(0.5f / kAtlasPx); }

  private:
    struct Baked {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, xadvance;
    };
    std::vector<Baked> baked_;
    std::vector<std::uint8_t> pixels_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

// Decodes one code point and advances `i`; bad bytes read as U+FFFD.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i);

}  // namespace tb::render

/*
 * Bakes one font size into a bitmap once and scales its metrics for whatever size is asked for.
 * load fills baked_ only after every step has succeeded, so an empty table marks an unloaded font
 * for loaded and layoutLine alike. layoutLine draws its characters from nextCodePoint and moves a
 * pen along the baseline, and lineWidth reuses it so that measured and drawn widths agree.
 */
#include "FontAtlas.h"

#include <stb_truetype.h>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace tb::render {

// The caller must ensure i < s.size(); at least one byte is consumed, so a loop over the string
// always ends.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte gives the number of bytes to follow; 0x80 to 0xBF can only continue a
    // character, hence -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29
    // = 0xE9.
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so it is read as the start of the next character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

bool FontAtlas::load(const std::filesystem::path& ttf) {
    // Cleared first so that either failure below leaves the font unloaded, even after an earlier
    // success.
    baked_.clear();
    std::ifstream in(ttf, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file.empty() ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        logError("font " + ttf.string() + ": missing or not a TrueType font; text will not draw");
        return false;
    }
    pixels_.assign(static_cast<std::size_t>(kAtlasPx) * kAtlasPx, 0);
    constexpr int kCount = kLastCode - kFirstCode + 1;
    std::vector<stbtt_bakedchar> chars(kCount);
    // Baked below a 2-pixel solid strip at the top so (0, 0) stays solid.
    constexpr int kSolidRows = 2;
    // Zero or less means that not all glyphs fitted.
    const int rows =
        stbtt_BakeFontBitmap(file.data(), 0, kBakePx, pixels_.data() + kSolidRows * kAtlasPx,
                             kAtlasPx, kAtlasPx - kSolidRows, kFirstCode, kCount, chars.data());
    if (rows <= 0) {
        logError("font " + ttf.string() + ": glyphs do not fit the atlas; text will not draw");
        return false;
    }
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < kSolidRows; ++y)
            pixels_[static_cast<std::size_t>(y * kAtlasPx + x)] = 255;
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePx);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    // stb gives descent as a negative number. Ascent 1500, descent -500 and no gap scale by 0.024
    // to 36, 12 and a line height of 48.
    descent_ = static_cast<float>(-descent) * scale;
    lineGap_ = static_cast<float>(ascent - descent + gap) * scale;
    baked_.reserve(kCount);
    // The baker counts rows from below the solid strip, so its y values are shifted to whole-atlas
    // rows.
    for (const stbtt_bakedchar& b : chars)
        baked_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0 + kSolidRows),
                          static_cast<float>(b.x1), static_cast<float>(b.y1 + kSolidRows), b.xoff,
                          b.yoff, b.xadvance});
    return true;
}

float FontAtlas::layoutLine(std::string_view utf8, float px, std::vector<GlyphQuad>& out) const {
    if (baked_.empty()) return 0.0f;
    const float k = px / kBakePx;
    float pen = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = nextCodePoint(utf8, i);
        // Control characters such as a line break also become '?', which keeps the index below
        // within the table.
        if (cp < kFirstCode || cp > kLastCode) cp = '?';
        const Baked& b = baked_[cp - kFirstCode];
        // A glyph without ink, such as a space, adds no quad but still advances the pen.
        if (b.x1 > b.x0) {
            // With k = 1, a yoff of -30 and a height of 40 span y from -10 to 30.
            GlyphQuad q;
            // stb's offsets count down from the baseline; ours go up.
            q.min = Vec2(pen + b.xoff * k, -(b.yoff + (b.y1 - b.y0)) * k);
            q.max = Vec2(pen + (b.xoff + (b.x1 - b.x0)) * k, -b.yoff * k);
            // Atlas rows run downwards, so the quad's lower edge takes the larger row, y1.
            q.uvMin = Vec2(b.x0, b.y1) / static_cast<float>(kAtlasPx);
            q.uvMax = Vec2(b.x1, b.y0) / static_cast<float>(kAtlasPx);
            out.push_back(q);
        }
        pen += b.xadvance * k;
    }
    return pen;
}

float FontAtlas::lineWidth(std::string_view utf8, float px) const {
    std::vector<GlyphQuad> scratch;
    return layoutLine(utf8, px, scratch);
}

}  // namespace tb::render

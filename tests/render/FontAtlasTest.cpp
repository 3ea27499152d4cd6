// The baked system font and its line layout, and the UTF-8 reader under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/FontAtlas.h"
#include "render/Renderer.h"

using namespace tb;
using tb::render::FontAtlas;
using tb::render::GlyphQuad;

// Text is checked from raw bytes up to placed glyph quads. The decoder turns UTF-8 into code
// points and gives U+FFFD for broken input, and the layout turns a line into quads and a width.
// Tests that need real glyphs are skipped when the default font file does not exist, while
// decoding and the failed load are tested without it.
TEST(FontAtlas, Utf8DecodingAndBadBytes) {
    const struct {
        std::string text;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},              // é
        {"\xE2\x82\xAC!", {0x20AC, '!'}},  // €!
        {"\xC3(", {0xFFFD, '('}},          // a lead byte without its continuation
        {"\x80x", {0xFFFD, 'x'}},          // a stray continuation byte
        {"\xE2\x82", {0xFFFD}},            // cut off at the end
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> got;
        // The reader moves i forward itself, so it must consume at least one byte even on bad
        // input or this loop would not end. In "\xC3(" the bad lead byte uses up only itself, so
        // the bracket is still read.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(render::nextCodePoint(c.text, i));
        EXPECT_EQ(got, c.codes) << c.text;
    }
}

TEST(FontAtlas, MissingFontDrawsNothingAndGoesOn) {
    FontAtlas font;
    EXPECT_FALSE(font.load("/nonexistent/font.ttf"));
    EXPECT_FALSE(font.loaded());
    std::vector<GlyphQuad> quads;
    EXPECT_EQ(font.layoutLine("HP", 32.0f, quads), 0.0f);
    EXPECT_TRUE(quads.empty());
}

TEST(FontAtlas, LinesScaleWithSizeAndSitOnTheBaseline) {
    if (!std::filesystem::exists(render::Renderer::kDefaultFont))
        GTEST_SKIP() << "no DejaVu font installed";
    FontAtlas font;
    ASSERT_TRUE(font.load(render::Renderer::kDefaultFont));
    EXPECT_EQ(font.pixels()[0], 255) << "the solid texel untextured quads sample";

    const float w24 = font.lineWidth("ROUND 1", 24.0f);
    EXPECT_GT(w24, 0.0f);
    EXPECT_NEAR(font.lineWidth("ROUND 1", 48.0f), 2.0f * w24, 0.01f * w24);
    EXPECT_GT(font.lineWidth("ROUND 12", 24.0f), w24);
    EXPECT_GT(font.lineHeight(24.0f), font.ascent(24.0f));

    std::vector<GlyphQuad> quads;
    font.layoutLine("A g", 48.0f, quads);
    // Asserted because the lines below index both quads: 0 is the capital and 1 the letter with
    // the descender.
    ASSERT_EQ(quads.size(), 2u) << "the space has no quad";
    EXPECT_NEAR(quads[0].min.y, 0.0f, 1.5f) << "capitals stand on the baseline";
    EXPECT_GT(quads[0].max.y, 25.0f);
    EXPECT_LT(quads[1].min.y, -5.0f) << "a descender goes below it";
    EXPECT_GT(quads[1].min.x, quads[0].max.x);
    for (const GlyphQuad& q : quads) {
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_GT(q.uvMin.y, q.uvMax.y) << "atlas rows run downwards, screen y upwards";
    }

    // A code point outside the atlas draws as '?', not as nothing.
    std::vector<GlyphQuad> odd, question;
    font.layoutLine("\xE2\x82\xAC", 24.0f, odd);
    font.layoutLine("?", 24.0f, question);
    // Three bytes form one code point, so exactly one replacement quad is expected, not three.
    ASSERT_EQ(odd.size(), 1u);
    // Equal atlas corners show that both quads sample the same glyph.
    EXPECT_EQ(odd[0].uvMin, question[0].uvMin);
}

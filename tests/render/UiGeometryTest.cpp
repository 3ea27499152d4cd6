// The UI as drawn: fills cut the quad the way the bar's origin says, sprites get a frame, an
// invisible image keeps its text, and text lands where its alignment puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "render/Renderer.h"
#include "render/UiGeometry.h"

using namespace tb;
using tb::render::UiGeometry;
using tb::render::UiVertex;

namespace {

// As large as the canvas that widget() lays out on, so canvas units and pixels agree in the
// expected numbers.
const Vec2 kScreen(1920, 1080);

// Starts inside out, so the first point added becomes both corners. With no points it stays that
// way, min above max, and range checks on it fail.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
    void add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Covers the vertices from `from` up to but not including `to`. The end is cut to the vector's
// size, so the default means the rest of the list.
Box bounds(const std::vector<UiVertex>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Box b;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) b.add(v[i].pos);
    return b;
}

Scene& emptyScene(Engine& engine) {
    engine.registerScene("Ui", [](Scene&) {});
    engine.loadSceneNow("Ui");
    return *engine.scene();
}

struct UiGeometryFixture : ::testing::Test {
    Engine engine;
    // Declared after `engine`, which its initialiser uses; the order of these two members matters.
    // The scene belongs to the engine, and clear() empties it without loading another, so the
    // reference stays good between cases.
    Scene& scene = emptyScene(engine);
    // Starts without a font. Tests that need glyphs load one and skip when it is not installed,
    // while the tests on plain shapes run anywhere.
    render::FontAtlas font;

    // Empties the scene between the cases of a table.
    void clear() {
        for (auto& e : scene.entities()) scene.destroy(*e);
        // A frame is run after the destroy calls so that the engine can deal with them before the
        // next case builds its widget.
        engine.runFrame(kHeadlessFrameSec);
    }

    // A 400 × 100 widget centred at (960, 540) of a 1920 × 1080 canvas.
    template <class Fn>
    void widget(Fn&& configure) {
        // With the anchors at zero the position counts from the canvas's bottom left corner, y
        // upwards. The rectangle therefore runs from 760 to 1160 across and from 490 to 590 up,
        // the numbers the tests compare with. `configure` is called before this returns, so
        // callers may capture locals by reference.
        SceneBuilder b(scene);
        auto canvas = b.entity("Canvas");
        canvas.with<UiCanvas>();
        auto w = canvas.child("Widget").with<UiRect>([](UiRect& r) {
            r.anchorMin = r.anchorMax = Vec2(0.0f);
            r.anchoredPosition = {960, 540};
            r.sizeDelta = {400, 100};
        });
        configure(w);
    }
};

}  // namespace

TEST_F(UiGeometryFixture, FillsCutTheQuadFromTheirOrigin) {
    struct FillCase {
        UiImage::FillMethod method;
        int origin;
        Vec2 min, max;
    };
    // A quarter of 400 is 100 and a quarter of 100 is 25. Origin 0 keeps the left or bottom part,
    // as in 760 to 860, and origin 1 the right or top part, as in 1060 to 1160. With no fill
    // method the amount is ignored and the whole quad stays.
    const FillCase cases[] = {
        {UiImage::FillMethod::None, 0, {760, 490}, {1160, 590}},
        {UiImage::FillMethod::Horizontal, 0, {760, 490}, {860, 590}},
        {UiImage::FillMethod::Horizontal, 1, {1060, 490}, {1160, 590}},
        {UiImage::FillMethod::Vertical, 0, {760, 490}, {1160, 515}},
        {UiImage::FillMethod::Vertical, 1, {760, 565}, {1160, 590}},
    };
    for (const FillCase& c : cases) {
        clear();
        widget([&](EntityBuilder& w) {
            w.with<UiImage>([&](UiImage& i) {
                i.fillMethod = c.method;
                i.fillOrigin = c.origin;
                i.setFillAmount(0.25f);
            });
        });
        UiGeometry g;
        g.build(scene, kScreen, font);
        ASSERT_EQ(g.quadCount(), 1u);
        const Box b = bounds(g.vertices());
        EXPECT_NEAR(b.min.x, c.min.x, 0.5f) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_NEAR(b.min.y, c.min.y, 0.5f) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_NEAR(b.max.x, c.max.x, 0.5f) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_NEAR(b.max.y, c.max.y, 0.5f) << static_cast<int>(c.method) << "/" << c.origin;
    }
}

TEST_F(UiGeometryFixture, RadialFillSweepsClockwiseFromTheTop) {
    widget([](EntityBuilder& w) {
        w.with<UiImage>([](UiImage& i) {
            i.fillMethod = UiImage::FillMethod::Radial360;
            i.setFillAmount(0.5f);
        });
    });
    UiGeometry g;
    g.build(scene, kScreen, font);
    // How many pieces the sweep is built from is left open; the test looks at the area they cover.
    ASSERT_FALSE(g.vertices().empty());
    const Box b = bounds(g.vertices());
    EXPECT_NEAR(b.min.x, 960.0f, 0.5f) << "half a turn covers the right half only";
    EXPECT_NEAR(b.max.x, 1160.0f, 0.5f);
    EXPECT_NEAR(b.min.y, 490.0f, 0.5f);
    EXPECT_NEAR(b.max.y, 590.0f, 0.5f);
}

TEST_F(UiGeometryFixture, SpritesAreFramedAndInvisibleImagesKeepTheirText) {
    widget([](EntityBuilder& w) { w.with<UiImage>([](UiImage& i) { i.sprite = "Joystick"; }); });
    UiGeometry g;
    g.build(scene, kScreen, font);
    EXPECT_EQ(g.quadCount(), 5u) << "the fill and four frame edges";
    // Vertices are in drawing order, so the first belongs to the fill and the last to the frame on
    // top of it.
    const Vec4 fill = g.vertices().front().color, frame = g.vertices().back().color;
    EXPECT_NE(fill, frame);

    if (!font.load(render::Renderer::kDefaultFont)) GTEST_SKIP() << "no DejaVu font installed";
    clear();
    widget([](EntityBuilder& w) {
        w.with<UiImage>([](UiImage& i) { i.color.w = 0.0f; });  // a clear button over its label
        w.with<UiText>([](UiText& t) { t.text = "GO"; });
    });
    // The same geometry object is built a second time. Each build has to start from nothing, or
    // the five quads from before would still be counted.
    g.build(scene, kScreen, font);
    EXPECT_EQ(g.quadCount(), 2u) << "two glyphs and no quad for the clear image";
}

TEST_F(UiGeometryFixture, TextLandsWhereItsAlignmentSays) {
    if (!font.load(render::Renderer::kDefaultFont)) GTEST_SKIP() << "no DejaVu font installed";
    using A = UiText::Alignment;
    for (A al : {A::UpperLeft, A::MiddleCenter, A::LowerRight, A::MiddleLeft, A::UpperRight}) {
        clear();
        widget([&](EntityBuilder& w) {
            w.with<UiText>([&](UiText& t) {
                // The word reads the same from both ends, so its drawn box can be expected to sit
                // evenly about the centre.
                t.text = "HEH";
                t.fontSize = 40;
                t.alignment = al;
            });
        });
        UiGeometry g;
        g.build(scene, kScreen, font);
        ASSERT_EQ(g.quadCount(), 3u);
        const Box b = bounds(g.vertices());
        // The value is read as three columns to a row, rows from the top: a 5 would be column 2 of
        // row 1.
        const int col = static_cast<int>(al) % 3, row = static_cast<int>(al) / 3;
        SCOPED_TRACE(static_cast<int>(al));
        EXPECT_GE(b.min.x, 760.0f - 1.0f);
        EXPECT_LE(b.max.x, 1160.0f + 1.0f);
        EXPECT_GE(b.min.y, 490.0f - 1.0f);
        EXPECT_LE(b.max.y, 590.0f + 1.0f);
        // The checks go by the drawn glyphs, not by the line's layout box. Capitals have nothing
        // below the baseline, so the vertical centre gets a wider margin, 8 against 4 across.
        const float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
        if (col == 0) {
            EXPECT_LT(b.min.x, 770.0f);
        }
        if (col == 1) {
            EXPECT_NEAR(cx, 960.0f, 4.0f);
        }
        if (col == 2) {
            EXPECT_GT(b.max.x, 1150.0f);
        }
        // y grows upwards, so the top row lies above the widget's centre of 540 and the bottom row
        // below it.
        if (row == 0) {
            EXPECT_GT(cy, 560.0f);
        }
        if (row == 1) {
            EXPECT_NEAR(cy, 540.0f, 8.0f);
        }
        if (row == 2) {
            EXPECT_LT(cy, 520.0f);
        }
    }
}

// An outlined word draws its edge first, underneath: eight copies of the glyphs shifted by the
// edge's width, in the edge's colour faded with the word, then the word itself where it would
// stand without an edge.
TEST_F(UiGeometryFixture, AnOutlineLiesUnderTheWordAndFadesWithIt) {
    if (!font.load(render::Renderer::kDefaultFont)) GTEST_SKIP() << "no DejaVu font installed";
    const Vec4 edge(0.0f, 0.0f, 0.0f, 0.8f);
    // Returns the geometry by value, so the plain version outlives the clear() that makes way for
    // the outlined one.
    auto word = [&](Vec4 outline) {
        clear();
        widget([&](EntityBuilder& w) {
            w.with<UiText>([&](UiText& t) {
                t.text = "HEH";
                t.fontSize = 64;
                t.alignment = UiText::Alignment::MiddleCenter;
                t.color = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
                t.outline = outline;
            });
        });
        UiGeometry g;
        g.build(scene, kScreen, font);
        return g;
    };
    const UiGeometry plain = word(Vec4(0.0f));
    const UiGeometry outlined = word(edge);
    ASSERT_EQ(plain.quadCount(), 3u);
    // Three glyphs drawn eight times for the edge and once for the word: 3 × 9 = 27 quads. An
    // outline with zero alpha, as in `plain`, adds none.
    ASSERT_EQ(outlined.quadCount(), 27u);
    const std::size_t under = 24 * 6;  // six vertices a quad
    for (std::size_t i = 0; i < outlined.vertices().size(); ++i) {
        const Vec4 c = outlined.vertices()[i].color;
        // The edge's alpha is multiplied by the word's, 0.8 × 0.5 = 0.4. Halving a float is exact,
        // so plain equality holds.
        if (i < under)
            EXPECT_EQ(c, Vec4(0.0f, 0.0f, 0.0f, 0.4f)) << i;
        else
            EXPECT_EQ(c, Vec4(1.0f, 1.0f, 1.0f, 0.5f)) << i;
    }
    const Box w = bounds(plain.vertices()), top = bounds(outlined.vertices(), under);
    const Box all = bounds(outlined.vertices(), 0, under);
    // Exact on purpose: turning the outline on must not move the word at all.
    EXPECT_EQ(top.min, w.min);
    EXPECT_EQ(top.max, w.max);
    // The edge is a sixteenth of the font size, here 4 pixels. The left and the top side are
    // measured against the plain word.
    const float px = 64.0f / 16.0f;  // the edge at a 1:1 canvas
    EXPECT_NEAR(w.min.x - all.min.x, px, 0.01f);
    EXPECT_NEAR(all.max.y - w.max.y, px, 0.01f);
}

// A sprite the renderer drew shows from its sheet cell, unframed, and a fill cuts the picture
// with the quad instead of squashing it; a bar's fill image follows its slider, range included.
TEST_F(UiGeometryFixture, SheetSpritesAreCutWithTheirFillAndSlidersDriveTheirFill) {
    // A cell is stored as its lower u and v followed by its upper u and v: this one spans 0.5 to
    // 0.75 across and 0.25 to 0.5 up.
    const render::SpriteUvs sheet{{"Portrait01", Vec4(0.5f, 0.25f, 0.75f, 0.5f)}};
    UiImage* fill = nullptr;
    UiSlider* slider = nullptr;
    widget([&](EntityBuilder& w) {
        fill = &w.add<UiImage>([](UiImage& i) {
            i.sprite = "Portrait01";
            i.fillMethod = UiImage::FillMethod::Horizontal;
            i.fillOrigin = 1;
        });
        // The image has to be added first, since the slider takes its pointer here. Both pointers
        // are used after widget() returns and stay good because this test never clears the scene.
        slider = &w.add<UiSlider>([&](UiSlider& sl) {
            sl.maxValue = 100.0f;
            sl.fill = fill;
        });
    });
    struct Step {
        float max, value, fill;
    };
    // The repeated step checks that setting an unchanged value does no harm. The third changes
    // only the maximum, and setValue must still refresh the fill, 50 / 200 = 0.25, though the
    // value is the same as before. The last goes past the range and stops at a full bar.
    for (const Step& st : {Step{100, 50, 0.5f}, Step{100, 50, 0.5f}, Step{200, 50, 0.25f},
                           Step{200, 0, 0.0f}, Step{200, 300, 1.0f}}) {
        slider->maxValue = st.max;
        slider->setValue(st.value);
        EXPECT_FLOAT_EQ(fill->fillAmount(), st.fill) << st.value << " of " << st.max;
    }
    slider->maxValue = 100.0f;
    slider->setValue(25.0f);
    UiGeometry g;
    g.build(scene, kScreen, font, &sheet);
    ASSERT_EQ(g.quadCount(), 1u) << "no name frame round a drawn sprite";
    const Box b = bounds(g.vertices());
    // The fill is 25 of 100 and starts from the right, so 100 of the 400 units remain: 1160 - 100
    // = 1060.
    EXPECT_NEAR(b.min.x, 1060.0f, 0.5f) << "a quarter, from the right";
    Vec2 uvMin(1e9f), uvMax(-1e9f);
    for (const UiVertex& v : g.vertices()) {
        EXPECT_EQ(v.sheet, 1.0f);
        uvMin = glm::min(uvMin, v.uv);
        uvMax = glm::max(uvMax, v.uv);
    }
    // The picture is cut by the same share as the quad: the cell is 0.25 wide, a quarter of that
    // is 0.0625, and 0.75 - 0.0625 = 0.6875. A squashed picture would still start at 0.5.
    EXPECT_NEAR(uvMin.x, 0.6875f, 1e-4f) << "the right quarter of the cell";
    EXPECT_NEAR(uvMax.x, 0.75f, 1e-4f);
    EXPECT_NEAR(uvMin.y, 0.25f, 1e-4f);
    EXPECT_NEAR(uvMax.y, 0.5f, 1e-4f);

    fill->sprite = "Portrait02";  // not in the sheet: the plain card with its name's frame
    g.build(scene, kScreen, font, &sheet);
    EXPECT_EQ(g.quadCount(), 5u);
    // The vertex flag is 1 where the picture comes from the sheet and 0 for plain colour, so a
    // name missing from the sheet must not leave it set.
    for (const UiVertex& v : g.vertices()) EXPECT_EQ(v.sheet, 0.0f);
}

// The level strip's carousel: its items grow towards the middle and shrink away from it in four
// bands with their own timers, and letting go of the strip glides it until the level nearest
// the middle rests there, whatever the screen's size; a new press stops the glide.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "content/ui/Panel.h"
#include "menus/DistanceFinder.h"
#include "menus/Levels.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiScrollbar.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;
using namespace tb::content::ui;

namespace {
enum class Hand { Finger, Mouse };

const char* nameOf(Hand h) {
    return h == Hand::Finger ? "finger" : "mouse";
}

// The real level screen, on a screen of the given size, Easy with every level open.
struct LevelStrip {
    MenuFixture f;
    UiScrollbar* bar = nullptr;
    Entity* middle = nullptr;

    explicit LevelStrip(Vec2 screen) {
        f.input().setScreenSize(screen);
        state::set(f.prefs(), state::kE_UnlockLevel, 10);
        f.engine->loadSceneNow(state::kLevelSelectionScene);
        f.frames(2);
        Levels& levels = *f.engine->scene()->findComponent<Levels>();
        const DistanceFinder* d = levels.levels_E.front()->parent()->get<DistanceFinder>();
        bar = d->sb;
        middle = d->secreenMid;
    }
    Vec2 middleOnScreen() {
        return UiRect::layoutOf(*middle, f.input().screenSize()).screen().center();
    }
    void settleAt(float value) {
        bar->setValue(value);
        f.frames(2);
    }
    void press(Hand h, Vec2 at) {
        if (h == Hand::Finger)
            f.input().touchBegan(7, at);
        else
            f.input().setMouseButton(0, true, at);
        f.frames(1);
    }
    void release(Hand h, Vec2 at) {
        if (h == Hand::Finger)
            f.input().touchEnded(7, at);
        else
            f.input().setMouseButton(0, false, at);
        f.frames(1);
    }
};

constexpr Vec2 kWide{1920.0f, 1080.0f};
constexpr Vec2 kPhone{844.0f, 390.0f};
constexpr Vec2 kHalf{960.0f, 540.0f};  // half a unit a pixel: an edge measures exactly
}  // namespace

TEST(DistanceFinder, EachLevelRestsAtItsOwnValueAndOtherTagsAtNone) {
    const struct {
        const char* tag;
        std::optional<float> value;
    } cases[] = {{"1", 0.0f},  {"2", 0.115f}, {"3", 0.23f}, {"4", 0.34f},
                 {"5", 0.45f}, {"6", 0.56f},  {"7", 0.67f}, {"8", 0.78f},
                 {"9", 0.89f}, {"10", 1.0f},  {"11", {}},   {"0", {}},
                 {"", {}},     {"04", {}},    {"4 ", {}},   {"Untagged", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto v = DistanceFinder::snapValue(c.tag);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.value);
        }
    }
}

// Letting go with a level near the middle glides the strip to that level's value in about a
// second, in ever larger steps, on a wide screen and on a small phone alike.
TEST(DistanceFinder, LettingGoGlidesTheStripToTheLevelNearestTheMiddle) {
    const struct {
        Vec2 screen;
        Hand hand;
        float from;  // a ninth of the range is one level's spacing
        float to;
    } cases[] = {
        {kWide, Hand::Finger, 0.36f, 0.34f},  {kWide, Hand::Mouse, 0.31f, 0.34f},
        {kPhone, Hand::Finger, 0.36f, 0.34f}, {kPhone, Hand::Mouse, 0.09f, 0.115f},
        {kWide, Hand::Finger, 0.95f, 1.0f},   {kPhone, Hand::Finger, 0.04f, 0.0f},
        {kPhone, Hand::Mouse, 0.6f, 0.56f},   {kWide, Hand::Mouse, 0.74f, 0.78f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.screen.x)) + " " + nameOf(c.hand) + " " +
                     std::to_string(c.from));
        LevelStrip s(c.screen);
        s.settleAt(c.from);
        const Vec2 at = s.middleOnScreen();
        s.press(c.hand, at);
        EXPECT_EQ(s.bar->value(), c.from) << "a press alone moves nothing";
        s.release(c.hand, at);
        s.f.frames(8);
        const float halfway = s.bar->value();
        EXPECT_LT(std::abs(halfway - c.to), std::abs(c.from - c.to)) << "on its way";
        EXPECT_GT(std::abs(halfway - c.to), 1e-3f) << "not there at once";
        s.f.seconds(1.0f);
        EXPECT_NEAR(s.bar->value(), c.to, 1e-3f);
        const float rested = s.bar->value();
        s.f.seconds(1.0f);
        EXPECT_EQ(s.bar->value(), rested) << "and rests there";
    }
}

TEST(DistanceFinder, APressDuringTheGlideStopsItWhereItIs) {
    for (Hand hand : {Hand::Finger, Hand::Mouse}) {
        SCOPED_TRACE(nameOf(hand));
        LevelStrip s(kPhone);
        s.settleAt(0.37f);
        const Vec2 at = s.middleOnScreen();
        s.press(Hand::Finger, at);
        s.release(Hand::Finger, at);
        s.f.frames(12);
        const float moving = s.bar->value();
        ASSERT_GT(moving - 0.34f, 1e-3f) << "still on its way";
        ASSERT_LT(moving, 0.37f);
        // Off the strip: the title.
        s.press(hand, Vec2(at.x, s.f.input().screenSize().y * 0.05f));
        const float stopped = s.bar->value();
        s.f.frames(60);
        EXPECT_EQ(s.bar->value(), stopped);
        EXPECT_NEAR(stopped, moving, 0.01f) << "where it was";
    }
}

namespace {
// One item at a chosen distance from the middle marker, on a canvas that is 1080 units high
// whatever the screen: the band width W is a sixth of a 600-unit view, 100 units.
struct OneItem {
    Engine engine;
    DistanceFinder* finder = nullptr;
    UiScrollbar* bar = nullptr;
    Entity* item = nullptr;

    OneItem(Vec2 screen, const std::string& tag, float distance, float scale) {
        engine.module<Input>().setScreenSize(screen);
        engine.registerScene("Strip", [&](Scene& sc) {
            SceneBuilder b(sc);
            auto ui = canvas(b, "Canvas");
            auto middle = rectOn(ui, "Middle", Spot::centre(Vec2(0.0f), Vec2(4.0f)));
            bar = &rectOn(ui, "Bar", Spot::band(0.0f, 20.0f, 20.0f)).add<UiScrollbar>();
            auto e = rectOn(ui, "Item", Spot::centre({distance, 0.0f}, Vec2(80.0f)));
            e.tag(tag).scale(Vec3(scale));
            item = &e.entity();
            finder = &e.add<DistanceFinder>([&](DistanceFinder& d) {
                d.secreenMid = &middle.entity();
                d.sb = bar;
                d.viewRef = 600.0f;
            });
        });
        engine.loadSceneNow("Strip");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    void moveTo(float distance) { item->get<UiRect>()->anchoredPosition.x = distance; }
    float scale() const { return item->transform().localScale.x; }
    std::array<float, 4> timers() const {
        return {finder->temp, finder->temp1, finder->temp2, finder->temp3};
    }
};
}  // namespace

// Each band eases the item towards its own scale on its own timer; exactly on a band's edge
// the item is in no band, so it keeps its size and every timer stays at 0.
TEST(DistanceFinder, TheDistanceFromTheMiddlePicksTheBandAndItsScale) {
    const struct {
        float distance;
        int band;  // -1: on an edge
        float target;
    } cases[] = {{0.0f, 0, 1.0f},    {99.0f, 0, 1.0f},   {101.0f, 1, 0.9f}, {199.0f, 1, 0.9f},
                 {201.0f, 2, 0.76f}, {299.0f, 2, 0.76f}, {301.0f, 3, 0.7f}, {900.0f, 3, 0.7f},
                 {100.0f, -1, 0.5f}, {200.0f, -1, 0.5f}, {300.0f, -1, 0.5f}};
    for (Vec2 screen : {kWide, kPhone, kHalf})
        for (const auto& c : cases) {
            // A pixel of the phone's is no whole number of units: its edges are not exact.
            if (c.band < 0 && screen == kPhone) continue;
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + " at " +
                         std::to_string(c.distance));
            OneItem one(screen, "4", c.distance, 0.5f);
            EXPECT_NEAR(one.finder->screenWidth, 100.0f, 1e-3f);
            EXPECT_NEAR(one.finder->distanceToMiddle(), c.distance, 0.05f);
            if (c.band < 0) {
                EXPECT_EQ(one.scale(), 0.5f);
                one.frames(30);
                EXPECT_EQ(one.scale(), 0.5f);
                EXPECT_EQ(one.timers(), (std::array<float, 4>{})) << "no band runs";
                continue;
            }
            EXPECT_GT(one.scale(), 0.5f);
            EXPECT_LT(one.scale(), 0.5f + (c.target - 0.5f) * 0.1f) << "eases in, no jump";
            one.frames(60);
            EXPECT_NEAR(one.scale(), c.target, 1e-3f);
            EXPECT_EQ(one.item->transform().localScale, Vec3(one.scale())) << "on every axis";
            const std::array<float, 4> t = one.timers();
            for (int b = 0; b < 4; ++b)
                if (b == c.band)
                    EXPECT_NEAR(t[static_cast<std::size_t>(b)], 61 * kHeadlessFrameSec, 1e-3f);
                else
                    EXPECT_EQ(t[static_cast<std::size_t>(b)], 0.0f) << "band " << b;
        }
}

// A level scrolled far away shrinks to 0.7 of its size; brought back to the middle it grows
// back to full size, easing in afresh rather than jumping on the far band's spent time.
TEST(DistanceFinder, AFarItemShrinksAndGrowsBackAtTheMiddle) {
    OneItem one(kPhone, "4", 700.0f, 1.0f);
    one.frames(90);
    EXPECT_NEAR(one.scale(), 0.7f, 1e-3f);
    one.moveTo(20.0f);
    one.frames(1);
    EXPECT_EQ(one.finder->temp3, 0.0f);
    EXPECT_LT(one.scale(), 0.71f) << "its own timer starts at nothing";
    one.frames(60);
    EXPECT_NEAR(one.scale(), 1.0f, 1e-3f);
}

// Only an item whose tag is a place on the strip glides it; any other still scales.
TEST(DistanceFinder, OnlyATaggedPlaceGlidesTheStrip) {
    const struct {
        const char* tag;
        std::optional<float> to;
    } cases[] = {{"4", 0.34f}, {"10", 1.0f}, {"11", {}}, {"", {}}, {"Level", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        OneItem one(kWide, c.tag, 30.0f, 0.8f);
        one.bar->setValue(0.5f);
        Input& in = one.engine.module<Input>();
        in.touchBegan(2, Vec2(100.0f));
        one.frames(1);
        in.touchEnded(2, Vec2(100.0f));
        one.frames(80);
        EXPECT_NEAR(one.bar->value(), c.to.value_or(0.5f), 1e-3f);
        EXPECT_NEAR(one.scale(), 1.0f, 1e-3f) << "scales all the same";
    }
}

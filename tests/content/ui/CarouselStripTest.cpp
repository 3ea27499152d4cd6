// The carousel strip: its arrows step one card, a drag carries the cards with the finger, the
// strip stops at its ends, and only cards inside its window show.
#include <gtest/gtest.h>

#include "content/ui/CarouselStrip.h"
#include "content/ui/Panel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollbar.h"

using namespace tb;
using namespace tb::content::ui;

namespace {
// Together the cards span 8 * 300 + 7 * 30 = 2610 units, more than the strip's 1600, so the strip
// has something to scroll in both tests.
constexpr int kCards = 8;
constexpr Vec2 kCardSize{300.0f, 400.0f};
constexpr float kCardGap = 30.0f;

// Builds a scene holding one strip on a 1920x1080 screen. The scene callback captures this, and
// the strip belongs to the engine's scene, so the pointer is good only while this object lives.
struct Strip {
    Engine engine;
    CarouselStrip* strip = nullptr;
    Strip() {
        engine.module<Input>().setScreenSize({1920.0f, 1080.0f});
        engine.registerScene("Strip", [this](Scene& s) {
            SceneBuilder b(s);
            auto ui = canvas(b, "Canvas");
            strip = &carouselStrip(
                ui, {.name = "Strip",
                     .at = Spot::centre(Vec2(0.0f), {1600.0f, 500.0f}),
                     .cards = kCards,
                     .cardSize = kCardSize,
                     .gapRef = kCardGap,
                     .fill = [](EntityBuilder card, int) { card.with<UiButton>(); }});
        });
        // Loading runs the callback that sets the strip pointer; the frame after it gives the
        // tests a strip that has already updated once.
        engine.loadSceneNow("Strip");
        engine.runFrame(kHeadlessFrameSec);
    }
    float value() const { return strip->scrollbar->value(); }
    void frame() { engine.runFrame(kHeadlessFrameSec); }
};
}  // namespace

TEST(CarouselStrip, ArrowsStepOneCardAndStopAtTheEnds) {
    Strip s;
    // The window is the strip less its two arrows and their gaps.
    const float window = 1600.0f - 2.0f * (140.0f + 24.0f);
    // Here 2610 - 1272 = 1338 units of travel. The scrollbar runs from 0 to 1 over it, so one card
    // and its gap is 330 / 1338, about 0.247.
    const float travel = kCards * kCardSize.x + (kCards - 1) * kCardGap - window;
    ASSERT_NEAR(s.strip->travelRef(), travel, 0.5f);
    const float step = (kCardSize.x + kCardGap) / travel;
    s.strip->call("ScrollRight");
    EXPECT_NEAR(s.value(), step, 1e-4f);
    s.strip->call("ScrollLeft");
    // The second step left starts from the first card and has to be held at 0 instead of going to
    // about -0.247.
    s.strip->call("ScrollLeft");
    EXPECT_EQ(s.value(), 0.0f) << "held at the first card";
    // Five steps already pass the end (5 * 0.247 = 1.23), so the other three push against the
    // stop.
    for (int i = 0; i < kCards; ++i) s.strip->call("ScrollRight");
    EXPECT_EQ(s.value(), 1.0f) << "held at the last card";
    // The arrows change the scrollbar value at once, but which cards are active is checked only
    // after a frame has run.
    s.frame();
    EXPECT_FALSE(s.strip->cards.front()->activeSelf()) << "scrolled out of the window";
    EXPECT_TRUE(s.strip->cards.back()->activeSelf());
}

TEST(CarouselStrip, DraggingACardCarriesTheStripWithTheFinger) {
    Strip s;
    Input& in = s.engine.module<Input>();
    Entity* card = s.strip->cards[1];
    const Vec2 from = UiRect::layoutOf(*card, in.screenSize()).screen().center();
    // Press, move and release each get a frame of their own, so the strip meets them one after
    // another as in a real drag.
    in.touchBegan(1, from);
    s.frame();
    in.touchMoved(1, from + Vec2(-200.0f, 0.0f));  // 200 px = 200 units on a 1080-high screen
    s.frame();
    in.touchEnded(1, from + Vec2(-200.0f, 0.0f));
    s.frame();
    // A finger moving left raises the value: 200 / 1338 is about 0.149.
    EXPECT_NEAR(s.value(), 200.0f / s.strip->travelRef(), 1e-3f);
    const Vec2 now = UiRect::layoutOf(*card, in.screenSize()).screen().center();
    EXPECT_NEAR(now.x, from.x - 200.0f, 1.0f) << "the card stayed under the finger";
}

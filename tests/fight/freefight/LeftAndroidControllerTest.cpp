// The touch joystick: press, drag within and beyond its radius, release, the dead zone, the
// near-fighters rule and the missing-trigger warning. Pointer events arrive through the
// entity's trigger; on the fight's HUD, where a press may start the stick.
#include <gtest/gtest.h>

#include <string>

#include "FreeFightFixture.h"
#include "content/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

using namespace tb;
using namespace tb::test;

namespace {

// Only the position is filled in; the other fields of the event keep their defaults.
UiPointerEvent at(float x, float y) {
    UiPointerEvent e;
    e.position = {x, y};
    return e;
}

// These tests call the trigger's handlers directly, so no canvas, hit test or touch input takes
// part. Positions are plain transform positions.
struct JoyTest : ::testing::Test {
    FreeFightFixture f;
    UiEventTrigger* trigger = nullptr;
    void SetUp() override {
        // Has to come before build(), which reads it once. At 3 apart the near-fighters rule does
        // not swallow the drags.
        f.enemyAt = {0, 0, 3};
        f.build();
        trigger = f.stick->entity().get<UiEventTrigger>();
    }
    Vec3 knob() const { return f.stick->JoyStick->transform().position(); }
};

}  // namespace

TEST_F(JoyTest, PressDragAndReleaseThroughTheTrigger) {
    EXPECT_EQ(LeftAndroidController::LeftController.get(), f.stick);
    EXPECT_EQ(knob(), Vec3(100, 100, 0)) << "at rest";
    // The press brings both discs to the pointer and makes (300, 200) the origin for every drag
    // that follows.
    trigger->onPointerDown(at(300, 200));
    EXPECT_EQ(knob(), Vec3(300, 200, 0));
    EXPECT_EQ(f.stick->JoyStickBackground->transform().position(), Vec3(300, 200, 0));
    EXPECT_EQ(f.stick->FinalDirection, Vec3(0.0f)) << "a press alone points nowhere";

    // The drag is a pointer position, not an offset. The expected direction is the offset from the
    // press point divided by the reach of 50, with its length held to 1.
    struct Case {
        Vec2 drag;
        Vec3 knob;
        Vec3 dir;
    };
    // In the first case the offset is (30, -40), length 50, so the direction is (0.6, -0.8). In
    // the third it is 100 straight up, cut to 50, so the knob stops at y = 250.
    const Case cases[] = {
        {{330, 160},
         {330, 160, 0},
         {0.6f, -0.8f, 0}},                         // 50 away: exactly the radius, clamped in place
        {{320, 200}, {320, 200, 0}, {0.4f, 0, 0}},  // within the radius
        {{300, 300}, {300, 250, 0}, {0, 1, 0}},     // beyond: on the rim
        {{300, 200}, {300, 200, 0}, {0, 0, 0}},     // back on the press point
    };
    // All cases run within one press. This also shows that the offset is measured from the press
    // point and not from the previous drag.
    for (const Case& c : cases) {
        trigger->onDrag(at(c.drag.x, c.drag.y));
        EXPECT_NEAR(distance(knob(), c.knob), 0.0f, 1e-3f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(distance(f.stick->FinalDirection, c.dir), 0.0f, 1e-5f)
            << c.drag.x << "," << c.drag.y;
        EXPECT_LE(glm::length(f.stick->FinalDirection), 1.0f + 1e-6f);
    }

    // Leaves the stick at 40 / 50 = 0.8 to the right, so that the release has a direction and a
    // knob position to reset.
    trigger->onDrag(at(340, 200));
    trigger->onPointerUp(at(340, 200));
    EXPECT_EQ(knob(), Vec3(100, 100, 0));
    EXPECT_EQ(f.stick->FinalDirection, Vec3(0.0f));
    EXPECT_TRUE(f.stick->JoyStick->activeSelf());
}

TEST_F(JoyTest, DragIsIgnoredWhileTheFightersStandClose) {
    trigger->onPointerDown(at(300, 200));
    // Still 3 apart, so this drag counts and sets the direction to 20 / 50 = 0.4.
    trigger->onDrag(at(320, 200));
    // No frame runs before the next drag, so the distance has to be taken from the current
    // positions at the drag itself. Had that drag counted, the direction would have become (0,
    // 0.8).
    f.enemy->transform().setPosition(f.player->transform().position() + Vec3(0, 0, 0.4f));
    trigger->onDrag(at(300, 240));
    EXPECT_NEAR(distance(knob(), Vec3(320, 200, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(distance(f.stick->FinalDirection, Vec3(0.4f, 0, 0)), 0.0f, 1e-5f)
        << "keeps the last direction";
}

TEST_F(JoyTest, SetupScalesBothDiscs) {
    // The factors are changed after build() and must show after the next press, so reading them
    // only at scene start would not be enough.
    f.stick->JoyStickBackgroundScaleFactor = 1.5f;
    f.stick->JoyStickScaleFactor = 0.75f;
    trigger->onPointerDown(at(10, 10));
    EXPECT_EQ(f.stick->JoyStickBackground->transform().localScale, Vec3(1.5f));
    EXPECT_EQ(f.stick->JoyStick->transform().localScale, Vec3(0.75f));
    // One call has to hide both discs, not just the knob.
    f.stick->JoyStickEnabler(false);
    EXPECT_FALSE(f.stick->JoyStick->activeSelf());
    EXPECT_FALSE(f.stick->JoyStickBackground->activeSelf());
}

TEST(Joystick, WithoutATriggerItSwitchesItselfOffAndSaysSo) {
    std::vector<std::string> warnings;
    // Installed before build() so that warnings from loading are caught too. The sink writes into
    // a local vector, so it has to be removed before the test returns.
    LogSink previous = setLogSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    FreeFightFixture f;
    // This entity has no UiEventTrigger and none of the disc pointers set.
    f.extra = [](SceneBuilder& b) { b.entity("LoneStick").with<LeftAndroidController>(); };
    f.build();
    // The extra frames show that the warning is given once and not repeated every frame; exactly
    // one is expected below.
    f.frames(3);
    // Restored ahead of the assertions, because a failing ASSERT leaves the test at once and would
    // skip it.
    setLogSink(previous);
    LeftAndroidController* lone =
        f.engine.scene()->findAny("LoneStick")->get<LeftAndroidController>();
    EXPECT_FALSE(lone->enabled());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LoneStick"), std::string::npos);
    EXPECT_NE(warnings[0].find("pointer-event trigger"), std::string::npos);
    EXPECT_EQ(LeftAndroidController::LeftController.get(), lone) << "the last one created wins";
}

TEST(Joystick, TouchesOnTheCanvasMoveTheDrawnKnob) {
    FreeFightFixture f;
    f.enemyAt = {0, 0, 3};
    // Both are filled in by the lambda below while build() runs, and are null until then.
    LeftAndroidController* pad = nullptr;
    Entity* knob = nullptr;
    f.extra = [&](SceneBuilder& b) {
        auto canvas = b.entity("Canvas");
        canvas.with<UiCanvas>();
        auto area = canvas.child("LeftHalf");
        // Anchors from 0 to 0.5 across and 0 to 1 up, with no extra size, cover the left half: x
        // from 0 to 960 on a screen 1920 wide.
        area.with<UiRect>([](UiRect& r) {
            r.anchorMin = {0, 0};
            r.anchorMax = {0.5f, 1};
            r.sizeDelta = {0, 0};
        });
        area.with<UiImage>();
        area.with<UiEventTrigger>();
        // The rest markers are made without an image, since they only hold a position to return
        // to.
        auto disc = [&](const char* name, Vec2 at, bool drawn) {
            auto e = area.child(name);
            e.with<UiRect>([&](UiRect& r) {
                // Anchored to the bottom-left corner, so (200, 200) is also where the disc sits in
                // screen pixels in this test.
                r.anchorMin = r.anchorMax = {0, 0};
                r.anchoredPosition = at;
                r.sizeDelta = {60, 60};
            });
            // The drawn discs lie on top of the touch area. They must not catch touches
            // themselves, or a press on the knob would miss the area's trigger.
            if (drawn) e.with<UiImage>([](UiImage& i) { i.raycastTarget = false; });
            return &e.entity();
        };
        Entity* bg = disc("Background", {200, 200}, true);
        knob = disc("Knob", {200, 200}, true);
        Entity* bgRest = disc("BackgroundRest", {200, 200}, false);
        Entity* knobRest = disc("KnobRest", {200, 200}, false);
        pad = &area.add<LeftAndroidController>([&](LeftAndroidController& j) {
            j.JoyStickBackground = bg;
            j.JoyStick = knob;
            j.JoyStickB = bgRest;
            j.joys = knobRest;
            j.MaxStickDistance = 50.0f;
        });
    };
    f.build();
    // The limit of 600 frames, ten seconds, keeps the test from hanging if the round never starts.
    for (int i = 0; i < 600 && !f.fk->RoundStarted; ++i)
        f.frames(1);  // the stick walks from the bell
    Input& in = f.engine.module<Input>();
    // Must be the same size that knobAt passes below, or touches and knob positions would be
    // measured on different screens.
    in.setScreenSize({1920, 1080});
    const auto knobAt = [&] { return knob->get<UiRect>()->screenPosition({1920, 1080}); };
    // The fixture's own joystick exists as well, but this one is created later and takes over the
    // shared pointer.
    EXPECT_EQ(LeftAndroidController::LeftController.get(), pad);

    // A touch is only queued here and takes effect in the next frame, so each touch call is
    // followed by one.
    in.touchBegan(3, {400, 500});
    f.frames(1);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(400, 500)), 0.0f, 1e-3f);
    // 80 to the right of the press is past the reach of 50, so the knob stops at 400 + 50 = 450
    // with a full direction of 1.
    in.touchMoved(3, {480, 500});
    f.frames(1);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(450, 500)), 0.0f, 1e-3f) << "held on the rim";
    EXPECT_NEAR(glm::length(pad->FinalDirection - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // One more frame gives the fight manager an update that starts with the new direction,
    // whatever order the two run in.
    f.frames(1);
    EXPECT_FLOAT_EQ(f.ps().Dir, 1.0f) << "the fight manager steers with it";
    in.touchEnded(3, {480, 500});
    f.frames(1);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(200, 200)), 0.0f, 1e-3f) << "back at rest";
    EXPECT_EQ(pad->FinalDirection, Vec3(0.0f));
}

TEST_F(JoyTest, ARestingThumbInsideTheDeadZoneStandsStill) {
    struct Case {
        float pxPerDp;
        float dragPx;  // from the press point, to the right
        float dir;     // the direction's x that follows
    };
    // At 3 px per dp, 12 px is 4 dp and stands still while 16 px is 5.3 dp and moves. At 20 px per
    // dp the half-reach limit of 25 px applies, so 30 px still counts.
    const Case cases[] = {
        {1.0f, 3.0f, 0.0f},             // a roll of the thumb
        {1.0f, 6.0f, 6.0f / 50.0f},     // just past it: the plain ratio, not rescaled
        {3.0f, 12.0f, 0.0f},            // the dead zone is in dp: wider on a dense screen
        {3.0f, 16.0f, 16.0f / 50.0f},   //
        {20.0f, 30.0f, 30.0f / 50.0f},  // never more than half the reach, however dense
    };
    Input& in = f.engine.module<Input>();
    for (const Case& c : cases) {
        // The density changes while the scene is running, so it has to be read at the press or
        // drag and not kept from the start.
        in.setPixelsPerDp(c.pxPerDp);
        trigger->onPointerDown(at(300, 200));
        trigger->onDrag(at(300 + c.dragPx, 200));
        EXPECT_NEAR(distance(knob(), Vec3(300 + c.dragPx, 200, 0)), 0.0f, 1e-3f)
            << "the knob still follows the thumb";
        EXPECT_NEAR(distance(f.stick->FinalDirection, Vec3(c.dir, 0, 0)), 0.0f, 1e-5f)
            << c.dragPx << " px at " << c.pxPerDp << " px per dp";
        // Releasing gives the next case a fresh press and a direction of zero to start from.
        trigger->onPointerUp(at(300 + c.dragPx, 200));
    }
}

// The fight's own HUD: where a press may start the stick, and where the stick goes after it.
struct HudStickTest : ::testing::Test {
    // Loads the game's own "GamePlay" scene instead of the hand-built one. The engine must be
    // declared before the input reference, which is initialised from it.
    Engine engine;
    Input& in = engine.module<Input>();
    LeftAndroidController* stick = nullptr;
    void SetUp() override {
        Preferences& p = engine.module<Preferences>();
        // These choices are stored before the scene is loaded, so that the fight is set up from
        // them.
        p.SetInt("Mode", 1);
        p.SetInt("Players", 1);
        p.SetString("Enemy1", "E3");
        content::registerGameScenes(engine);
        ASSERT_TRUE(engine.loadSceneNow("GamePlay"));
        frames(2);
        stick = LeftAndroidController::LeftController.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the stick
        // without checking it again.
        ASSERT_NE(stick, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    UiSystem& ui() { return engine.scene()->system<UiSystem>(); }
    // Worked out for the current screen size, so the same entity gives other pixels after
    // setScreenSize().
    Vec2 screenOf(const Entity* e) const {
        return e->get<UiRect>()->screenPosition(in.screenSize());
    }
    Vec2 knob() const { return screenOf(stick->JoyStick); }
    Vec2 rest() const { return screenOf(stick->joys); }
};

TEST_F(HudStickTest, StartsAnywhereOnTheLeftBelowTheTopRowAndNowhereElse) {
    struct Shape {
        Vec2 size;
        float pxPerDp;
    };
    // The second shape is a dense phone: 1080 / 390 is about 2.77 px per dp, which makes its short
    // side 390 dp.
    const Shape shapes[] = {
        {{1920, 1080}, 1.0f}, {{2340, 1080}, 1080.0f / 390.0f}, {{1024, 768}, 1.0f}};
    struct Case {
        const char* where;
        Vec2 share;  // of the screen's width and height, from the bottom left
        bool stick;
    };
    // The accepted 0.38 and the refused 0.43 of the width bracket the inner edge of the touch
    // area, so moving that edge beyond either breaks a case.
    const Case cases[] = {
        {"bottom-left corner", {0.02f, 0.03f}, true},
        {"middle of the left part", {0.2f, 0.5f}, true},
        {"near the left part's inner edge", {0.38f, 0.6f}, true},
        {"just right of the left part", {0.43f, 0.3f}, false},
        {"the right thumb's side", {0.7f, 0.5f}, false},
        {"the top row, over the player's bars", {0.15f, 0.96f}, false},
    };
    Entity* zone = &stick->entity();
    // Each touch gets a new id, across all shapes, so nothing left from an earlier finger can
    // affect a later check.
    int finger = 0;
    for (const Shape& sh : shapes) {
        in.setScreenSize(sh.size);
        in.setPixelsPerDp(sh.pxPerDp);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(int(sh.size.x)) + "x" +
                         std::to_string(int(sh.size.y)));
            // For example, a share of (0.2, 0.5) on 1920 x 1080 is the point (384, 540).
            const Vec2 p = c.share * sh.size;
            in.touchBegan(finger, p);
            frames(1);
            // Where the stick must not start, it does not matter whether another control or
            // nothing took the press.
            EXPECT_EQ(ui().pressedBy(finger) == zone, c.stick);
            if (c.stick) {
                EXPECT_NEAR(glm::length(knob() - p), 0.0f, 1e-2f) << "the stick comes to the thumb";
            }
            in.touchEnded(finger, p);
            frames(1);
            EXPECT_NEAR(glm::length(knob() - rest()), 0.0f, 1e-2f) << "back at rest";
            ++finger;
        }
        // Every other control keeps its own touches, wherever it sits.
        int checked = 0;
        for (const auto& e : engine.scene()->entities()) {
            Entity* control = e.get();
            // Leaves out the stick's own area, hidden entities, those that take no presses and
            // those without a rectangle to aim at.
            if (control == zone || !control->activeInHierarchy() ||
                !(control->get<UiEventTrigger>() || control->get<UiButton>()) ||
                !control->get<UiRect>())
                continue;
            SCOPED_TRACE(control->name());
            const Vec2 p = control->get<UiRect>()->screenRect(sh.size).center();
            if (ui().hitTest(*engine.scene(), p, sh.size) == nullptr) continue;  // under a panel
            in.touchBegan(finger, p);
            frames(1);
            EXPECT_EQ(ui().pressedBy(finger), control);
            // Cancelled rather than ended, so that no button completes a click and changes the
            // fight while the loop is still going through the controls.
            in.touchCancelled(finger, p);
            frames(1);
            ++finger;
            ++checked;
        }
        EXPECT_GE(checked, 6) << "punch, kick, block, dodge, combo and pause at least";
    }
}

TEST_F(HudStickTest, AStickHiddenUnderTheThumbLetsGo) {
    // Pressed off the rest position on purpose, so that a knob back at rest can be told from one
    // left under the thumb.
    const Vec2 press = rest() + Vec2(40, 30);
    in.touchBegan(0, press);
    frames(1);
    in.touchMoved(0, press + Vec2(200, 0));
    frames(1);
    ASSERT_GT(stick->FinalDirection.x, 0.9f) << "pushed right to the rim";
    Entity* controls = engine.scene()->findAny("MobileControls");
    ASSERT_NE(controls, nullptr);
    // The finger is still down, so no release event comes to reset the stick; hiding it has to do
    // so.
    controls->SetActive(false);
    frames(1);
    EXPECT_EQ(stick->FinalDirection, Vec3(0.0f)) << "a hidden stick must not walk the wrestler";
    controls->SetActive(true);
    frames(1);
    EXPECT_EQ(stick->FinalDirection, Vec3(0.0f)) << "nor once it is shown again";
    EXPECT_NEAR(glm::length(knob() - rest()), 0.0f, 1e-2f);
    // The touch never ended, but its press no longer belongs to the stick. Only a new press may
    // steer again.
    in.touchMoved(0, press + Vec2(0, 200));
    frames(1);
    EXPECT_EQ(stick->FinalDirection, Vec3(0.0f)) << "the finger it let go of steers nothing";
    in.touchEnded(0, press);
    frames(1);
}

TEST_F(HudStickTest, TheKnobKeepsToItsDiscAtEveryScreenSize) {
    const Vec2 screens[] = {{1920, 1080}, {1280, 720}, {844, 390}, {2340, 1080}, {1024, 768}};
    int finger = 0;
    for (const Vec2& size : screens) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        in.setScreenSize(size);
        // Taken after the size change, since the rest point moves with the screen.
        const Vec2 press = rest();
        in.touchBegan(finger, press);
        frames(1);
        in.touchMoved(finger, press + Vec2(size.x, 0));  // far past the rim
        frames(1);
        EXPECT_NEAR(distance(stick->FinalDirection, Vec3(1, 0, 0)), 0.0f, 1e-4f);
        // The disc is measured at the same size, so the knob's reach has to scale along with the
        // drawn disc. For a disc 200 px wide the travel must lie between 50 and 100 px.
        const ScreenRect disc = stick->JoyStickBackground->get<UiRect>()->screenRect(size);
        const float travel = glm::length(knob() - disc.center());
        EXPECT_LE(travel, 0.5f * disc.size().x) << "the knob's middle stays on the disc";
        EXPECT_GE(travel, 0.25f * disc.size().x) << "and travels a good part of it";
        in.touchEnded(finger++, press);
        frames(1);
    }
}

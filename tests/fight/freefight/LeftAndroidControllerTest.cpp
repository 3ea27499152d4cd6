// The touch joystick: press, drag within and beyond its radius, release, the near-fighters
// rule and the missing-trigger warning. Pointer events arrive through the entity's trigger.
#include <gtest/gtest.h>

#include "FreeFightFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

using namespace tb;
using namespace tb::test;

namespace {

UiPointerEvent at(float x, float y) {
    UiPointerEvent e;
    e.position = {x, y};
    return e;
}

struct JoyTest : ::testing::Test {
    FreeFightFixture f;
    UiEventTrigger* trigger = nullptr;
    void SetUp() override {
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
    trigger->onPointerDown(at(300, 200));
    EXPECT_EQ(knob(), Vec3(300, 200, 0));
    EXPECT_EQ(f.stick->JoyStickBackground->transform().position(), Vec3(300, 200, 0));
    EXPECT_EQ(f.stick->FinalDirection, Vec3(0.0f)) << "a press alone points nowhere";

    struct Case {
        Vec2 drag;
        Vec3 knob;
        Vec3 dir;
    };
    const Case cases[] = {
        {{330, 160},
         {330, 160, 0},
         {0.6f, -0.8f, 0}},                         // 50 away: exactly the radius, clamped in place
        {{320, 200}, {320, 200, 0}, {0.4f, 0, 0}},  // within the radius
        {{300, 300}, {300, 250, 0}, {0, 1, 0}},     // beyond: on the rim
        {{300, 200}, {300, 200, 0}, {0, 0, 0}},     // back on the press point
    };
    for (const Case& c : cases) {
        trigger->onDrag(at(c.drag.x, c.drag.y));
        EXPECT_NEAR(distance(knob(), c.knob), 0.0f, 1e-3f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(distance(f.stick->FinalDirection, c.dir), 0.0f, 1e-5f)
            << c.drag.x << "," << c.drag.y;
        EXPECT_LE(glm::length(f.stick->FinalDirection), 1.0f + 1e-6f);
    }

    trigger->onDrag(at(340, 200));
    trigger->onPointerUp(at(340, 200));
    EXPECT_EQ(knob(), Vec3(100, 100, 0));
    EXPECT_EQ(f.stick->FinalDirection, Vec3(0.0f));
    EXPECT_TRUE(f.stick->JoyStick->activeSelf());
}

TEST_F(JoyTest, DragIsIgnoredWhileTheFightersStandClose) {
    trigger->onPointerDown(at(300, 200));
    trigger->onDrag(at(320, 200));
    f.enemy->transform().setPosition(f.player->transform().position() + Vec3(0, 0, 0.4f));
    trigger->onDrag(at(300, 240));
    EXPECT_NEAR(distance(knob(), Vec3(320, 200, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(distance(f.stick->FinalDirection, Vec3(0.4f, 0, 0)), 0.0f, 1e-5f)
        << "keeps the last direction";
}

TEST_F(JoyTest, SetupScalesBothDiscs) {
    f.stick->JoyStickBackgroundScaleFactor = 1.5f;
    f.stick->JoyStickScaleFactor = 0.75f;
    trigger->onPointerDown(at(10, 10));
    EXPECT_EQ(f.stick->JoyStickBackground->transform().localScale, Vec3(1.5f));
    EXPECT_EQ(f.stick->JoyStick->transform().localScale, Vec3(0.75f));
    f.stick->JoyStickEnabler(false);
    EXPECT_FALSE(f.stick->JoyStick->activeSelf());
    EXPECT_FALSE(f.stick->JoyStickBackground->activeSelf());
}

TEST(Joystick, WithoutATriggerItSwitchesItselfOffAndSaysSo) {
    std::vector<std::string> warnings;
    LogSink previous = setLogSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    FreeFightFixture f;
    f.extra = [](SceneBuilder& b) { b.entity("LoneStick").with<LeftAndroidController>(); };
    f.build();
    f.frames(3);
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
    LeftAndroidController* pad = nullptr;
    Entity* knob = nullptr;
    f.extra = [&](SceneBuilder& b) {
        auto canvas = b.entity("Canvas");
        canvas.with<UiCanvas>();
        auto area = canvas.child("LeftHalf");
        area.with<UiRect>([](UiRect& r) {
            r.anchorMin = {0, 0};
            r.anchorMax = {0.5f, 1};
            r.sizeDelta = {0, 0};
        });
        area.with<UiImage>();
        area.with<UiEventTrigger>();
        auto disc = [&](const char* name, Vec2 at, bool drawn) {
            auto e = area.child(name);
            e.with<UiRect>([&](UiRect& r) {
                r.anchorMin = r.anchorMax = {0, 0};
                r.anchoredPosition = at;
                r.sizeDelta = {60, 60};
            });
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
    for (int i = 0; i < 600 && !f.fk->RoundStarted; ++i)
        f.frames(1);  // the stick walks from the bell
    Input& in = f.engine.module<Input>();
    in.setScreenSize({1920, 1080});
    const auto knobAt = [&] { return knob->get<UiRect>()->screenPosition({1920, 1080}); };
    EXPECT_EQ(LeftAndroidController::LeftController.get(), pad);

    in.touchBegan(3, {400, 500});
    f.frames(1);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(400, 500)), 0.0f, 1e-3f);
    in.touchMoved(3, {480, 500});
    f.frames(1);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(450, 500)), 0.0f, 1e-3f) << "held on the rim";
    EXPECT_NEAR(glm::length(pad->FinalDirection - Vec3(1, 0, 0)), 0.0f, 1e-5f);
    f.frames(1);
    EXPECT_FLOAT_EQ(f.ps().Dir, 1.0f) << "the fight manager steers with it";
    in.touchEnded(3, {480, 500});
    f.frames(1);
    EXPECT_NEAR(glm::length(knobAt() - Vec2(200, 200)), 0.0f, 1e-3f) << "back at rest";
    EXPECT_EQ(pad->FinalDirection, Vec3(0.0f));
}

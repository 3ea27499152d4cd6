// A gamepad plays the fight through the on-screen controls, as the keyboard does: its stick and
// d-pad steer with the joystick, its buttons press the strike, guard, combo and pause controls.
#include "GamepadPad.h"

#include <cmath>
#include <limits>

#include "OnScreenControls.h"
#include "PadFixture.h"

using namespace tb;
using namespace tb::test;
using app::PadAxis;
using app::PadButton;
using app::PadState;

namespace {

// Builds a connected pad with only the left stick moved. The y is in the pad's own sense, negative
// for up, so stickAt(0, -1) is a stick pushed away from the player.
PadState stickAt(float x, float y) {
    PadState p;
    p.connected = true;
    p.set(PadAxis::LeftX, x);
    p.set(PadAxis::LeftY, y);
    return p;
}

// Takes the pad by value and hands back the changed copy, so calls nest to hold several buttons:
// with(with(p, DpadDown), DpadLeft) has both down and leaves p alone.
PadState with(PadState p, PadButton b) {
    p.set(b, true);
    return p;
}

}  // namespace

TEST(GamepadPush, StickAndDpadBecomeAJoystickPush) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Read from the class so that the halfway row follows a change of the dead zone. That row
    // needs the travel left beyond the zone to be stretched over 0 to 1: were the zone 0.2, a
    // stick at 0.6 would have to push 0.5.
    const float dz = app::GamepadPad::kStickDeadZone;
    // Each part of a unit diagonal: 0.707 squared twice sums to 1. The corner (1, 1) has length
    // 1.414 and must come back to (0.707, -0.707).
    const float half = std::sqrt(0.5f);
    struct Case {
        const char* what;
        PadState pad;
        Vec2 push;  // screen y up
    };
    const Case cases[] = {
        {"centred", stickAt(0, 0), {0, 0}},
        {"resting a little off centre", stickAt(0.1f, -0.12f), {0, 0}},
        {"right to the rim", stickAt(1, 0), {1, 0}},
        {"up is the pad's negative y", stickAt(0, -1), {0, 1}},
        {"halfway past the dead zone", stickAt(dz + 0.5f * (1 - dz), 0), {0.5f, 0}},
        {"a corner past the rim stays at 1", stickAt(1, 1), {half, -half}},
        {"a broken reading", stickAt(nan, 0), {0, 0}},
        {"d-pad up", with(stickAt(0, 0), PadButton::DpadUp), {0, 1}},
        {"d-pad diagonal",
         with(with(stickAt(0, 0), PadButton::DpadDown), PadButton::DpadLeft),
         {-half, -half}},
        {"the d-pad wins over the stick", with(stickAt(1, 0), PadButton::DpadLeft), {-1, 0}},
        {"opposite d-pad keys cancel: the stick counts",
         with(with(stickAt(0, -1), PadButton::DpadLeft), PadButton::DpadRight),
         {0, 1}},
    };
    for (const Case& c : cases) {
        const Vec2 got = app::GamepadPad::push(c.pad);
        // The length of the difference puts one tolerance on both parts. A NaN that got through
        // would fail here too, since it compares as not within any bound.
        EXPECT_NEAR(glm::length(got - c.push), 0.0f, 1e-5f)
            << c.what << ": " << got.x << "," << got.y;
    }
}

TEST(GamepadPush, BrowserStandardPadsTakeThePadLayout) {
    // The standard mapping's order: A B X Y, LB RB, LT RT, Back Start, LS RS, d-pad up down
    // left right, Home.
    struct Case {
        int standard;
        PadButton button;  // Count: read as a trigger axis instead
        // Defaulted so that button rows give two values; only the two trigger rows name an axis.
        PadAxis trigger = PadAxis::Count;
    };
    const Case cases[] = {
        {0, PadButton::A},
        {1, PadButton::B},
        {2, PadButton::X},
        {3, PadButton::Y},
        {4, PadButton::LeftBumper},
        {5, PadButton::RightBumper},
        {6, PadButton::Count, PadAxis::LeftTrigger},
        {7, PadButton::Count, PadAxis::RightTrigger},
        {8, PadButton::Back},
        {9, PadButton::Start},
        {10, PadButton::LeftThumb},
        {11, PadButton::RightThumb},
        {12, PadButton::DpadUp},
        {13, PadButton::DpadDown},
        {14, PadButton::DpadLeft},
        {15, PadButton::DpadRight},
        {16, PadButton::Guide},
    };
    // The last value lies outside -1 to 1 on purpose, for the clamping check below.
    const float axes[] = {0.25f, -0.5f, 0.75f, -1.5f};
    for (const Case& c : cases) {
        bool pressed[17] = {};
        pressed[c.standard] = true;
        const PadState p = app::fromStandardGamepad(axes, 4, pressed, 17);
        EXPECT_TRUE(p.connected);
        // Counting everything that is down catches a standard button that sets a second pad button
        // besides its own.
        int down = 0;
        for (bool b : p.buttons) down += b;
        if (c.button != PadButton::Count) {
            EXPECT_TRUE(p.button(c.button)) << "standard button " << c.standard;
            EXPECT_EQ(down, 1) << "standard button " << c.standard;
        } else {
            // A standard trigger arrives here as a plain pressed flag: it must become a fully
            // pulled axis and set no button.
            EXPECT_EQ(down, 0) << "standard button " << c.standard;
            EXPECT_EQ(p.axis(c.trigger), 1.0f) << "standard button " << c.standard;
        }
        // The sign passes through unchanged; turning y to point up is left to GamepadPad::push.
        EXPECT_EQ(p.axis(PadAxis::LeftY), -0.5f);
        EXPECT_EQ(p.axis(PadAxis::RightY), -1.0f) << "clamped to the pad's range";
    }
    // A pad with fewer buttons and axes than the mapping: the rest read released and centred.
    const bool few[10] = {false, false, false, false, false, false, false, false, false, true};
    // The array still holds four axes but the count says two, so a reader that ignored the count
    // would show 0.75 on RightX.
    const PadState small = app::fromStandardGamepad(axes, 2, few, 10);
    EXPECT_TRUE(small.button(PadButton::Start));
    EXPECT_FALSE(small.button(PadButton::DpadUp));
    EXPECT_EQ(small.axis(PadAxis::RightX), 0.0f);
    // A released trigger rests at -1, not 0, as its axis runs from -1 to 1.
    EXPECT_EQ(small.axis(PadAxis::LeftTrigger), -1.0f);
}

struct GamepadPadTest : PadFixture {
    app::GamepadPad gamepad;
    PadState state = stickAt(0, 0);
    void SetUp() override {
        PadFixture::SetUp();
        // The lambda reads the state member on each frame, so a test only changes state and steps
        // frames. The base SetUp comes first because it loads the fight these frames run in.
        pad = [this] { gamepad.beforeFrame(engine, state); };
        frames(2);
    }
    app::OnScreenControls controls() { return app::OnScreenControls::find(*engine.scene()); }
};

TEST_F(GamepadPadTest, EachButtonPressesItsControl) {
    untilBell();
    struct Case {
        PadButton button;
        // A pointer to member, so the table can name a control before any is looked up; the loop
        // applies it to the controls found in the current scene.
        Entity* app::OnScreenControls::*control;
        bool held;  // a hold stays down with the button; a tap lets go by itself
    };
    const Case cases[] = {
        {PadButton::A, &app::OnScreenControls::punch, false},
        {PadButton::B, &app::OnScreenControls::kick, false},
        {PadButton::X, &app::OnScreenControls::block, true},
        {PadButton::Y, &app::OnScreenControls::dodge, false},
        {PadButton::RightBumper, &app::OnScreenControls::combo, false},
    };
    // The pad state and the fight carry over from row to row, so each row must release its button
    // and wait before the next presses.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        Entity* control = controls().*c.control;
        ASSERT_NE(control, nullptr);
        state.set(c.button, true);
        frames(1);
        EXPECT_EQ(pressedNow(control), control) << "pressed on the first frame";
        frames(10);
        // Eleven frames after the press, the finger of a tap must be gone while the block's is
        // still there.
        EXPECT_EQ(pressedNow(control) != nullptr, c.held) << "with the button still down";
        state.set(c.button, false);
        frames(1);
        EXPECT_EQ(pressedNow(control), nullptr) << "let go with the button";
        frames(40);  // past the strike controls' rest after a release
    }
}

TEST_F(GamepadPadTest, StrikesGuardAndPauseReachTheFight) {
    untilBell();
    bool punched = false;
    state.set(PadButton::A, true);
    // Looks after every frame and stops at the first hit, so a Punch flag that is up only briefly
    // is not stepped over.
    for (int i = 0; i < 6 && !punched; ++i) {
        frames(1);
        punched = me().Punch;
    }
    EXPECT_TRUE(punched) << "A punches";
    state.set(PadButton::A, false);
    frames(40);

    state.set(PadButton::X, true);
    frames(4);
    EXPECT_TRUE(me().Block) << "X guards while held";
    // X stays set in the state, so only the lost connection can release the guard.
    state.connected = false;
    frames(2);
    EXPECT_FALSE(me().Block) << "a pad pulled out lets the guard go";
    // Replaces the whole state: reconnecting alone would bring X back still held.
    state = stickAt(0, 0);
    frames(2);

    // The lookup has to find the panel while it is inactive, as the check below requires.
    Entity* pausePanel = engine.scene()->findAny("PausePanel");
    ASSERT_NE(pausePanel, nullptr);
    ASSERT_FALSE(pausePanel->activeInHierarchy());
    state.set(PadButton::Start, true);
    frames(6);  // a tap: down, held a few frames, up on the control
    EXPECT_TRUE(pausePanel->activeInHierarchy()) << "Start pauses";
}

TEST_F(GamepadPadTest, TheStickSteersFromTheJoysticksRestPlace) {
    struct Case {
        PadState pad;
        Vec3 direction;  // as the joystick reports it
    };
    const Case cases[] = {
        {stickAt(1, 0), {1, 0, 0}},
        {stickAt(0, -1), {0, 1, 0}},
        {with(stickAt(0, 0), PadButton::DpadLeft), {-1, 0, 0}},
        {stickAt(0.1f, 0.1f), {0, 0, 0}},
    };
    const Vec2 screen = in.screenSize();
    for (const Case& c : cases) {
        state = c.pad;
        frames(3);
        EXPECT_NEAR(distance(stick().FinalDirection, c.direction), 0.0f, 1e-3f)
            << c.direction.x << "," << c.direction.y;
        // The row inside the dead zone expects no push, so there is no press whose place could be
        // checked.
        if (c.direction != Vec3(0.0f)) {
            const Vec2 base = stick().JoyStickBackground->get<UiRect>()->screenPosition(screen);
            const Vec2 rest = stick().JoyStickB->get<UiRect>()->screenPosition(screen);
            EXPECT_NEAR(glm::length(base - rest), 0.0f, 1.0f) << "pressed where the stick waits";
        }
        state = stickAt(0, 0);
        frames(2);
        // Compared exactly, unlike the steering above: letting go must reset the direction to
        // zero, not bring it close.
        EXPECT_EQ(stick().FinalDirection, Vec3(0.0f)) << "let go with the stick";
    }
}

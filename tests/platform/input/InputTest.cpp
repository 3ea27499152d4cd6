/*
 * Drives the input module as a platform layer would: raw touch, key and mouse events are queued
 * between frames, then one engine frame turns them into the state that game code reads. The tests
 * check that state after each frame, including presses that begin and end between two frames,
 * input cut off by hiding the game, and the smoothing of axes. State carries over from frame to
 * frame within a test, so the order of events and frames matters throughout. Each test gets a
 * fresh engine from the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/AppFocus.h"

using namespace tb;

namespace {

constexpr float kFrameSec = 1.0f / 60.0f;

// The engine has to be declared before input, because the reference is bound to a module that the
// engine holds.
struct InputFixture : ::testing::Test {
    Engine engine;
    Input& input = engine.module<Input>();
    void frame() { engine.runFrame(kFrameSec); }
};

TEST_F(InputFixture, TouchPhasesOverFrames) {
    struct Seen {
        int id;
        TouchPhase phase;
        Vec2 pos, delta;
    };
    // One row of the script: events to queue before a frame, then the complete list of touches
    // expected after it, in order.
    struct Frame {
        std::function<void(Input&)> queue;
        std::vector<Seen> expected;
    };
    using P = TouchPhase;
    // The rows form one continuous story, so a row can't be moved or removed alone. Finger 1, for
    // example, goes down in the first row and ends in the fourth.
    const std::vector<Frame> frames = {
        {[](Input& in) {
             in.touchBegan(1, {10, 10});
         },
         {{1, P::Began, {10, 10}, {0, 0}}}},
        // Several moves in one frame merge; a second finger joins after the first.
        {[](Input& in) {
             in.touchMoved(1, {12, 10});
             // The delta is measured from the last frame's position, not from the last event: (15,
             // 14) minus (10, 10) gives (5, 4).
             in.touchMoved(1, {15, 14});
             in.touchBegan(2, {500, 40});
         },
         {{1, P::Moved, {15, 14}, {5, 4}}, {2, P::Began, {500, 40}, {0, 0}}}},
        {[](Input&) {},
         {{1, P::Stationary, {15, 14}, {0, 0}}, {2, P::Stationary, {500, 40}, {0, 0}}}},
        // A tap that begins and ends between two frames is seen in both.
        {[](Input& in) {
             in.touchEnded(1, {16, 14});
             in.touchBegan(3, {900, 900});
             // Began and Ended can't share a frame for one finger, so the end is held back and
             // appears in the next row.
             in.touchEnded(3, {900, 900});
         },
         {{1, P::Ended, {16, 14}, {1, 0}},
          {2, P::Stationary, {500, 40}, {0, 0}},
          {3, P::Began, {900, 900}, {0, 0}}}},
        {[](Input& in) {
             in.touchCancelled(2, {500, 40});
         },
         {{2, P::Canceled, {500, 40}, {0, 0}}, {3, P::Ended, {900, 900}, {0, 0}}}},
        // Events for fingers that are not down are dropped.
        {[](Input& in) {
             // The empty list also shows that fingers 2 and 3 disappear one frame after their
             // final phase.
             in.touchMoved(7, {1, 1});
         },
         {}},
        // A finger that goes down again lost its end: the old touch is cancelled where it was,
        // and the new one begins in the next frame.
        {[](Input& in) {
             in.touchBegan(5, {50, 50});
         },
         {{5, P::Began, {50, 50}, {0, 0}}}},
        {[](Input& in) {
             in.touchBegan(5, {60, 70});
         },
         {{5, P::Canceled, {50, 50}, {0, 0}}}},
        {[](Input&) {}, {{5, P::Began, {60, 70}, {0, 0}}}},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        frames[f].queue(input);
        frame();
        // Must stop the test on a mismatch, as the loop below uses the touch index to read the
        // expected list.
        ASSERT_EQ(input.touchCount(), static_cast<int>(frames[f].expected.size())) << "frame " << f;
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.getTouch(i);
            const Seen& e = frames[f].expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(t.fingerId, e.id) << "frame " << f;
            EXPECT_EQ(t.phase, e.phase) << "frame " << f << " finger " << e.id;
            EXPECT_EQ(t.position, e.pos) << "frame " << f << " finger " << e.id;
            EXPECT_EQ(t.deltaPosition, e.delta) << "frame " << f << " finger " << e.id;
        }
    }
}

// Presses held when the game was hidden may never see their end: coming back, nothing is held.
TEST_F(InputFixture, AHiddenGameComesBackWithNothingHeld) {
    AppFocus& focus = engine.module<AppFocus>();
    input.touchBegan(1, {10, 10});
    input.touchBegan(2, {20, 20});
    input.setKey(Key::D, true);
    input.setMouseButton(0, true, {5, 5});
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // Hidden and shown again between two frames; meanwhile one finger's end did arrive and a
    // new finger went down.
    focus.setHidden(true);
    input.touchEnded(2, {20, 20});
    input.touchBegan(3, {30, 30});
    // The game is visible again before a frame runs, so looking at visibility once a frame would
    // miss the hide altogether.
    focus.setHidden(false);
    frame();
    ASSERT_EQ(input.touchCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Touch& t = input.getTouch(i);
        // Finger 2 is reported as cancelled although its real end arrived: what was held at the
        // hide is cut off, not completed. Finger 3 went down after the hide and starts normally.
        EXPECT_EQ(t.phase, t.fingerId == 3 ? TouchPhase::Began : TouchPhase::Canceled)
            << "finger " << t.fingerId;
    }
    // No key-up event was sent; the hide alone must release the key and bring the raw axis to 0.
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.mouseUpCancelled(0)) << "a press the hide cut off completes nothing";
    frame();
    ASSERT_EQ(input.touchCount(), 1) << "the late end of a cancelled finger is dropped";
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Without a new hide, presses stay held.
    input.setKey(Key::D, true);
    frame();
    // A second frame shows that the effect of the hide is spent and does not release newly pressed
    // keys later.
    frame();
    EXPECT_TRUE(input.GetKey(Key::D));
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputFixture, QuickClickAndBackKeySpanTwoFrames) {
    input.setMouseButton(0, true, {100, 200});
    // Down and up are queued together, yet game code that polls once a frame must see both edges.
    // The first frame reports the button as held and the second reports the release.
    input.setMouseButton(0, false, {100, 200});
    input.pressBack();
    frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.backPressed());
    // The back press shows up under Escape here and under Back below, so game code may ask for
    // either key.
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_EQ(input.mousePosition(), Vec2(100, 200));
    frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    // Edges last a single frame, so the releases seen above must be gone now.
    frame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetMouseButton(5));  // out of range reads up
}

TEST_F(InputFixture, AxesSmoothSnapAndReturn) {
    struct Step {
        Key press = Key::None, release = Key::None;
        int frames;
        float horizontal, raw;
    };
    // How far an axis may move in one frame, which is the unit for the expected values below.
    const float perFrame = Input::kAxisSensitivityPerSec * kFrameSec;  // 0.05
    // Steps build on each other. After 0.05, another 25 frames would give 1.3, so the axis must
    // clamp at 1. Three frames after the reversal it is at -0.2, and one frame after the release
    // at -0.15. Ten more reach 0 and must not overshoot. The step with 0 frames queues A and lets
    // D join it before the axis is next updated.
    const Step steps[] = {
        {Key::D, Key::None, 1, perFrame, 1.0f},
        {Key::None, Key::None, 25, 1.0f, 1.0f},  // reaches 1 and stays there
        // Reversal drops through zero at once instead of unwinding from 1.
        {Key::Left, Key::D, 1, -perFrame, -1.0f},
        {Key::None, Key::None, 3, -4 * perFrame, -1.0f},
        {Key::None, Key::Left, 1, -3 * perFrame, 0.0f},  // gravity back towards 0
        {Key::None, Key::None, 10, 0.0f, 0.0f},
        {Key::A, Key::None, 0, 0.0f, 0.0f},
        {Key::D, Key::None, 1, 0.0f, 0.0f},  // both directions cancel
    };
    for (const auto& s : steps) {
        // Press and release go in before the same frame, so a change of direction has no neutral
        // frame in between.
        if (s.press != Key::None) input.setKey(s.press, true);
        if (s.release != Key::None) input.setKey(s.release, false);
        for (int i = 0; i < s.frames; ++i) frame();
        EXPECT_NEAR(input.GetAxis("Horizontal"), s.horizontal, 1e-5f);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), s.raw);
    }
    input.setKey(Key::Up, true);
    frame();
    EXPECT_NEAR(input.GetAxis("Vertical"), perFrame, 1e-5f);
    input.setKey(Key::S, true);
    // S goes down before Up is let go, but both fall in one frame, so just the final state of the
    // keys counts.
    input.setKey(Key::Up, false);
    frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
    // An unknown axis name reads as 0.
    EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Sideways"), 0.0f);
}

TEST_F(InputFixture, NamedButtonsFromKeys) {
    input.setKey(Key::J, true);
    frame();
    EXPECT_TRUE(input.GetButtonDown("Punch"));
    EXPECT_TRUE(input.GetButton("Punch"));
    EXPECT_FALSE(input.GetButton("Kick"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    // J stays down, which separates the held state from the press edge: Punch is still held while
    // Kick is newly pressed.
    input.setKey(Key::K, true);
    frame();
    EXPECT_FALSE(input.GetButtonDown("Punch"));  // held, not pressed again
    EXPECT_TRUE(input.GetButton("Punch"));
    EXPECT_TRUE(input.GetButtonDown("Kick"));
    input.setKey(Key::J, false);
    frame();
    EXPECT_TRUE(input.GetButtonUp("Punch"));
    EXPECT_FALSE(input.GetButton("Punch"));
}

}  // namespace

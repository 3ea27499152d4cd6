// The keyboard on the desktop plays the fight through the on-screen controls: held arrows
// steer with the joystick, J strikes through the punch control, L holds the guard.
#include "KeyboardPad.h"

#include "PadFixture.h"

using namespace tb;
using namespace tb::test;

struct KeyboardPadTest : PadFixture {
    app::KeyboardPad keys;
    void SetUp() override {
        PadFixture::SetUp();
        pad = [this] { keys.beforeFrame(engine); };
        frames(2);
    }
};

TEST_F(KeyboardPadTest, KeysPressTheOnScreenControls) {
    in.setKey(Key::Right, true);
    frames(10);
    EXPECT_GT(stick().FinalDirection.x, 0.9f) << "the right arrow pushes the stick right";
    in.setKey(Key::Right, false);
    frames(5);
    EXPECT_EQ(stick().FinalDirection, Vec3(0.0f)) << "released with the key";

    // J taps the punch control, which, like the keyboard itself, answers from the bell on.
    auto tapJ = [&] {
        bool punched = false;
        in.setKey(Key::J, true);
        for (int i = 0; i < 6 && !punched; ++i) {
            frames(1);
            punched = me().Punch;
        }
        in.setKey(Key::J, false);
        frames(40);  // past the control's rest after a release
        return punched;
    };
    ASSERT_FALSE(fight().RoundStarted);
    EXPECT_FALSE(tapJ()) << "no strike before the bell";
    untilBell();
    EXPECT_TRUE(tapJ()) << "J reached the punch control";

    in.setKey(Key::L, true);
    frames(4);
    EXPECT_TRUE(me().Block);
    in.setKey(Key::L, false);
    frames(4);
    EXPECT_FALSE(me().Block);
}

// A restart loads a new fight while keys are held: the keys' fingers must be free to go down on
// the new fight's controls.
TEST_F(KeyboardPadTest, HeldKeysSurviveARestart) {
    in.setKey(Key::Right, true);
    in.setKey(Key::L, true);
    frames(4);
    ASSERT_GT(stick().FinalDirection.x, 0.9f);
    ASSERT_TRUE(engine.loadSceneNow("GamePlay"));
    frames(4);
    EXPECT_GT(stick().FinalDirection.x, 0.9f) << "the held arrow steers the new fight's stick";
    untilBell();
    in.setKey(Key::L, false);
    frames(2);
    in.setKey(Key::L, true);
    frames(4);
    EXPECT_TRUE(me().Block) << "the guard key guards again in the new fight";
}

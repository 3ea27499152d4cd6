// The keyboard on the desktop plays the fight through the on-screen controls: held arrows
// steer with the joystick, J strikes through the punch control, L holds the guard.
#include <gtest/gtest.h>

#include "KeyboardPad.h"
#include "content/GameScenes.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/FKManage.h"
#include "fight/freefight/LeftAndroidController.h"
#include "fight/freefight/User_Stats.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"

using namespace tb;

TEST(KeyboardPad, KeysPressTheOnScreenControls) {
    Engine e;
    Preferences& p = e.module<Preferences>();
    p.SetInt("Mode", 1);
    p.SetInt("Players", 1);
    p.SetString("Enemy1", "E3");
    content::registerGameScenes(e);
    e.loadSceneNow("GamePlay");
    Input& in = e.module<Input>();
    app::KeyboardPad pad;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            pad.beforeFrame(e);
            e.runFrame(kHeadlessFrameSec);
        }
    };
    frames(2);
    User_Stats* me = LevelManager::level_Manager->playerBody()->get<User_Stats>();
    LeftAndroidController* stick = LeftAndroidController::LeftController.get();
    ASSERT_NE(stick, nullptr);

    in.setKey(Key::Right, true);
    frames(10);
    EXPECT_GT(stick->FinalDirection.x, 0.9f) << "the right arrow pushes the stick right";
    in.setKey(Key::Right, false);
    frames(5);
    EXPECT_EQ(stick->FinalDirection, Vec3(0.0f)) << "released with the key";

    // J taps the punch control, which, like the keyboard itself, answers from the bell on.
    const FKManage& fight = *e.scene()->findWithTag("GameSettings")->get<FKManage>();
    auto tapJ = [&] {
        bool punched = false;
        in.setKey(Key::J, true);
        for (int i = 0; i < 6 && !punched; ++i) {
            frames(1);
            punched = me->Punch;
        }
        in.setKey(Key::J, false);
        frames(40);  // past the control's rest after a release
        return punched;
    };
    ASSERT_FALSE(fight.RoundStarted);
    EXPECT_FALSE(tapJ()) << "no strike before the bell";
    for (int i = 0; i < 600 && !fight.RoundStarted; ++i) frames(1);
    ASSERT_TRUE(fight.RoundStarted);
    EXPECT_TRUE(tapJ()) << "J reached the punch control";

    in.setKey(Key::L, true);
    frames(4);
    EXPECT_TRUE(me->Block);
    in.setKey(Key::L, false);
    frames(4);
    EXPECT_FALSE(me->Block);
}

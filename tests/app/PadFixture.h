#pragma once
// A one-on-one fight loaded headless for the desktop's pads, which play it through the
// on-screen controls: frames with the pad's turn before each, the bell, and what the pad's
// fingers are on.
#include <gtest/gtest.h>

#include <functional>

#include "content/GameScenes.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/FKManage.h"
#include "fight/freefight/LeftAndroidController.h"
#include "fight/freefight/User_Stats.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace tb::test {

struct PadFixture : ::testing::Test {
    Engine engine;
    Input& in = engine.module<Input>();
    std::function<void()> pad;  // the pad's turn, before each frame

    void SetUp() override {
        Preferences& p = engine.module<Preferences>();
        p.SetInt("Mode", 1);
        p.SetInt("Players", 1);
        p.SetString("Enemy1", "E3");
        content::registerGameScenes(engine);
        ASSERT_TRUE(engine.loadSceneNow("GamePlay"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (pad) pad();
            engine.runFrame(kHeadlessFrameSec);
        }
    }
    User_Stats& me() { return *LevelManager::level_Manager->playerBody()->get<User_Stats>(); }
    LeftAndroidController& stick() { return *LeftAndroidController::LeftController.get(); }
    const FKManage& fight() {
        return *engine.scene()->findWithTag("GameSettings")->get<FKManage>();
    }
    // Strikes answer from the bell on.
    void untilBell() {
        for (int i = 0; i < 600 && !fight().RoundStarted; ++i) frames(1);
        ASSERT_TRUE(fight().RoundStarted);
    }
    // The control a finger is down on now, as the UI routed it; null when none is.
    Entity* pressedNow(Entity* control) {
        UiSystem& ui = engine.scene()->system<UiSystem>();
        for (const Touch& t : in.touches())
            if (ui.pressedBy(t.fingerId) == control) return control;
        return nullptr;
    }
};

}  // namespace tb::test

#pragma once
// The game's own scenes from the start-up scene on, headless, with the store in a real file of
// a fresh directory: as a player meets them after installing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/GameScenes.h"
#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/services/Reachability.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiRect.h"
#include "state/SceneFlow.h"

namespace tb::test {

struct MenuFixture {
    tbtest::TempDir dir;
    std::unique_ptr<Engine> engine;
    LogSink previous;

    MenuFixture() {
        previous = setLogSink([](LogLevel, const std::string&) {});
        launch();
    }
    ~MenuFixture() {
        if (engine) engine->shutdown();
        setLogSink(previous);
    }
    // Starts the game on the store in `dir`, as the front-ends do, at the start-up scene.
    void launch(bool online = true) {
        if (engine) engine->shutdown();
        engine = std::make_unique<Engine>();
        engine->module<Reachability>().setProbe([online] { return online; });
        EXPECT_TRUE(engine->module<Preferences>().open(dir.path()));
        content::registerGameScenes(*engine);
        engine->loadSceneNow(state::kSceneBuildOrder.front());
        frames(1);
    }
    Preferences& prefs() { return engine->module<Preferences>(); }
    Input& input() { return engine->module<Input>(); }
    std::string sceneName() const { return engine->scene() ? engine->scene()->name() : ""; }
    Entity* find(std::string_view name) const { return engine->scene()->findAny(name); }
    Entity* findLive(std::string_view name) const { return engine->scene()->find(name); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kHeadlessFrameSec);
    }
    void seconds(float s) { frames(static_cast<int>(s / kHeadlessFrameSec + 0.5f)); }
    bool until(const std::function<bool()>& done, float maxSec) {
        for (float t = 0.0f; t < maxSec; t += kHeadlessFrameSec) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    void press(Key k) {
        input().setKey(k, true);
        frames(1);
        input().setKey(k, false);
        frames(1);
    }
    // A finger on a control, as a player taps it.
    void tap(std::string_view name) {
        Entity* e = findLive(name);
        ASSERT_NE(e, nullptr) << std::string(name) << " is not up";
        const Vec2 at = UiRect::layoutOf(*e, input().screenSize()).screen().center();
        input().touchBegan(3, at);
        frames(2);
        input().touchEnded(3, at);
        frames(2);
    }
    // What another launch would read from the disk now.
    int storedInt(std::string_view key) {
        Preferences other;
        EXPECT_TRUE(other.open(dir.path()));
        return other.GetInt(key);
    }
};

}  // namespace tb::test

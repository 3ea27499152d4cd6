// Delayed calls, waiting sequences and time: what pending work does under deactivation,
// destruction, scene loads, time scales and odd frame times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// A component that writes down what ran and when. It covers both kinds of delayed work: named
// calls through Fire and Tick, and coroutines that suspend on scaled time, real time or a frame
// count.
struct Timed : Component {
    // Not owned; it must be set before anything can fire, because record dereferences it
    // unchecked.
    std::vector<std::pair<std::string, double>>* out = nullptr;
    std::string id;
    // The stamp is game time, which the time scale slows. That holds for real-time waits too, so
    // their stamps can't be used to judge whether they came early.
    void record(const std::string& what) { out->push_back({id + ":" + what, time().time}); }
    void Fire() { record("Fire"); }
    void Tick() { record("Tick"); }
    Co WaitScaled(float s) {
        co_await Wait{s};
        record("Scaled");
    }
    Co WaitReal(float s) {
        co_await WaitRealtime{s};
        record("Real");
    }
    Co Frames(int n) {
        // Suspends n times, so the record is made during the nth frame after the start.
        for (int i = 0; i < n; ++i) co_await NextFrame{};
        record("Frames");
    }
    // Ties the strings passed to Invoke, InvokeRepeating and CancelInvoke to member functions. The
    // coroutines need no entry because they are started from a Co object, not by name.
    TB_OPS(Component, Timed, t.add("Fire", &Self::Fire); t.add("Tick", &Self::Tick);)
};

// An engine with one scene holding one Timed component, loaded on construction. The scene callback
// captures this, so a Fixture must stay at its address while the engine can still load the scene.
struct Fixture {
    Engine engine;
    std::vector<std::pair<std::string, double>> log;
    // Refreshed by the scene callback on each load of "s". After its entity is destroyed it must
    // not be used until the scene is loaded again.
    Timed* timed = nullptr;
    Fixture() {
        engine.registerScene("s", [this](Scene& s) {
            timed = &s.create("timed").add<Timed>([this](Timed& t) {
                t.out = &log;
                t.id = std::string("a");  // a move: GCC 12 -O3 misreads assigning the literal
            });
        });
        engine.loadSceneNow("s");
    }
    void frames(int n, float dt = kHeadlessFrameSec) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    int count(const std::string& what) const {
        int n = 0;
        // The comparison adds 1 or 0. Counts run over the whole log, which is not cleared, so
        // later checks in a test include earlier firings.
        for (auto& [w, t] : log) n += w == what;
        return n;
    }
};

}  // namespace

TEST(DelayedCalls, TwiceScheduledIsTwoCallsAndCancelByNameCancelsAll) {
    Fixture f;
    f.timed->Invoke("Fire", 0.1f);
    f.timed->Invoke("Fire", 0.1f);
    f.frames(10);
    EXPECT_EQ(f.count("a:Fire"), 2);

    f.timed->Invoke("Fire", 0.1f);
    f.timed->Invoke("Fire", 0.2f);
    f.timed->Invoke("Tick", 0.2f);
    EXPECT_TRUE(f.timed->IsInvoking("Fire"));
    f.timed->CancelInvoke("Fire");
    EXPECT_FALSE(f.timed->IsInvoking("Fire"));
    // Half a second, well past the 0.2 s of the latest call, so a call that escaped the cancel
    // would show up in the count.
    f.frames(30);
    EXPECT_EQ(f.count("a:Fire"), 2) << "both pending calls of the name were cancelled";
    EXPECT_EQ(f.count("a:Tick"), 1) << "other names are untouched";
}

TEST(DelayedCalls, SurviveDeactivationAndRepeat) {
    Fixture f;
    f.timed->Invoke("Fire", 0.1f);
    f.timed->entity().SetActive(false);
    f.frames(10);
    EXPECT_EQ(f.count("a:Fire"), 1) << "a delayed call runs on an inactive entity";

    f.timed->entity().SetActive(true);
    f.timed->InvokeRepeating("Tick", 0.1f, 0.25f);
    // The fifth firing would be due at 1.1 s, far enough after the end that frame rounding can't
    // change the count.
    f.frames(60);  // 1 s: fires at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(f.count("a:Tick"), 4);
    f.timed->CancelInvoke("Tick");
    // Had the repeat survived the cancel, this second would have added four more ticks.
    f.frames(60);
    EXPECT_EQ(f.count("a:Tick"), 4);
}

TEST(DelayedCalls, DieWithTheirComponentAndScene) {
    Fixture f;
    f.timed->Invoke("Fire", 0.5f);
    f.timed->StartCoroutine(f.timed->WaitScaled(0.5f));
    f.engine.scene()->destroy(f.timed->entity());
    f.frames(60);
    EXPECT_TRUE(f.log.empty());
    // An empty log could also mean the work was skipped when due; zero pending entries show it was
    // removed from the scheduler.
    EXPECT_EQ(f.engine.scheduler().pendingCalls(), 0u);
    EXPECT_EQ(f.engine.scheduler().pendingWaits(), 0u);

    // Loading again gives the fixture a live component to schedule on, as the first was destroyed.
    f.engine.loadSceneNow("s");
    f.timed->Invoke("Fire", 0.5f);
    f.engine.loadScene("s");  // not in a frame: replaces at once
    f.frames(60);
    EXPECT_TRUE(f.log.empty()) << "pending calls die with their scene";
}

TEST(WaitingSequences, StopPerComponentAndOnDeactivation) {
    Fixture f;
    f.timed->StartCoroutine(f.timed->WaitScaled(0.1f));
    f.timed->StartCoroutine(f.timed->Frames(2));
    EXPECT_EQ(f.timed->runningCoroutines(), 2u);
    f.timed->StopAllCoroutines();
    f.frames(20);
    EXPECT_TRUE(f.log.empty());

    // The handle observes the coroutine without keeping it alive: h is still in scope below when
    // it reports expired.
    CoHandle h = f.timed->StartCoroutine(f.timed->Frames(3));
    f.frames(2);
    EXPECT_TRUE(f.log.empty()) << "three frames are not yet over";
    f.frames(1);
    EXPECT_EQ(f.count("a:Frames"), 1);
    EXPECT_TRUE(h.expired()) << "a finished sequence is released";

    f.timed->StartCoroutine(f.timed->WaitScaled(0.1f));
    f.timed->entity().SetActive(false);
    // Switched back on before a frame runs, so the stop has to happen inside SetActive(false)
    // itself. A check made during the next frame would find the entity active and let the wait go
    // on. Named delayed calls behave differently and outlive deactivation.
    f.timed->entity().SetActive(true);
    f.frames(20);
    EXPECT_EQ(f.count("a:Scaled"), 0) << "deactivating the entity stops its sequences";
    f.timed->entity().SetActive(false);
    EXPECT_TRUE(f.timed->StartCoroutine(f.timed->WaitScaled(0.1f)).expired())
        << "an inactive entity cannot start a sequence";
}

TEST(WaitingSequences, ASequenceThatStopsItselfIsSafe) {
    struct SelfStop : Component {
        int after = 0;
        Co Run() {
            co_await NextFrame{};
            // Stops the very coroutine that is executing. Its frame must stay valid until the next
            // co_await, after which it is not resumed, so the second increment is not reached.
            StopAllCoroutines();
            ++after;  // still running on its own frame until the next suspension
            co_await NextFrame{};
            ++after;
        }
    };
    Engine e;
    e.registerScene("s", [](Scene& s) { s.create("x").add<SelfStop>(); });
    e.loadSceneNow("s");
    auto* c = e.scene()->findAny("x")->get<SelfStop>();
    c->StartCoroutine(c->Run());
    for (int i = 0; i < 5; ++i) e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(c->after, 1);
}

// Scaled waits stand still at time scale 0 and stretch under slow motion; unscaled waits go
// on; nothing fires early, twice or never, and the order is the same on every run.
TEST(TimeScale, WaitsAndCallsUnderScalesAndFrameTimes) {
    const float scales[] = {0.0f, 0.5f, 1.0f};
    // With 400 frames the table covers each outcome. A frame time of 0 passes no time and nothing
    // fires. At 0.001 s about 0.4 s of real time passes, so at half speed the real wait ends while
    // the three game-time ones, at 0.2 s, do not.
    const float frameTimes[] = {0.0f, 0.001f, 1.0f / 60.0f, 0.05f, 0.1f, 0.25f};
    for (float scale : scales) {
        for (float dt : frameTimes) {
            std::vector<std::string> firstOrder;
            // The second run repeats the first from a fresh engine, purely to compare the order of
            // the log.
            for (int run = 0; run < 2; ++run) {
                Fixture f;
                f.engine.setTimeScale(scale);
                f.timed->Invoke("Fire", 0.3f);
                f.timed->Invoke("Tick", 0.3f);  // same due time: scheduling order decides
                f.timed->StartCoroutine(f.timed->WaitScaled(0.3f));
                f.timed->StartCoroutine(f.timed->WaitReal(0.3f));
                const double startReal = f.engine.time().unscaledTime;
                const double startGame = f.engine.time().time;
                for (int i = 0; i < 400; ++i) f.engine.runFrame(dt);
                // Read from the engine's clock instead of assuming 400 * dt, so the expectations
                // follow the time the engine actually counted.
                const double realSpan = f.engine.time().unscaledTime - startReal;

                SCOPED_TRACE("scale " + std::to_string(scale) + " dt " + std::to_string(dt));
                const bool gameTimePassed = scale * realSpan >= 0.3;
                EXPECT_EQ(f.count("a:Fire"), gameTimePassed ? 1 : 0);
                EXPECT_EQ(f.count("a:Tick"), gameTimePassed ? 1 : 0);
                EXPECT_EQ(f.count("a:Scaled"), gameTimePassed ? 1 : 0);
                EXPECT_EQ(f.count("a:Real"), realSpan >= 0.3 ? 1 : 0);
                for (auto& [what, t] : f.log) {
                    // The real-time wait is left out because its stamp is in game time: at half
                    // speed it ends near 0.15 there, which is not early.
                    if (what != "a:Real") {
                        EXPECT_GE(t - startGame, 0.3 - 1e-9) << what << " fired early";
                    }
                }

                std::vector<std::string> order;
                for (auto& [what, t] : f.log) order.push_back(what);
                if (run == 0)
                    firstOrder = order;
                else
                    EXPECT_EQ(order, firstOrder);
                if (gameTimePassed) {
                    // Stops here if an entry is absent, since pos would return the end position
                    // for it and give a misleading order. The real-time wait may add a fourth
                    // entry.
                    ASSERT_GE(order.size(), 3u);
                    // Calls and game-time waits due together run in the order they were made.
                    auto pos = [&](const std::string& w) {
                        return std::find(order.begin(), order.end(), w) - order.begin();
                    };
                    EXPECT_LT(pos("a:Fire"), pos("a:Tick"));
                    EXPECT_LT(pos("a:Tick"), pos("a:Scaled"));
                }
            }
        }
    }
}

TEST(TimeScale, SurvivesSceneLoadsAndScalesTheFixedStep) {
    struct FixedCounter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Engine e;
    e.registerScene("s", [](Scene& s) { s.create("c").add<FixedCounter>(); });
    e.loadSceneNow("s");
    e.setTimeScale(0.5f);
    // The second load replaces the scene, so the counter starts from 0 while the scale set before
    // it must still apply.
    e.loadSceneNow("s");
    EXPECT_FLOAT_EQ(e.timeScale(), 0.5f);
    for (int i = 0; i < 60; ++i) e.runFrame(1.0f / 60.0f);
    // One real second at half speed is half a second of game time: 25 steps of 0.02 s.
    EXPECT_NEAR(e.scene()->findAny("c")->get<FixedCounter>()->steps, 25, 1);
    // Both clocks started at zero and the two loads added nothing to them; just the 60 frames
    // count.
    EXPECT_NEAR(e.time().unscaledTime, 1.0, 1e-5);
    EXPECT_NEAR(e.time().time, 0.5, 1e-5);
}

#include "DemoScene.h"

#include <nlohmann/json.hpp>

#include "platform/Analytics.h"
#include "platform/AnimationAssets.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/SceneBuilder.h"

namespace tb::content {

namespace {
constexpr const char* kDemoRunsKey = "DemoRuns";
}

void DemoMetronome::Start() {
    Preferences& prefs = engine().module<Preferences>();
    prefs.SetInt(kDemoRunsKey, prefs.GetInt(kDemoRunsKey) + 1);
    engine().module<Analytics>().CustomEvent("DemoStart", "Runs", prefs.GetInt(kDemoRunsKey));
    InvokeRepeating("Beat", beatSec, beatSec);
    StartCoroutine(Drift());
}

void DemoMetronome::Beat() {
    ++beats;
    if (beats % 4 == 0)
        if (Animator* a = entity().find("Ball")->get<Animator>()) a->SetTrigger("Wave");
    engine().emit("demo_beat", {{"beat", beats}, {"roll", engine().random().rangeInclusive(1, 6)}});
}

Co DemoMetronome::Drift() {
    Entity& ball = *entity().find("Ball");
    for (;;) {
        const Vec3 target(engine().random().range(-2.0f, 2.0f), 0.0f, engine().random().range(-2.0f, 2.0f));
        const Vec3 from = ball.transform().localPosition;
        for (float t = 0.0f; t < 1.0f; t += time().deltaTime / 1.5f) {
            ball.transform().localPosition = from + (target - from) * t;
            co_await NextFrame{};
        }
        ball.transform().localPosition = target;
        engine().emit("demo_arrived", {{"x", target.x}, {"z", target.z}});
    }
}

void DemoWaveCounter::OnWave(int hand) {
    ++waves;
    engine().emit("demo_wave", {{"wave", waves}, {"hand", hand}});
}

void buildDemoScene(Scene& scene) {
    ControllerPtr demo = scene.engine().module<AnimationAssets>().controller("Demo");
    SceneBuilder b(scene);
    auto root = b.entity("Metronome");
    root.with<DemoMetronome>();
    auto ball = root.child("Ball").at({0.0f, 0.5f, 0.0f});
    ball.with<Animator>([&](Animator& a) { a.setController(demo); });
    ball.with<DemoWaveCounter>();
}

}  // namespace tb::content

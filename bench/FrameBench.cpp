// Cost of one engine frame: 1,000 entities with two updating components each, 200 delayed
// calls and 200 waiting sequences pending at every moment.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

struct Mover : Component {
    Vec3 velocity{0.1f, 0.0f, 0.05f};
    void Update() override { entity().transform().localPosition += velocity * time().deltaTime; }
};

struct Counter : Component {
    int ticks = 0;
    bool schedules = false;
    bool waits = false;
    void Update() override { ++ticks; }
    void Start() override {
        if (schedules) Invoke("Again", 0.5f + 0.001f * static_cast<float>(ticks));
        if (waits) StartCoroutine(Loop());
    }
    void Again() { Invoke("Again", 0.5f); }  // keeps exactly one call pending
    Co Loop() {
        for (;;) co_await Wait{0.4f};
    }
    TB_OPS(Component, Counter, t.add("Again", &Self::Again);)
};

void buildBench(Scene& s) {
    SceneBuilder b(s);
    for (int i = 0; i < 1000; ++i) {
        std::string name = "e";  // appended: GCC 12 -O3 misreads "e" + string as an overlap
        name += std::to_string(i);
        b.entity(name)
            .at({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)})
            .with<Mover>()
            .with<Counter>([i](Counter& c) {
                c.schedules = i < 200;
                c.waits = i >= 200 && i < 400;
            });
    }
}

void BM_Frame1000Entities(benchmark::State& state) {
    Engine e;
    e.registerScene("bench", buildBench);
    e.loadSceneNow("bench");
    e.runFrame(kHeadlessFrameSec);  // Start pass
    for (auto _ : state) e.runFrame(kHeadlessFrameSec);
    state.counters["pendingCalls"] = static_cast<double>(e.scheduler().pendingCalls());
    state.counters["pendingWaits"] = static_cast<double>(e.scheduler().pendingWaits());
}
BENCHMARK(BM_Frame1000Entities)->Unit(benchmark::kMicrosecond);

}  // namespace

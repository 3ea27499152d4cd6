// Cost of one simulated fight frame with every wrestler entity of the scene present, and of
// a whole autoplayed match.
#include <benchmark/benchmark.h>

#include "content/GameScenes.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"

using namespace tb;

namespace {

void presetEasyLevelOne(Engine& e) {
    Preferences& p = e.module<Preferences>();
    p.SetInt("Mode", 1);
    p.SetInt("E_LevelNumber", 0);
    p.SetInt("E_UnlockLevel", 1);
    p.SetInt("Players", 1);
    p.SetString("Enemy1", "E3");
    p.SetString("Music", "On");
    p.SetString("Sound", "On");
}

void BM_FightFrame(benchmark::State& state) {
    Engine e;
    content::registerGameScenes(e);
    if (!e.hasScene("GamePlay")) {
        state.SkipWithError("no fight scene registered");
        return;
    }
    presetEasyLevelOne(e);
    e.loadSceneNow("GamePlay");
    for (int i = 0; i < 120; ++i) e.runFrame(kHeadlessFrameSec);  // past the start-up
    int frames = 0;
    for (auto _ : state) {
        e.runFrame(kHeadlessFrameSec);
        // A match ends within minutes and a frozen end panel costs nothing: measure fighting.
        if (++frames % 3000 == 0) {
            state.PauseTiming();
            e.setTimeScale(1.0f);
            e.loadSceneNow("GamePlay");
            for (int i = 0; i < 120; ++i) e.runFrame(kHeadlessFrameSec);
            state.ResumeTiming();
        }
    }
    state.counters["entities"] = static_cast<double>(e.scene()->entityCount());
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

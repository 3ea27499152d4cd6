// Cost of one frame of the fight scene with all 88 wrestler entities present: a one-on-one
// Easy match from the bell on, the opponent fighting and the player standing still. Each
// iteration is one frame; the scene is rebuilt (untimed) every 30 s of game time so the match
// never reaches its frozen end panel.
#include <benchmark/benchmark.h>

#include "content/FightScene.h"
#include "content/GameScenes.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

constexpr int kFramesPerMatch = 1800;
constexpr int kWarmUpFrames = 360;  // past the bell

void startMatch(Engine& engine) {
    engine.loadSceneNow(content::kFightSceneName);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.runFrame(kHeadlessFrameSec);
}

void BM_FightSceneFrame(benchmark::State& state) {
    Engine engine;
    Preferences& p = engine.module<Preferences>();
    state::set(p, state::kPlayers, 1);
    state::set(p, state::kPlayerID, 0);
    state::set(p, state::kEnemy1, std::string("E3"));
    state::set(p, state::kMode, 1);
    state::set(p, state::kE_LevelNumber, 0);
    content::registerGameScenes(engine);
    startMatch(engine);
    int frame = 0;
    for (auto _ : state) {
        engine.runFrame(kHeadlessFrameSec);
        if (++frame == kFramesPerMatch) {
            state.PauseTiming();
            startMatch(engine);
            frame = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FightSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_FightSceneBuild(benchmark::State& state) {
    Engine engine;
    content::registerGameScenes(engine);
    for (auto _ : state) engine.loadSceneNow(content::kFightSceneName);
}
BENCHMARK(BM_FightSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace

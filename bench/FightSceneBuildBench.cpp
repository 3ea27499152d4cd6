// Cost of building the fight scene: 88 wrestler entities with their components, the HUD and
// the fight's managers (the controllers are loaded once per engine and cached).
#include <benchmark/benchmark.h>

#include "content/fight/FightScene.h"
#include "content/GameScenes.h"
#include "platform/scene/Engine.h"

using namespace tb;

namespace {

void BM_FightSceneBuild(benchmark::State& state) {
    Engine engine;
    content::registerGameScenes(engine);
    for (auto _ : state) engine.loadSceneNow(content::kFightSceneName);
}
BENCHMARK(BM_FightSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace

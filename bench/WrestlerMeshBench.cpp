// Cost of building every wrestler's body meshes, as a scene's first bodies do: all eleven
// builds' parts generated and registered with a fresh engine's MeshRegistry.
#include <benchmark/benchmark.h>

#include "content/WrestlerModel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/MeshRegistry.h"

using namespace tb;

namespace {

void BM_WrestlerMeshesBuild(benchmark::State& state) {
    std::size_t triangles = 0;
    for (auto _ : state) {
        Engine engine;
        content::WrestlerModel::registerRoster(engine);
        triangles = 0;
        for (const auto& [name, mesh] : engine.module<MeshRegistry>().meshes())
            triangles += mesh.triangleCount();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_WrestlerMeshesBuild)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include "audio/Synth.h"
#include "content/FightSounds.h"

// Start-up pays for every declared sound once; the budget is about 100 ms on one core.
static void BM_SynthAllClips(benchmark::State& state) {
    const auto declared = tb::content::FightSounds::declarations();
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& d : declared) {
            const tb::SynthClip c = tb::Synth::make(d);
            benchmark::DoNotOptimize(c.samples.data());
            samples += c.samples.size();
        }
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_SynthAllClips)->Unit(benchmark::kMillisecond);

// One sound at a time, to see which recipe dominates.
static void BM_SynthClip(benchmark::State& state) {
    const auto declared = tb::content::FightSounds::declarations();
    const tb::AudioClip& d = declared[std::size_t(state.range(0))];
    state.SetLabel(d.name);
    for (auto _ : state) benchmark::DoNotOptimize(tb::Synth::make(d).samples.data());
}
BENCHMARK(BM_SynthClip)
    ->DenseRange(0, int(tb::content::FightSounds::declarations().size()) - 1)
    ->Unit(benchmark::kMillisecond);

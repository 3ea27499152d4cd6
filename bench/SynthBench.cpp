#include <benchmark/benchmark.h>

#include "audio/Synth.h"

// Start-up pays for every clip once; the budget is about 100 ms on one core.
static void BM_SynthAllClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        auto clips = tb::Synth::makeAll();
        benchmark::DoNotOptimize(clips.data());
        samples = 0;
        for (const auto& c : clips) samples += c.samples.size();
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_SynthAllClips)->Unit(benchmark::kMillisecond);

// One clip at a time, to see which recipe dominates.
static void BM_SynthClip(benchmark::State& state) {
    const std::string_view name = tb::Synth::names()[std::size_t(state.range(0))];
    state.SetLabel(std::string(name));
    for (auto _ : state) benchmark::DoNotOptimize(tb::Synth::make(name).samples.data());
}
BENCHMARK(BM_SynthClip)
    ->DenseRange(0, int(tb::Synth::names().size()) - 1)
    ->Unit(benchmark::kMillisecond);

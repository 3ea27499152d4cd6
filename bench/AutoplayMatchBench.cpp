// A whole headless match played by the autoplay, from the fight's start to its end panel: what
// a soak of many matches pays per match. `game_per_wall` is game seconds played per second of
// wall time (frames at the headless 1/60 s).
#include <benchmark/benchmark.h>

#include "app/AutoPlayerMatch.h"
#include "platform/core/Time.h"

using namespace tb;

namespace {

void BM_AutoplayedMatch(benchmark::State& state) {
    // Several matches of different modes, levels and seeds: their lengths differ a lot.
    const app::MatchChoice choices[] = {
        {1, 0, "E3", 1},  {2, 4, "E7", 2}, {3, 9, "E3", 1},
        {1, 6, "E10", 4}, {3, 2, "E5", 5}, {2, 8, "E1", 6},
    };
    double gameSec = 0.0;
    long long matches = 0;
    for (auto _ : state) {
        const app::MatchChoice& c = choices[static_cast<std::size_t>(matches) % std::size(choices)];
        const app::MatchRecord r = app::playAutoplayedMatch(c);
        if (!r.panel) {
            state.SkipWithError("a match did not reach its panel");
            return;
        }
        gameSec += static_cast<double>(r.frames) * static_cast<double>(kHeadlessFrameSec);
        ++matches;
    }
    state.counters["game_per_wall"] = benchmark::Counter(gameSec, benchmark::Counter::kIsRate);
    state.counters["game_sec_per_match"] = gameSec / static_cast<double>(matches);
}
BENCHMARK(BM_AutoplayedMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

}  // namespace

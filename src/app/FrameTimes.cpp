/*
 * Sorts a copy for each query, so the samples keep their arrival order.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace tb::app {

double FrameTimes::percentile(double p) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const double rank =
        std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // Five samples at p 50 give rank 3, index 2.
    const auto i = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace tb::app

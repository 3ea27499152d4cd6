#pragma once
// Frame times of a run and the figures `--bench` prints: median and 95th percentile.
#include <cstddef>
#include <vector>

namespace tb::app {

class FrameTimes {
  public:
    void add(double sec) { samples_.push_back(sec); }
    std::size_t count() const { return samples_.size(); }
    // Nearest-rank percentile in seconds, p in 0..100; 0 with no samples.
    double percentile(double p) const;
    double median() const { return percentile(50.0); }

  private:
    std::vector<double> samples_;
};

}  // namespace tb::app

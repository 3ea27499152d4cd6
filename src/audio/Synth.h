#pragma once
// Makes a clip's samples from the recipe the content declared for it: no sound files ship.
// Each clip is mono 16-bit PCM at kSampleRateHz and comes out the same, sample for sample, on
// every run (its noise is seeded from its own name, so one clip never depends on which others
// were made before it). The synthesizer performs kinds of sound; it knows no sound by name.
#include <cstdint>
#include <string>
#include <vector>

namespace tb {

struct AudioClip;

struct SynthClip {
    std::string name;
    int sampleRateHz = 0;
    bool loops = false;  // made to repeat seamlessly: its last sample leads into its first
    std::vector<std::int16_t> samples;

    float lengthSec() const {
        return sampleRateHz > 0 ? float(samples.size()) / float(sampleRateHz) : 0.0f;
    }
};

class Synth {
  public:
    static constexpr int kSampleRateHz = 22050;

    // The clip's length in samples, known without making it.
    static int lengthSamples(const AudioClip& clip);
    // Makes the clip. One without a recipe is reported and gives no samples.
    static SynthClip make(const AudioClip& clip);
};

}  // namespace tb

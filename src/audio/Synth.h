#pragma once
// Every sound of the game, synthesized from code when the program starts: no sound files
// ship. Each clip is mono 16-bit PCM at kSampleRateHz and comes out the same, sample for
// sample, on every run (its noise is seeded from its own name, so one clip never depends on
// which others were made before it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class AudioLibrary;

// The names the game looks clips up by; the backend plays the samples made under them.
namespace clipnames {
inline constexpr std::string_view kBell = "bell";
inline constexpr std::string_view kLowHit = "low_hit";
inline constexpr std::string_view kHardHit = "hard_hit";
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kGroundHit = "ground_hit";
inline constexpr std::string_view kSwish = "swish";
inline constexpr std::string_view kSwash = "swash";
inline constexpr std::string_view kPain1 = "pain_1";
inline constexpr std::string_view kPain2 = "pain_2";
inline constexpr std::string_view kPain3 = "pain_3";
inline constexpr std::string_view kGetUp = "get_up";
inline constexpr std::string_view kPinCount = "pin_count";
inline constexpr std::string_view kCrowd = "crowd";             // loops
inline constexpr std::string_view kCrowdSwell = "crowd_swell";  // over the loop, on big hits
inline constexpr std::string_view kMusicFight = "music_fight";  // loops
inline constexpr std::string_view kMusicMenu = "music_menu";    // loops
}  // namespace clipnames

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

    // Every clip name, in a fixed order.
    static std::span<const std::string_view> names();
    // The clip's length in samples, known without making it; 0 for an unknown name.
    static int lengthSamples(std::string_view name);
    // Synthesizes one clip. An unknown name is reported and gives a clip with no samples.
    static SynthClip make(std::string_view name);
    static std::vector<SynthClip> makeAll();
    // Registers every clip's name and length, so lookups succeed even where nothing plays
    // (headless); the samples are not made.
    static void registerClips(AudioLibrary& library);
};

}  // namespace tb

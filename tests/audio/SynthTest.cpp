#include "audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/AudioLibrary.h"
#include "platform/Log.h"

using namespace tb;

namespace {

constexpr int kFullScale = 32767;

double rmsOf(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// Sign changes a second: a rough pitch, enough to tell a bell from a thump.
double crossingsPerSec(const SynthClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        n += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
    return n / double(c.lengthSec());
}

const std::vector<SynthClip>& allClips() {
    static const std::vector<SynthClip> clips = Synth::makeAll();
    return clips;
}

const SynthClip& clip(std::string_view name) {
    for (const SynthClip& c : allClips())
        if (c.name == name) return c;
    ADD_FAILURE() << "no clip " << name;
    static const SynthClip none;
    return none;
}

}  // namespace

TEST(Synth, EveryClipIsAudibleUnclippedFreeOfOffsetAndAsLongAsRegistered) {
    AudioLibrary lib;
    Synth::registerClips(lib);
    ASSERT_EQ(allClips().size(), Synth::names().size());
    ASSERT_EQ(lib.size(), Synth::names().size());
    for (const SynthClip& c : allClips()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_EQ(c.sampleRateHz, Synth::kSampleRateHz);
        EXPECT_EQ(int(c.samples.size()), Synth::lengthSamples(c.name));
        const AudioClip* registered = lib.find(c.name);
        ASSERT_NE(registered, nullptr);
        EXPECT_FLOAT_EQ(registered->lengthSec, c.lengthSec());

        EXPECT_GT(rmsOf(c.samples), 0.03 * kFullScale);  // heard, not a whisper
        int peak = 0;
        long long sum = 0;
        for (std::int16_t v : c.samples) {
            peak = std::max(peak, std::abs(int(v)));
            sum += v;
        }
        EXPECT_LT(peak, kFullScale) << "a sample sits at full scale: clipped";
        EXPECT_LT(std::abs(double(sum) / double(c.samples.size())), 0.02 * kFullScale)
            << "an offset from zero clicks when the clip starts and stops";
        if (!c.loops) {
            // Died away by itself, not cut off while still sounding.
            const std::size_t window = std::size_t(0.05 * c.sampleRateHz);
            double loudest = 0.0;
            for (std::size_t a = 0; a + window <= c.samples.size(); a += window / 2)
                loudest = std::max(loudest, rmsOf({c.samples.begin() + long(a),
                                                   c.samples.begin() + long(a + window)}));
            const long tail = long(0.02 * c.sampleRateHz);
            EXPECT_LT(rmsOf({c.samples.end() - tail, c.samples.end()}), 0.1 * loudest);
            EXPECT_EQ(c.samples.back(), 0);
        }
    }
}

TEST(Synth, LoopsAreSeamlessAndMusicRunsEightToSixteenSeconds) {
    for (const SynthClip& c : allClips()) {
        if (!c.loops) continue;
        SCOPED_TRACE(c.name);
        // The step from the last sample back to the first must look like any other step of
        // the clip, not like a cut.
        std::vector<int> steps;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), typicalLargeStep);
    }
    for (std::string_view music : {clipnames::kMusicFight, clipnames::kMusicMenu}) {
        EXPECT_TRUE(clip(music).loops);
        EXPECT_GE(clip(music).lengthSec(), 8.0f);
        EXPECT_LE(clip(music).lengthSec(), 16.0f);
    }
    EXPECT_TRUE(clip(clipnames::kCrowd).loops);
}

TEST(Synth, SameSamplesEveryTimeWhateverWasMadeBefore) {
    const std::vector<SynthClip> again = Synth::makeAll();
    ASSERT_EQ(again.size(), allClips().size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].samples, allClips()[i].samples);
    // Made alone, last first: no clip draws on noise another one used up.
    for (auto it = Synth::names().rbegin(); it != Synth::names().rend(); ++it)
        EXPECT_EQ(Synth::make(*it).samples, clip(*it).samples) << *it;
}

TEST(Synth, ClipsAreDistinctSounds) {
    const auto& all = allClips();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i].samples, all[j].samples) << all[i].name << " = " << all[j].name;
    // Struck metal and air sweeps are bright; body blows are low.
    for (std::string_view low : {clipnames::kLowHit, clipnames::kGroundHit})
        for (std::string_view bright : {clipnames::kBell, clipnames::kSwish}) {
            EXPECT_GT(crossingsPerSec(clip(bright)), 3.0 * crossingsPerSec(clip(low)))
                << bright << " vs " << low;
        }
}

TEST(Synth, UnknownNameIsReportedAndSilent) {
    std::vector<std::string> logged;
    auto previous = setLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    const SynthClip c = Synth::make("kazoo");
    setLogSink(previous);
    EXPECT_TRUE(c.samples.empty());
    EXPECT_EQ(c.lengthSec(), 0.0f);
    EXPECT_EQ(Synth::lengthSamples("kazoo"), 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("kazoo"), std::string::npos);
}

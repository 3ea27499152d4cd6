// The synthesizer against the content's declarations: every sound the game declares comes out
// as declared, and the synthesizer performs recipes, not names.
#include "audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/FightSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

using namespace tb;

namespace {

constexpr int kFullScale = 32767;

double rmsOf(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

double rmsOf(const SynthClip& c, double fromSec, double toSec) {
    const auto a = std::size_t(fromSec * c.sampleRateHz);
    const auto b = std::min(c.samples.size(), std::size_t(toSec * c.sampleRateHz));
    return a < b ? rmsOf({c.samples.begin() + long(a), c.samples.begin() + long(b)}) : 0.0;
}

// Sign changes a second: a rough pitch, enough to tell a bell from a thump.
double crossingsPerSec(const SynthClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i)
        n += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
    return n / double(c.lengthSec());
}

const std::vector<AudioClip>& declared() {
    static const std::vector<AudioClip> all = content::FightSounds::declarations();
    return all;
}

const std::vector<SynthClip>& made() {
    static const std::vector<SynthClip> clips = [] {
        std::vector<SynthClip> out;
        for (const AudioClip& c : declared()) out.push_back(Synth::make(c));
        return out;
    }();
    return clips;
}

const AudioClip& declaration(std::string_view name) {
    for (const AudioClip& c : declared())
        if (c.name == name) return c;
    ADD_FAILURE() << "no sound " << name;
    static const AudioClip none;
    return none;
}

const SynthClip& clip(std::string_view name) {
    for (const SynthClip& c : made())
        if (c.name == name) return c;
    ADD_FAILURE() << "no clip " << name;
    static const SynthClip none;
    return none;
}

}  // namespace

TEST(Synth, EveryDeclaredSoundIsAudibleUnclippedFreeOfOffsetAndAsLongAsDeclared) {
    ASSERT_EQ(made().size(), declared().size());
    for (std::size_t i = 0; i < made().size(); ++i) {
        const SynthClip& c = made()[i];
        const AudioClip& d = declared()[i];
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_EQ(c.sampleRateHz, Synth::kSampleRateHz);
        EXPECT_EQ(c.loops, d.loops);
        EXPECT_EQ(int(c.samples.size()), Synth::lengthSamples(d));
        // The model times plays by the declared length: it must be the made one, to a sample.
        EXPECT_NEAR(c.lengthSec(), d.lengthSec, 1.0 / Synth::kSampleRateHz);

        EXPECT_GT(rmsOf(c.samples), 0.03 * kFullScale);  // heard, not a whisper
        int peak = 0;
        long long sum = 0;
        for (std::int16_t v : c.samples) {
            peak = std::max(peak, std::abs(int(v)));
            sum += v;
        }
        EXPECT_LT(peak, kFullScale) << "a sample sits at full scale: clipped";
        EXPECT_NEAR(double(peak) / kFullScale, d.recipe.peak, 0.01);
        EXPECT_LT(std::abs(double(sum) / double(c.samples.size())), 0.02 * kFullScale)
            << "an offset from zero clicks when the clip starts and stops";
        if (!c.loops) {
            // Died away by itself, not cut off while still sounding.
            double loudest = 0.0;
            for (double a = 0.0; a + 0.05 <= c.lengthSec(); a += 0.025)
                loudest = std::max(loudest, rmsOf(c, a, a + 0.05));
            EXPECT_LT(rmsOf(c, c.lengthSec() - 0.02, c.lengthSec()), 0.1 * loudest);
            EXPECT_EQ(c.samples.back(), 0);
        }
    }
}

TEST(Synth, LoopsAreSeamlessAndMusicRunsEightToSixteenSeconds) {
    for (const SynthClip& c : made()) {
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
    for (std::string_view music : {"music_fight", "music_menu"}) {
        EXPECT_TRUE(clip(music).loops);
        EXPECT_GE(clip(music).lengthSec(), 8.0f);
        EXPECT_LE(clip(music).lengthSec(), 16.0f);
    }
    EXPECT_TRUE(clip("crowd").loops);
}

TEST(Synth, SameSamplesEveryTimeWhateverWasMadeBefore) {
    // Made alone, last first: no clip draws on noise another one used up.
    for (std::size_t i = declared().size(); i-- > 0;)
        EXPECT_EQ(Synth::make(declared()[i]).samples, made()[i].samples) << declared()[i].name;
}

TEST(Synth, SoundsAreDistinctAndOfTheirKind) {
    const auto& all = made();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i].samples, all[j].samples) << all[i].name << " = " << all[j].name;
    // Struck metal and air sweeps are bright; body blows are low.
    for (std::string_view low : {"low_hit", "ground_hit"})
        for (std::string_view bright : {"bell", "swish"}) {
            EXPECT_GT(crossingsPerSec(clip(bright)), 3.0 * crossingsPerSec(clip(low)))
                << bright << " vs " << low;
        }
}

// The count's one clip carries the referee's three knocks, a second apart, quiet between.
TEST(Synth, ThePinCountKnocksThreeTimesASecondApart) {
    const SynthClip& c = clip("pin_count");
    const double knockStep = content::kPinKnockStepSec;
    for (int k = 0; k < content::kPinKnocks; ++k) {
        SCOPED_TRACE(k);
        const double at = k * knockStep;
        const double knock = rmsOf(c, at, at + 0.05);
        EXPECT_GT(knock, 0.05 * kFullScale);
        if (k + 1 < content::kPinKnocks) {
            EXPECT_LT(rmsOf(c, at + 0.5, at + knockStep - 0.05), 0.05 * knock);
        }
    }
}

// A name is only a seed: the same recipe under another name is the same kind of sound, and
// a clip declared by name alone has nothing to make.
TEST(Synth, PerformsTheRecipeWhateverTheName) {
    AudioClip renamed = declaration("bell");
    renamed.name = "anything at all";
    const SynthClip other = Synth::make(renamed);
    EXPECT_EQ(other.samples.size(), clip("bell").samples.size());
    EXPECT_NE(other.samples, clip("bell").samples);  // its own noise
    EXPECT_NEAR(crossingsPerSec(other), crossingsPerSec(clip("bell")),
                0.1 * crossingsPerSec(clip("bell")));

    std::vector<std::string> logged;
    auto previous = setLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    AudioClip bare;
    bare.name = "kazoo";
    bare.lengthSec = 0.5f;
    const SynthClip c = Synth::make(bare);
    setLogSink(previous);
    EXPECT_TRUE(c.samples.empty());
    EXPECT_EQ(c.lengthSec(), 0.0f);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("kazoo"), std::string::npos);
}

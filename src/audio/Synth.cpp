#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/AudioLibrary.h"
#include "platform/Log.h"

namespace tb {

namespace {

constexpr float kRateHz = float(Synth::kSampleRateHz);
constexpr float kPi = 3.14159265358979f;
constexpr int kFadeSamples = 110;  // 5 ms: the tail of a one-shot ends at zero, not with a click

using Buf = std::vector<float>;

int samplesFor(float sec) {
    return int(std::lround(sec * kRateHz));
}

// xorshift32: tiny, fast, and the same sequence everywhere for a given seed.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t bits() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float next() { return float(bits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // -1..1
    float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

  private:
    std::uint32_t s_;
};

std::uint32_t seedOf(std::string_view name) {  // FNV-1a
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

// A table keeps the sine the same on every run and several times cheaper than std::sin.
constexpr int kSineTableSize = 4096;
const std::array<float, kSineTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[i] = float(std::sin(2.0 * 3.14159265358979323846 * i / kSineTableSize));
        return t;
    }();
    return table;
}

// The fractional part; std::floor is a library call on plain x86-64 and dominated the cost.
float frac(float x) {
    const float i = float(int(x));
    return x - (i > x ? i - 1.0f : i);
}

// sin(2π·turns)
float sine(float turns) {
    const auto& t = sineTable();
    float p = frac(turns);
    float x = p * kSineTableSize;
    int i = std::min(int(x), kSineTableSize - 1);
    float f = x - float(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

struct Osc {
    float phase = 0.0f;  // turns, 0..1
    void advance(float hz) {
        phase += hz * (1.0f / kRateHz);
        if (phase >= 1.0f) phase = frac(phase);
    }
    float sin(float hz) {
        float s = sine(phase);
        advance(hz);
        return s;
    }
    float saw(float hz) {
        float s = 1.0f - 2.0f * phase;
        advance(hz);
        return s;
    }
};

// Chamberlin state-variable filter. It is stable only below about a sixth of the sample
// rate, so cutoffs are held there.
struct Svf {
    float low = 0.0f, band = 0.0f, high = 0.0f;
    float f = 0.1f, damp = 1.0f;
    void set(float hz, float q) {
        f = 2.0f * sine(std::min(hz, kRateHz / 6.0f) / (2.0f * kRateHz));
        damp = 1.0f / q;
    }
    void step(float x) {
        low += f * band;
        high = x - low - damp * band;
        band += f * high;
    }
};

struct OnePole {
    float y = 0.0f, a = 1.0f;
    void set(float hz) { a = 1.0f - std::exp(-2.0f * kPi * hz / kRateHz); }
    float low(float x) { return y += a * (x - y); }
};

// exp(-t/tau), one multiply a sample.
struct Decay {
    float v = 1.0f, k;
    explicit Decay(float tauSec) : k(std::exp(-1.0f / (tauSec * kRateHz))) {}
    float next() {
        const float r = v;
        v *= k;
        return r;
    }
};

float midiHz(int note) {
    return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

// Scales to `peak` of full scale and converts; one-shots fade to zero at their end.
std::vector<std::int16_t> finish(Buf& b, float peak, bool loops) {
    if (!loops) {
        const int n = std::min<int>(kFadeSamples, int(b.size()));
        for (int i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
    }
    float maxAbs = 0.0f;
    for (float v : b) maxAbs = std::max(maxAbs, std::fabs(v));
    const float gain = maxAbs > 0.0f ? peak / maxAbs : 0.0f;
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        long v = std::lround(b[i] * gain * 32767.0f);
        out[i] = std::int16_t(std::clamp(v, -32767L, 32767L));
    }
    return out;
}

// --- struck and thumped -------------------------------------------------------------------

// A boxing-style bell: three strikes of an inharmonic partial set, each partial paired with a
// slightly detuned twin so the ring beats like real metal. A strike feeds the modes already
// ringing, as on a real bell, so one oscillator pair per partial serves every strike.
void bell(Buf& b, Noise& rng) {
    struct Partial {
        float ratio, amp, decaySec;
    };
    // Decays short enough that the ring has died away by the clip's end.
    constexpr std::array<Partial, 6> kPartials{{{1.0f, 1.0f, 0.95f},
                                                {2.32f, 0.55f, 0.7f},
                                                {2.76f, 0.45f, 0.55f},
                                                {4.07f, 0.28f, 0.35f},
                                                {5.40f, 0.2f, 0.25f},
                                                {6.80f, 0.1f, 0.25f}}};
    constexpr float kBaseHz = 740.0f;
    constexpr int kAttackSamples = 40;
    constexpr std::array<float, 3> kStrikeSec{0.0f, 0.3f, 0.6f};
    constexpr std::array<float, 3> kStrikeAmp{1.0f, 0.85f, 0.75f};
    const int n = int(b.size());
    for (const Partial& p : kPartials) {
        Osc a, c;
        float env = 0.0f;
        const float k = std::exp(-1.0f / (p.decaySec * kRateHz));
        const float hz = kBaseHz * p.ratio;
        std::size_t next = 0;  // the next strike
        int attackLeft = 0;
        float attackStep = 0.0f;
        for (int i = 0; i < n; ++i) {
            if (next < kStrikeSec.size() && i == samplesFor(kStrikeSec[next])) {
                attackLeft = kAttackSamples;
                attackStep = kStrikeAmp[next] * p.amp / kAttackSamples;
                ++next;
            }
            if (attackLeft > 0) {
                env += attackStep;
                --attackLeft;
            }
            b[i] += env * (a.sin(hz) + 0.5f * c.sin(hz * 1.0025f + 0.7f));
            env *= k;
        }
    }
    for (std::size_t s = 0; s < kStrikeSec.size(); ++s) {  // the clapper's tick
        const int start = samplesFor(kStrikeSec[s]);
        float tick = 0.4f * kStrikeAmp[s];
        OnePole lp;
        lp.set(3000.0f);
        for (int i = start; i < std::min(n, start + samplesFor(0.008f)); ++i) {
            float x = rng.next();
            b[i] += tick * (x - lp.low(x));
            tick *= 0.995f;
        }
    }
}

struct ThumpShape {
    float startHz, endHz, pitchTauSec, decaySec;
    float noiseAmp, noiseDecaySec, noiseCutHz;
    float drive;  // 0 = clean; more = a harder, saturated body
};

// A body blow: a sine whose pitch falls fast, over a burst of filtered noise.
void thump(Buf& b, Noise& rng, const ThumpShape& s, int start = 0, float gain = 1.0f) {
    Osc o;
    Svf nf;
    nf.set(s.noiseCutHz, 0.8f);
    const int n = int(b.size());
    const float norm = s.drive > 0.0f ? 1.0f / std::tanh(s.drive) : 1.0f;
    Decay pitch(s.pitchTauSec), body(s.decaySec), burst(s.noiseDecaySec);
    for (int i = start; i < n; ++i) {
        const float t = float(i - start) / kRateHz;
        const float hz = s.endHz + (s.startHz - s.endHz) * pitch.next();
        const float attack = std::min(1.0f, t / 0.001f);
        float x = attack * body.next() * o.sin(hz);
        nf.step(rng.next());
        x += s.noiseAmp * burst.next() * nf.low;
        if (s.drive > 0.0f) x = std::tanh(s.drive * x) * norm;
        b[i] += gain * x;
    }
}

void lowHit(Buf& b, Noise& rng) {
    thump(b, rng, {140, 55, 0.03f, 0.09f, 0.7f, 0.03f, 1800, 1.5f});
}

void hardHit(Buf& b, Noise& rng) {
    thump(b, rng, {220, 60, 0.02f, 0.1f, 1.6f, 0.05f, 3500, 3.0f});
    OnePole lp;  // the snap of the contact, above the body
    lp.set(2500.0f);
    for (int i = 0; i < samplesFor(0.012f); ++i) {
        float x = rng.next();
        b[i] += 0.6f * (1.0f - float(i) / samplesFor(0.012f)) * (x - lp.low(x));
    }
}

void block(Buf& b, Noise& rng) {
    thump(b, rng, {260, 170, 0.015f, 0.045f, 0.35f, 0.015f, 900, 1.0f});
    OnePole lp;  // a forearm takes it: muffled, no snap
    lp.set(1100.0f);
    for (float& v : b) v = lp.low(v);
}

// A short slap of the mat: band-passed noise over a small thump.
void slap(Buf& b, Noise& rng, int start, float gain) {
    Svf f;
    f.set(1300.0f, 1.2f);
    const int n = std::min(int(b.size()), start + samplesFor(0.2f));
    for (int i = start; i < n; ++i) {
        f.step(rng.next());
        b[i] += gain * std::exp(-float(i - start) / (0.02f * kRateHz)) * f.band * 2.0f;
    }
}

void groundHit(Buf& b, Noise& rng) {
    thump(b, rng, {90, 38, 0.05f, 0.25f, 0.8f, 0.18f, 600, 2.0f});
    slap(b, rng, 0, 0.5f);
}

void pinCount(Buf& b, Noise& rng) {
    thump(b, rng, {150, 90, 0.02f, 0.06f, 0.2f, 0.02f, 800, 0.0f}, 0, 0.6f);
    slap(b, rng, 0, 0.9f);
}

// --- air --------------------------------------------------------------------------------

// Noise through a band-pass whose centre glides from fromHz to toHz; loudest at peakAt.
void sweep(Buf& b, Noise& rng, float fromHz, float toHz, float q, float peakAt) {
    Svf f;
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const float u = float(i) / float(n);
        const float hz = fromHz * std::pow(toHz / fromHz, u);
        f.set(hz, q);
        f.step(rng.next());
        // A band of white noise carries power in proportion to its width, which grows with
        // its centre; level it so the envelope alone shapes the sweep.
        const float level = std::sqrt(1000.0f / hz);
        const float env = u < peakAt ? u / peakAt : (1.0f - u) / (1.0f - peakAt);
        b[i] = env * env * level * (f.band + 0.15f * f.high);
    }
}

void swish(Buf& b, Noise& rng) {
    sweep(b, rng, 500.0f, 3500.0f, 2.5f, 0.6f);
}
void swash(Buf& b, Noise& rng) {
    sweep(b, rng, 3000.0f, 350.0f, 1.8f, 0.35f);
}

// --- voices -----------------------------------------------------------------------------

struct Vowel {
    float f1, f2, f3;
};
constexpr Vowel kUh{640, 1190, 2390};
constexpr Vowel kAh{800, 1150, 2800};
constexpr Vowel kOh{500, 850, 2500};
constexpr Vowel kNn{300, 1000, 2300};

struct VoiceShape {
    float startHz, endHz;
    Vowel from, to;           // formants glide from one vowel to the other
    float attackSec, peakAt;  // peakAt: fraction of the clip where the voice is loudest
    float breath;             // noise mixed into the glottal source
};

// A grunt: a buzzing glottal source through three formant band-passes, with a little
// roughness so it reads as strained rather than sung.
void voice(Buf& b, Noise& rng, const VoiceShape& s) {
    Osc glottis, fry, vib;
    OnePole soften;
    soften.set(2200.0f);
    std::array<Svf, 3> formant;
    constexpr std::array<float, 3> kGain{1.0f, 0.6f, 0.3f};
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const float u = float(i) / float(n);
        const float t = float(i) / kRateHz;
        const float hz = (s.startHz + (s.endHz - s.startHz) * u) * (1.0f + 0.015f * vib.sin(5.5f));
        float src = soften.low(glottis.saw(hz)) + s.breath * rng.next();
        src *= 1.0f + 0.35f * fry.sin(27.0f);
        if (i % 16 == 0) {  // the vowel glides over the whole clip; 0.7 ms steps are smooth
            const std::array<float, 3> hzs{s.from.f1 + (s.to.f1 - s.from.f1) * u,
                                           s.from.f2 + (s.to.f2 - s.from.f2) * u,
                                           s.from.f3 + (s.to.f3 - s.from.f3) * u};
            for (int k = 0; k < 3; ++k) formant[k].set(hzs[k], 7.0f);
        }
        float x = 0.0f;
        for (int k = 0; k < 3; ++k) {
            formant[k].step(src);
            x += kGain[k] * formant[k].band;
        }
        const float attack = std::min(1.0f, t / s.attackSec);
        const float body = u < s.peakAt ? 1.0f : std::exp(-(u - s.peakAt) * 6.0f);
        b[i] = attack * body * x;
    }
}

void pain1(Buf& b, Noise& rng) {
    voice(b, rng, {170, 110, kUh, kUh, 0.012f, 0.25f, 0.15f});
}
void pain2(Buf& b, Noise& rng) {
    voice(b, rng, {210, 130, kAh, kUh, 0.006f, 0.15f, 0.2f});
}
void pain3(Buf& b, Noise& rng) {
    voice(b, rng, {150, 95, kOh, kUh, 0.015f, 0.3f, 0.12f});
}
void getUp(Buf& b, Noise& rng) {
    voice(b, rng, {105, 135, kNn, kAh, 0.08f, 0.6f, 0.1f});
}

// --- crowd ------------------------------------------------------------------------------

// Repeats seamlessly: the stream is made a little longer than the loop and its extra tail is
// crossfaded (equal power) into the start, so sample L-1 leads into sample 0 as if the noise
// went on. Swells use whole cycles per loop, so they line up at the seam too.
void crowdVoices(Buf& b, Noise& rng, int voices, float loHz, float hiHz, bool loops) {
    const int n = int(b.size());
    const int fade = loops ? std::min(n / 4, samplesFor(0.5f)) : 0;
    Buf tmp(std::size_t(n + fade), 0.0f);
    const float loopSec = float(n) / kRateHz;
    struct CrowdVoice {
        Svf f;
        Noise noise{0};
        float cycles, phase, gain, env = 0.0f;
    };
    std::vector<CrowdVoice> vs(static_cast<std::size_t>(voices));
    for (int v = 0; v < voices; ++v) {
        CrowdVoice& cv = vs[std::size_t(v)];
        cv.f.set(rng.range(loHz, hiHz), rng.range(1.5f, 3.0f));
        cv.noise = Noise(rng.bits());
        cv.cycles = float(1 + (v % 4));
        cv.phase = rng.range(0.0f, 1.0f);
        cv.gain = rng.range(0.5f, 1.0f);
    }
    // Voices side by side within each sample: their filters are independent chains, which
    // the CPU overlaps, where one voice after another would wait on each filter's feedback.
    for (int i = 0; i < n + fade; ++i) {
        const bool newBlock = i % 32 == 0;  // a swell of seconds needs no per-sample envelope
        float sum = 0.0f;
        for (CrowdVoice& cv : vs) {
            if (newBlock)
                cv.env =
                    cv.gain *
                    (0.55f + 0.45f * sine(cv.cycles * float(i) / kRateHz / loopSec + cv.phase));
            cv.f.step(cv.noise.next());
            sum += cv.env * cv.f.band;
        }
        tmp[i] = sum;
    }
    OnePole murmur;
    murmur.set(250.0f);
    for (int i = 0; i < n + fade; ++i) {
        const float t = float(i) / kRateHz;
        tmp[i] += 2.0f * murmur.low(rng.next()) * (0.8f + 0.2f * sine(t / loopSec));
    }
    for (int i = 0; i < n; ++i) b[i] += tmp[i];
    for (int i = 0; i < fade; ++i) {
        const float w = float(i) / float(fade) * 0.25f;  // turns: 0..quarter
        b[i] = tmp[i] * sine(w) + tmp[n + i] * sine(w + 0.25f);
    }
}

// Scattered hand claps, placed round the loop so the seam cannot cut one.
void claps(Buf& b, Noise& rng, float perSec, float gain) {
    const int n = int(b.size());
    const int count = int(perSec * float(n) / kRateHz);
    const int len = samplesFor(0.03f);
    for (int c = 0; c < count; ++c) {
        const int start = int(rng.range(0.0f, float(n)));
        const float g = gain * rng.range(0.3f, 1.0f);
        Svf f;
        f.set(rng.range(1500.0f, 3000.0f), 1.5f);
        for (int i = 0; i < len; ++i) {
            f.step(rng.next());
            b[(start + i) % n] += g * std::exp(-float(i) / (0.006f * kRateHz)) * f.band;
        }
    }
}

void crowd(Buf& b, Noise& rng) {
    crowdVoices(b, rng, 20, 350.0f, 1400.0f, true);
    claps(b, rng, 12.0f, 1.2f);
}

// A cheer over the ambience: brighter voices and a shout rising in pitch, up fast and dying
// away.
void crowdSwell(Buf& b, Noise& rng) {
    crowdVoices(b, rng, 16, 600.0f, 2200.0f, false);
    for (int k = 0; k < 5; ++k) {
        Buf shout(b.size(), 0.0f);
        const float hz = rng.range(170.0f, 330.0f);
        voice(shout, rng, {hz, hz * 1.3f, kAh, kOh, 0.2f, 0.4f, 0.4f});
        for (std::size_t i = 0; i < b.size(); ++i) b[i] += 0.5f * shout[i];
    }
    claps(b, rng, 40.0f, 1.5f);
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRateHz;
        const float rise = std::min(1.0f, t / 0.25f);
        const float fall = t < 1.0f ? 1.0f : std::exp(-(t - 1.0f) / 0.7f);
        b[i] *= rise * fall;
    }
}

// --- music ------------------------------------------------------------------------------

// Notes are written round the loop (index modulo its length), so a tail that runs past the
// end sounds at the start: the loop repeats with no seam.
class Track {
  public:
    Track(Buf& b, int stepSamples) : b_(b), step_(stepSamples) {}

    // voiceAt(t): the note's sample t seconds after it starts.
    template <class Voice>
    void add(int step, float lenSec, Voice voiceAt) {
        const int n = int(b_.size());
        const int len = samplesFor(lenSec);
        int at = (step * step_) % n;
        for (int i = 0; i < len; ++i) {
            b_[at] += voiceAt(float(i) / kRateHz);
            if (++at == n) at = 0;
        }
    }
    float stepSec() const { return float(step_) / kRateHz; }

  private:
    Buf& b_;
    int step_;
};

void kick(Track& tr, int step, float amp) {
    Osc o;
    Decay pitch(0.03f), body(0.12f);
    tr.add(step, 0.35f, [=](float t) mutable {
        const float hz = 45.0f + 105.0f * pitch.next();
        return amp * body.next() * std::min(1.0f, t / 0.001f) * o.sin(hz);
    });
}

void snare(Track& tr, int step, float amp, Noise& rng) {
    Osc o;
    Svf f;
    f.set(1800.0f, 0.8f);
    Decay rattle(0.07f), tone(0.04f);
    tr.add(step, 0.25f, [=, &rng](float) mutable {
        f.step(rng.next());
        return amp * (0.8f * rattle.next() * f.band + 0.5f * tone.next() * o.sin(190.0f));
    });
}

void hat(Track& tr, int step, float amp, bool open, Noise& rng) {
    OnePole lp;
    lp.set(5000.0f);
    Decay env(open ? 0.12f : 0.025f);
    tr.add(step, open ? 0.3f : 0.1f, [=, &rng](float) mutable {
        const float x = rng.next();
        return amp * env.next() * (x - lp.low(x));
    });
}

void bass(Track& tr, int step, int steps, int note, float amp) {
    Osc o, sub;
    Svf f;
    Decay sweep(0.08f), pluck(0.2f);
    int i = 0;
    const float hz = midiHz(note);
    const float lenSec = steps * tr.stepSec();
    tr.add(step, lenSec, [=](float t) mutable {
        const float s = sweep.next();
        if (i++ % 16 == 0) f.set(300.0f + 1100.0f * s, 1.2f);
        f.step(o.saw(hz));
        const float release = std::min(1.0f, (lenSec - t) / 0.015f);
        const float env = std::min(1.0f, t / 0.004f) * release * (0.6f + 0.4f * pluck.next());
        return amp * env * (f.low + 0.5f * sub.sin(hz * 0.5f));
    });
}

void lead(Track& tr, int step, int steps, int note, float amp) {
    Osc o, vib;
    OnePole lp;
    lp.set(3200.0f);
    Decay pluck(0.15f);
    const float hz = midiHz(note);
    const float lenSec = steps * tr.stepSec();
    tr.add(step, lenSec, [=](float t) mutable {
        const float depth = t > 0.12f ? 0.006f : 0.0f;
        const float f = hz * (1.0f + depth * vib.sin(5.0f));
        // three odd harmonics: a soft square without the aliasing of a hard one
        const float p = o.phase;
        o.advance(f);
        const float x = sine(p) + sine(3.0f * p) / 3.0f + sine(5.0f * p) / 5.0f;
        const float release = std::min(1.0f, (lenSec - t) / 0.03f);
        const float env = std::min(1.0f, t / 0.01f) * release * (0.65f + 0.35f * pluck.next());
        return amp * env * lp.low(x);
    });
}

constexpr int kStepsPerBar = 16;  // sixteenth notes
// Tempos whose sixteenth is a whole number of samples at 22.05 kHz, so every bar starts on a
// sample and the loop is exactly its bars long.
constexpr int kFightStepSamples = Synth::kSampleRateHz * 60 / 135 / 4;  // 135 bpm
constexpr int kFightBars = 8;
constexpr int kMenuStepSamples = Synth::kSampleRateHz * 60 / 105 / 4;  // 105 bpm
constexpr int kMenuBars = 4;
static_assert(Synth::kSampleRateHz * 60 % (135 * 4) == 0 &&
              Synth::kSampleRateHz * 60 % (105 * 4) == 0);

struct Note {
    int step, steps, offset;  // offset: semitones from the bar's root
};

void musicFight(Buf& b, Noise& rng) {
    Track tr(b, kFightStepSamples);
    constexpr std::array<int, kFightBars> kRoot{45, 45, 41, 43, 45, 45, 41, 40};  // A A F G A A F E
    constexpr std::array<Note, 7> kRiffA{
        {{0, 3, 12}, {3, 1, 15}, {4, 2, 17}, {6, 2, 15}, {8, 3, 19}, {11, 1, 17}, {12, 4, 15}}};
    constexpr std::array<Note, 6> kRiffB{
        {{0, 2, 19}, {2, 2, 17}, {4, 4, 15}, {8, 2, 12}, {10, 2, 10}, {12, 4, 12}}};
    for (int bar = 0; bar < kFightBars; ++bar) {
        const int s0 = bar * kStepsPerBar;
        const bool fill = bar == kFightBars - 1;
        for (int k : {0, 6, 8, 11}) kick(tr, s0 + k, 1.0f);
        snare(tr, s0 + 4, 0.8f, rng);
        snare(tr, s0 + 12, 0.8f, rng);
        if (fill)
            for (int k : {13, 14, 15}) snare(tr, s0 + k, 0.5f + 0.1f * float(k - 13), rng);
        for (int k = 0; k < kStepsPerBar; k += 2)
            hat(tr, s0 + k, k == 14 ? 0.25f : 0.18f, k == 14, rng);
        for (int k : {0, 3, 6, 8, 10, 14})
            bass(tr, s0 + k, 2, kRoot[bar] + (k == 10 ? 12 : 0), 0.55f);
        const int leadRoot = 57 + (kRoot[bar] - 45);  // an octave and more above the bass
        if (bar % 2 == 0)
            for (const Note& n : kRiffA)
                lead(tr, s0 + n.step, n.steps, leadRoot + n.offset - 12, 0.22f);
        else
            for (const Note& n : kRiffB)
                lead(tr, s0 + n.step, n.steps, leadRoot + n.offset - 12, 0.22f);
    }
}

void musicMenu(Buf& b, Noise& rng) {
    Track tr(b, kMenuStepSamples);
    // C, A minor, F, G: root and the chord's third and fifth above it
    constexpr std::array<std::array<int, 3>, kMenuBars> kChord{
        {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}}};
    for (int bar = 0; bar < kMenuBars; ++bar) {
        const int s0 = bar * kStepsPerBar;
        kick(tr, s0, 0.8f);
        kick(tr, s0 + 8, 0.8f);
        snare(tr, s0 + 4, 0.45f, rng);
        snare(tr, s0 + 12, 0.45f, rng);
        for (int k = 0; k < kStepsPerBar; k += 2) hat(tr, s0 + k, 0.12f, false, rng);
        for (int k = 0; k < kStepsPerBar; k += 4) bass(tr, s0 + k, 3, kChord[bar][0] - 12, 0.5f);
        constexpr std::array<int, 8> kArp{0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k)
            lead(tr, s0 + 2 * k, 2, kChord[bar][kArp[k]] + 24 - (k == 7 ? 12 : 0), 0.2f);
    }
}

// --- the catalogue ----------------------------------------------------------------------

struct Recipe {
    std::string_view name;
    int lengthSamples;
    bool loops;
    float peak;  // fraction of full scale the clip is scaled to
    void (*make)(Buf&, Noise&);
};

constexpr std::size_t kClipCount = 16;

const std::array<Recipe, kClipCount>& recipes() {
    using namespace clipnames;
    static const std::array<Recipe, kClipCount> table{{
        {kBell, samplesFor(3.0f), false, 0.8f, bell},
        {kLowHit, samplesFor(0.4f), false, 0.85f, lowHit},
        {kHardHit, samplesFor(0.5f), false, 0.9f, hardHit},
        {kBlock, samplesFor(0.22f), false, 0.7f, block},
        {kGroundHit, samplesFor(0.8f), false, 0.9f, groundHit},
        {kSwish, samplesFor(0.28f), false, 0.6f, swish},
        {kSwash, samplesFor(0.42f), false, 0.65f, swash},
        {kPain1, samplesFor(0.32f), false, 0.75f, pain1},
        {kPain2, samplesFor(0.4f), false, 0.75f, pain2},
        {kPain3, samplesFor(0.36f), false, 0.75f, pain3},
        {kGetUp, samplesFor(0.75f), false, 0.7f, getUp},
        {kPinCount, samplesFor(0.3f), false, 0.8f, pinCount},
        {kCrowd, samplesFor(6.0f), true, 0.5f, crowd},
        {kCrowdSwell, samplesFor(3.2f), false, 0.7f, crowdSwell},
        {kMusicFight, kFightStepSamples * kStepsPerBar * kFightBars, true, 0.7f, musicFight},
        {kMusicMenu, kMenuStepSamples * kStepsPerBar * kMenuBars, true, 0.7f, musicMenu},
    }};
    return table;
}

const Recipe* findRecipe(std::string_view name) {
    for (const Recipe& r : recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

std::span<const std::string_view> Synth::names() {
    static const auto list = [] {
        std::array<std::string_view, kClipCount> n{};
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = recipes()[i].name;
        return n;
    }();
    return list;
}

int Synth::lengthSamples(std::string_view name) {
    const Recipe* r = findRecipe(name);
    return r ? r->lengthSamples : 0;
}

SynthClip Synth::make(std::string_view name) {
    SynthClip clip;
    clip.name = std::string(name);
    clip.sampleRateHz = kSampleRateHz;
    const Recipe* r = findRecipe(name);
    if (!r) {
        logWarning("sound '" + clip.name + "' has no recipe; it stays silent");
        return clip;
    }
    clip.loops = r->loops;
    Buf b(std::size_t(r->lengthSamples), 0.0f);
    Noise rng(seedOf(name));
    r->make(b, rng);
    clip.samples = finish(b, r->peak, r->loops);
    return clip;
}

std::vector<SynthClip> Synth::makeAll() {
    std::vector<SynthClip> all;
    all.reserve(recipes().size());
    for (const Recipe& r : recipes()) all.push_back(make(r.name));
    return all;
}

void Synth::registerClips(AudioLibrary& library) {
    for (const Recipe& r : recipes())
        library.add(std::string(r.name), float(r.lengthSamples) / float(kSampleRateHz));
}

}  // namespace tb

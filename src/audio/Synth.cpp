#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <variant>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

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

void bell(Buf& b, Noise& rng, const recipe::Bell& r) {
    constexpr int kAttackSamples = 40;
    const int n = int(b.size());
    for (const recipe::Partial& p : r.partials) {
        Osc a, c;
        float env = 0.0f;
        const float k = std::exp(-1.0f / (p.decaySec * kRateHz));
        const float hz = r.baseHz * p.ratio;
        std::size_t next = 0;  // the next strike
        int attackLeft = 0;
        float attackStep = 0.0f;
        for (int i = 0; i < n; ++i) {
            if (next < r.strikes.size() && i == samplesFor(r.strikes[next].atSec)) {
                attackLeft = kAttackSamples;
                attackStep = r.strikes[next].amp * p.amp / kAttackSamples;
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
    for (const recipe::Strike& s : r.strikes) {  // the clapper's tick
        const int start = samplesFor(s.atSec);
        float tick = r.tickAmp * s.amp;
        OnePole lp;
        lp.set(3000.0f);
        for (int i = start; i < std::min(n, start + samplesFor(0.008f)); ++i) {
            float x = rng.next();
            b[i] += tick * (x - lp.low(x));
            tick *= 0.995f;
        }
    }
}

void thump(Buf& b, Noise& rng, const recipe::Thump& s) {
    Osc o;
    Svf nf;
    nf.set(s.noiseCutHz, 0.8f);
    const int n = int(b.size());
    const int start = std::min(n, samplesFor(s.atSec));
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
        b[i] += s.gain * x;
    }
}

void snap(Buf& b, Noise& rng, const recipe::Snap& s) {
    OnePole lp;
    lp.set(s.cutHz);
    const int start = samplesFor(s.atSec);
    const int len = std::max(1, samplesFor(s.lengthSec));
    const int n = std::min(int(b.size()), start + len);
    for (int i = start; i < n; ++i) {
        float x = rng.next();
        b[i] += s.gain * (1.0f - float(i - start) / float(len)) * (x - lp.low(x));
    }
}

void slap(Buf& b, Noise& rng, const recipe::Slap& s) {
    Svf f;
    f.set(s.centreHz, 1.2f);
    const int start = samplesFor(s.atSec);
    const int n = std::min(int(b.size()), start + samplesFor(0.2f));
    for (int i = start; i < n; ++i) {
        f.step(rng.next());
        b[i] += s.gain * std::exp(-float(i - start) / (0.02f * kRateHz)) * f.band * 2.0f;
    }
}

void impact(Buf& b, Noise& rng, const recipe::Impact& r) {
    for (const recipe::Thump& t : r.thumps) thump(b, rng, t);
    for (const recipe::Snap& s : r.snaps) snap(b, rng, s);
    for (const recipe::Slap& s : r.slaps) slap(b, rng, s);
    if (r.muffleHz > 0.0f) {
        OnePole lp;
        lp.set(r.muffleHz);
        for (float& v : b) v = lp.low(v);
    }
}

// --- air --------------------------------------------------------------------------------

void sweep(Buf& b, Noise& rng, const recipe::Sweep& r) {
    Svf f;
    const int n = int(b.size());
    for (int i = 0; i < n; ++i) {
        const float u = float(i) / float(n);
        const float hz = r.fromHz * std::pow(r.toHz / r.fromHz, u);
        f.set(hz, r.q);
        f.step(rng.next());
        // A band of white noise carries power in proportion to its width, which grows with
        // its centre; level it so the envelope alone shapes the sweep.
        const float level = std::sqrt(1000.0f / hz);
        const float env = u < r.peakAt ? u / r.peakAt : (1.0f - u) / (1.0f - r.peakAt);
        b[i] = env * env * level * (f.band + 0.15f * f.high);
    }
}

// --- voices -----------------------------------------------------------------------------

// A buzzing glottal source through three formant band-passes, with a little roughness so it
// reads as strained rather than sung.
void voice(Buf& b, Noise& rng, const recipe::Voice& s) {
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

// --- crowd ------------------------------------------------------------------------------

// Repeats seamlessly when it loops: the stream is made a little longer than the loop and its
// extra tail is crossfaded (equal power) into the start, so sample L-1 leads into sample 0 as
// if the noise went on. Swells use whole cycles per loop, so they line up at the seam too.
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
    std::vector<CrowdVoice> vs(static_cast<std::size_t>(std::max(0, voices)));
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

// Scattered hand claps, placed round the clip so a loop's seam cannot cut one.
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

void crowd(Buf& b, Noise& rng, const recipe::Crowd& r, bool loops) {
    crowdVoices(b, rng, r.voices, r.loHz, r.hiHz, loops);
    // Shouts rising in pitch over the voices.
    constexpr recipe::Formants kAh{800, 1150, 2800};
    constexpr recipe::Formants kOh{500, 850, 2500};
    for (int k = 0; k < r.shouts; ++k) {
        Buf shout(b.size(), 0.0f);
        const float hz = rng.range(r.shoutLoHz, r.shoutHiHz);
        voice(shout, rng, {hz, hz * 1.3f, kAh, kOh, 0.2f, 0.4f, 0.4f});
        for (std::size_t i = 0; i < b.size(); ++i) b[i] += 0.5f * shout[i];
    }
    claps(b, rng, r.clapsPerSec, r.clapGain);
    if (r.riseSec <= 0.0f) return;
    const int n = int(b.size());
    const float fallSec = std::max(r.fallSec, 0.01f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRateHz;
        const float rise = std::min(1.0f, t / r.riseSec);
        const float fall = t < r.holdSec ? 1.0f : std::exp(-(t - r.holdSec) / fallSec);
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
        if (n == 0) return;
        const int len = samplesFor(lenSec);
        int at = int((long long)step * step_ % n);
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
    Decay sweepEnv(0.08f), pluck(0.2f);
    int i = 0;
    const float hz = midiHz(note);
    const float lenSec = float(steps) * tr.stepSec();
    tr.add(step, lenSec, [=](float t) mutable {
        const float s = sweepEnv.next();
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
    const float lenSec = float(steps) * tr.stepSec();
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

int stepSamples(const recipe::Music& m) {
    return std::max(1, int(std::lround(double(m.stepSec()) * kRateHz)));
}

void music(Buf& b, Noise& rng, const recipe::Music& m) {
    Track tr(b, stepSamples(m));
    using recipe::Instrument;
    for (const recipe::Note& n : m.notes) switch (n.instrument) {
            case Instrument::Kick:
                kick(tr, n.step, n.amp);
                break;
            case Instrument::Snare:
                snare(tr, n.step, n.amp, rng);
                break;
            case Instrument::Hat:
                hat(tr, n.step, n.amp, false, rng);
                break;
            case Instrument::OpenHat:
                hat(tr, n.step, n.amp, true, rng);
                break;
            case Instrument::Bass:
                bass(tr, n.step, n.steps, n.midi, n.amp);
                break;
            case Instrument::Lead:
                lead(tr, n.step, n.steps, n.midi, n.amp);
                break;
        }
}

// Performs whichever kind of sound the recipe describes.
struct Performer {
    Buf& b;
    Noise& rng;
    bool loops;
    void operator()(const std::monostate&) const {}
    void operator()(const recipe::Bell& r) const { bell(b, rng, r); }
    void operator()(const recipe::Impact& r) const { impact(b, rng, r); }
    void operator()(const recipe::Sweep& r) const { sweep(b, rng, r); }
    void operator()(const recipe::Voice& r) const { voice(b, rng, r); }
    void operator()(const recipe::Crowd& r) const { crowd(b, rng, r, loops); }
    void operator()(const recipe::Music& r) const { music(b, rng, r); }
};

}  // namespace

int Synth::lengthSamples(const AudioClip& clip) {
    // A piece of music is its whole number of steps, so the loop lands on its first beat.
    if (const auto* m = std::get_if<recipe::Music>(&clip.recipe.sound))
        return m->steps * stepSamples(*m);
    return std::max(0, samplesFor(clip.lengthSec));
}

SynthClip Synth::make(const AudioClip& clip) {
    SynthClip out;
    out.name = clip.name;
    out.sampleRateHz = kSampleRateHz;
    if (std::holds_alternative<std::monostate>(clip.recipe.sound)) {
        logWarning("sound '" + clip.name + "' has no recipe; it stays silent");
        return out;
    }
    out.loops = clip.loops;
    Buf b(std::size_t(lengthSamples(clip)), 0.0f);
    Noise rng(seedOf(clip.name));
    std::visit(Performer{b, rng, clip.loops}, clip.recipe.sound);
    out.samples = finish(b, clip.recipe.peak, clip.loops);
    return out;
}

}  // namespace tb

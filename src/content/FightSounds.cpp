/*
 * Builds the fight's audio clips from recipes written in code and gives out pointers to them.
 * Small helpers fill in the bell, the pin count and the two music loops, declarations() wraps each
 * recipe as a clip with a name, length and peak, and of() adds the clips to the AudioLibrary,
 * passes them to AudioOut and looks them up again by name to fill the module's fields. The name
 * strings are the only link between the last two steps, so a clip renamed in one must be renamed
 * in the other.
 */
#include "FightSounds.h"

#include <array>
#include <string>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOut.h"

namespace tb::content {

namespace {

using namespace recipe;

// Each Voice recipe below takes two of these: the three pain clips have kUh second, while get_up
// goes from kNn to kAh.
constexpr Formants kUh{640, 1190, 2390};
constexpr Formants kAh{800, 1150, 2800};
constexpr Formants kOh{500, 850, 2500};
constexpr Formants kNn{300, 1000, 2300};

AudioClip clip(const char* name, float lengthSec, float peak, decltype(AudioRecipe::sound) sound,
               bool loops = false) {
    AudioClip c;
    c.name = name;
    c.lengthSec = lengthSec;
    c.loops = loops;
    c.recipe.sound = std::move(sound);
    c.recipe.peak = peak;
    return c;
}

AudioClip piece(const char* name, float peak, Music m) {
    // Read before the move: inside the call below, the arguments' order is unspecified, so the
    // length could come from an already emptied Music.
    const float len = m.lengthSec();
    return clip(name, len, peak, std::move(m), true);
}

// A boxing-style bell rung three times; decays short enough that the ring has died away by
// the clip's end.
Bell ringBell() {
    Bell b;
    b.baseHz = 740.0f;
    b.partials = {{1.0f, 1.0f, 0.95f},   {2.32f, 0.55f, 0.7f}, {2.76f, 0.45f, 0.55f},
                  {4.07f, 0.28f, 0.35f}, {5.40f, 0.2f, 0.25f}, {6.80f, 0.1f, 0.25f}};
    // The last strike falls at 0.6 s, which leaves 2.4 s of the 3 s clip for the ring.
    b.strikes = {{0.0f, 1.0f}, {0.3f, 0.85f}, {0.6f, 0.75f}};
    b.tickAmp = 0.4f;
    return b;
}

// The referee's hand on the mat, once a second.
Impact pinKnocks() {
    Impact r;
    for (int k = 0; k < kPinKnocks; ++k) {
        // Knocks land at 0, 1 and 2 s; the clip's length is worked out from the same two
        // constants, 2 * 1 + 0.3 = 2.3 s, so the last knock still fits if either changes.
        const float at = kPinKnockStepSec * float(k);
        r.thumps.push_back({150, 90, 0.02f, 0.06f, 0.2f, 0.02f, 800, 0.0f, at, 0.6f});
        r.slaps.push_back({at, 1300.0f, 0.9f});
    }
    return r;
}

constexpr int kStepsPerBar = 16;  // sixteenth notes

// A driving loop in A minor: four-on-the-floor variations, a pumping bass and a two-bar riff.
Music fightLoop() {
    constexpr int kBars = 8;
    Music m;
    m.bpm = 135;  // a sixteenth is 2450 samples at 22.05 kHz: every bar starts on a sample
    // 128 steps of 2450 samples, about 14.2 s before the loop repeats.
    m.steps = kBars * kStepsPerBar;
    constexpr std::array<int, kBars> kRoot{45, 45, 41, 43, 45, 45, 41, 40};  // A A F G A A F E
    struct Riff {
        int step, steps, offset;
    };
    // Start step, length in steps, semitones above the bar's lead root. Both riffs fill the 16
    // steps without a gap or overlap, so an edited entry needs its neighbours adjusted.
    constexpr std::array<Riff, 7> kRiffA{
        {{0, 3, 12}, {3, 1, 15}, {4, 2, 17}, {6, 2, 15}, {8, 3, 19}, {11, 1, 17}, {12, 4, 15}}};
    constexpr std::array<Riff, 6> kRiffB{
        {{0, 2, 19}, {2, 2, 17}, {4, 4, 15}, {8, 2, 12}, {10, 2, 10}, {12, 4, 12}}};
    auto& n = m.notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const int s0 = bar * kStepsPerBar;
        for (int k : {0, 6, 8, 11}) n.push_back({Instrument::Kick, s0 + k, 1, 0, 1.0f});
        n.push_back({Instrument::Snare, s0 + 4, 1, 0, 0.8f});
        n.push_back({Instrument::Snare, s0 + 12, 1, 0, 0.8f});
        // Three snares after the one on step 12, growing louder: 0.5, 0.6, 0.7.
        if (bar == kBars - 1)  // the fill into the loop's start
            for (int k : {13, 14, 15})
                n.push_back({Instrument::Snare, s0 + k, 1, 0, 0.5f + 0.1f * float(k - 13)});
        for (int k = 0; k < kStepsPerBar; k += 2)
            n.push_back({k == 14 ? Instrument::OpenHat : Instrument::Hat, s0 + k, 1, 0,
                         k == 14 ? 0.25f : 0.18f});
        // Step 10 jumps an octave above the root.
        for (int k : {0, 3, 6, 8, 10, 14})
            n.push_back({Instrument::Bass, s0 + k, 2, kRoot[bar] + (k == 10 ? 12 : 0), 0.55f});
        // The constants cancel out, so this equals the bar's root: 41 gives 57 - 4 - 12 = 41, and
        // riff A's first note, offset 12, is then 53.
        const int leadRoot = 57 + (kRoot[bar] - 45) - 12;
        if (bar % 2 == 0)
            for (const Riff& r : kRiffA)
                n.push_back({Instrument::Lead, s0 + r.step, r.steps, leadRoot + r.offset, 0.22f});
        else
            for (const Riff& r : kRiffB)
                n.push_back({Instrument::Lead, s0 + r.step, r.steps, leadRoot + r.offset, 0.22f});
    }
    return m;
}

// A lighter loop: C, A minor, F, G with an arpeggio over them.
Music brightLoop() {
    constexpr int kBars = 4;
    Music m;
    m.bpm = 105;  // a sixteenth is 3150 samples at 22.05 kHz
    m.steps = kBars * kStepsPerBar;
    // The root comes first in each chord; the bass line relies on that.
    constexpr std::array<std::array<int, 3>, kBars> kChord{
        {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}}};
    // Indexes into the bar's three chord notes, one per eighth note.
    constexpr std::array<int, 8> kArp{0, 1, 2, 1, 0, 2, 1, 2};
    auto& n = m.notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const int s0 = bar * kStepsPerBar;
        n.push_back({Instrument::Kick, s0, 1, 0, 0.8f});
        n.push_back({Instrument::Kick, s0 + 8, 1, 0, 0.8f});
        n.push_back({Instrument::Snare, s0 + 4, 1, 0, 0.45f});
        n.push_back({Instrument::Snare, s0 + 12, 1, 0, 0.45f});
        for (int k = 0; k < kStepsPerBar; k += 2)
            n.push_back({Instrument::Hat, s0 + k, 1, 0, 0.12f});
        // Three steps of every four, leaving a short gap before the next note.
        for (int k = 0; k < kStepsPerBar; k += 4)
            n.push_back({Instrument::Bass, s0 + k, 3, kChord[bar][0] - 12, 0.5f});
        // Two octaves above the chord, but the eighth note drops one: the C bar plays 72, 76, 79,
        // 76, 72, 79, 76 and ends on 55 + 24 - 12 = 67.
        for (int k = 0; k < 8; ++k)
            n.push_back({Instrument::Lead, s0 + 2 * k, 2,
                         kChord[bar][std::size_t(kArp[std::size_t(k)])] + 24 - (k == 7 ? 12 : 0),
                         0.2f});
    }
    return m;
}

}  // namespace

std::vector<AudioClip> FightSounds::declarations() {
    Impact low;
    low.thumps = {{140, 55, 0.03f, 0.09f, 0.7f, 0.03f, 1800, 1.5f}};
    Impact hard;
    hard.thumps = {{220, 60, 0.02f, 0.1f, 1.6f, 0.05f, 3500, 3.0f}};
    hard.snaps = {{0.0f, 0.012f, 2500.0f, 0.6f}};
    Impact block;  // a forearm takes it: muffled, no snap
    block.thumps = {{260, 170, 0.015f, 0.045f, 0.35f, 0.015f, 900, 1.0f}};
    block.muffleHz = 1100.0f;
    Impact ground;
    ground.thumps = {{90, 38, 0.05f, 0.25f, 0.8f, 0.18f, 600, 2.0f}};
    ground.slaps = {{0.0f, 1300.0f, 0.5f}};

    Crowd murmur;  // twenty voices and scattered claps
    Crowd cheer;
    cheer.voices = 16;
    cheer.loHz = 600.0f;
    cheer.hiHz = 2200.0f;
    cheer.clapsPerSec = 40.0f;
    cheer.clapGain = 1.5f;
    cheer.shouts = 5;
    // Rise, hold and fall add up to 1.95 s, inside the clip's 3.2 s.
    cheer.riseSec = 0.25f;
    cheer.holdSec = 1.0f;
    cheer.fallSec = 0.7f;

    // Only the murmur and the two music pieces loop.
    return {
        clip("bell", 3.0f, 0.8f, ringBell()),
        clip("low_hit", 0.4f, 0.85f, low),
        clip("hard_hit", 0.5f, 0.9f, hard),
        clip("block", 0.22f, 0.7f, block),
        clip("ground_hit", 0.8f, 0.9f, ground),
        clip("swish", 0.28f, 0.6f, Sweep{500.0f, 3500.0f, 2.5f, 0.6f}),
        clip("swash", 0.42f, 0.65f, Sweep{3000.0f, 350.0f, 1.8f, 0.35f}),
        clip("pain_1", 0.32f, 0.75f, Voice{170, 110, kUh, kUh, 0.012f, 0.25f, 0.15f}),
        clip("pain_2", 0.4f, 0.75f, Voice{210, 130, kAh, kUh, 0.006f, 0.15f, 0.2f}),
        clip("pain_3", 0.36f, 0.75f, Voice{150, 95, kOh, kUh, 0.015f, 0.3f, 0.12f}),
        clip("get_up", 0.75f, 0.7f, Voice{105, 135, kNn, kAh, 0.08f, 0.6f, 0.1f}),
        clip("pin_count", kPinKnockStepSec * float(kPinKnocks - 1) + 0.3f, 0.8f, pinKnocks()),
        clip("crowd", 6.0f, 0.5f, murmur, true),
        clip("crowd_swell", 3.2f, 0.7f, cheer),
        piece("music_fight", 0.7f, fightLoop()),
        piece("music_menu", 0.7f, brightLoop()),
    };
}

const FightSounds& FightSounds::of(Engine& engine) {
    FightSounds& s = engine.module<FightSounds>();
    // One registration per engine: a second pass would add the clips again and double the entries
    // in the lists below.
    if (s.registered_) return s;
    s.registered_ = true;
    AudioLibrary& lib = engine.module<AudioLibrary>();
    AudioOut& out = engine.module<AudioOut>();
    auto take = [&](const char* name) { return lib.find(name); };
    // Every clip is added before the first lookup. AudioOut gets the clip that add() returns, not
    // the loop's own, which has been moved from and dies with the temporary vector.
    for (AudioClip& c : declarations()) out.prepare(*lib.add(std::move(c)));
    s.bell = take("bell");
    s.hits.push_back(take("low_hit"));
    s.blocks.push_back(take("block"));
    s.hardHit = take("hard_hit");
    // Shares the hard hit's clip, as hammerPain does below, so changing that recipe changes all
    // three sounds.
    s.comboHit = s.hardHit;
    s.groundHit = take("ground_hit");
    s.swish = take("swish");
    s.swash = take("swash");
    s.pain1 = take("pain_1");
    s.pain2 = take("pain_2");
    s.pain3 = take("pain_3");
    s.getUp = take("get_up");
    s.hammerPain = s.hardHit;
    s.pinCount.push_back(take("pin_count"));
    s.crowd = take("crowd");
    s.crowdSwell = take("crowd_swell");
    s.music = take("music_fight");
    s.musicList = {s.music, take("music_menu")};
    return s;
}

}  // namespace tb::content

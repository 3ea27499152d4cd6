#pragma once
// How a sound is made: the content declares every sound with one of these, and the backend's
// synthesizer performs it. The backend knows the kinds of sound (struck metal, a body blow,
// a voice, a crowd, a band), never which sound of the game a recipe is.
#include <variant>
#include <vector>

namespace tb {

namespace recipe {

// A bell: inharmonic partials, each paired with a slightly detuned twin so the ring beats,
// struck several times; a strike feeds the modes already ringing.
struct Partial {
    float ratio = 1.0f;  // of baseHz
    float amp = 1.0f;
    float decaySec = 1.0f;
};
struct Strike {
    float atSec = 0.0f;
    float amp = 1.0f;
};
struct Bell {
    float baseHz = 740.0f;
    std::vector<Partial> partials;
    std::vector<Strike> strikes;
    float tickAmp = 0.4f;  // the clapper's click at each strike
};

// A body blow: a sine whose pitch falls fast, over a burst of filtered noise; drive > 0
// saturates it into a harder body.
struct Thump {
    float startHz = 140.0f, endHz = 55.0f, pitchTauSec = 0.03f, decaySec = 0.1f;
    float noiseAmp = 0.5f, noiseDecaySec = 0.03f, noiseCutHz = 1800.0f;
    float drive = 0.0f;
    float atSec = 0.0f;
    float gain = 1.0f;
};
// The snap of a contact: bright noise fading out linearly.
struct Snap {
    float atSec = 0.0f, lengthSec = 0.012f, cutHz = 2500.0f, gain = 0.6f;
};
// A slap of the mat: band-passed noise dying in 20 ms.
struct Slap {
    float atSec = 0.0f, centreHz = 1300.0f, gain = 0.5f;
};
struct Impact {
    std::vector<Thump> thumps;
    std::vector<Snap> snaps;
    std::vector<Slap> slaps;
    float muffleHz = 0.0f;  // a low-pass over the whole, when above 0
};

// Noise through a band-pass whose centre glides from fromHz to toHz; loudest at peakAt
// (a fraction of the clip).
struct Sweep {
    float fromHz = 500.0f, toHz = 3500.0f, q = 2.0f, peakAt = 0.5f;
};

// A grunt: a buzzing glottal source through three formants that glide between two vowels.
struct Formants {
    float f1 = 640.0f, f2 = 1190.0f, f3 = 2390.0f;
};
struct Voice {
    float startHz = 170.0f, endHz = 110.0f;
    Formants from, to;
    float attackSec = 0.01f, peakAt = 0.25f, breath = 0.15f;
};

// Many voices murmuring with claps scattered among them; with shouts and a swell envelope
// (riseSec > 0) it is a cheer that comes up and dies away, without them an ambience.
struct Crowd {
    int voices = 20;
    float loHz = 350.0f, hiHz = 1400.0f;
    float clapsPerSec = 12.0f, clapGain = 1.2f;
    int shouts = 0;
    float shoutLoHz = 170.0f, shoutHiHz = 330.0f;
    float riseSec = 0.0f, holdSec = 0.0f, fallSec = 0.0f;
};

// A band on a grid of sixteenth notes; notes running past the end sound at the start, so a
// looping piece has no seam.
enum class Instrument : unsigned char { Kick, Snare, Hat, OpenHat, Bass, Lead };
struct Note {
    Instrument instrument = Instrument::Kick;
    int step = 0;
    int steps = 1;  // length, for pitched instruments
    int midi = 60;  // pitch, for pitched instruments
    float amp = 1.0f;
};
struct Music {
    int bpm = 120;
    int steps = 64;  // the piece's length
    std::vector<Note> notes;
    float stepSec() const { return 60.0f / float(bpm) / 4.0f; }
    float lengthSec() const { return float(steps) * stepSec(); }
};

}  // namespace recipe

struct AudioRecipe {
    std::variant<std::monostate, recipe::Bell, recipe::Impact, recipe::Sweep, recipe::Voice,
                 recipe::Crowd, recipe::Music>
        sound;
    float peak = 0.8f;  // the fraction of full scale the made clip is scaled to
};

}  // namespace tb

#pragma once
// What the audio model tells a backend. The OpenAL backend of the desktop, the browser's, and
// the headless recorder all take the same commands.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace tb {

class Engine;

// Music follows the player's music setting; everything else (hits, the crowd, the bell, the
// count) is an effect and follows the sound setting.
enum class AudioBus : unsigned char { Effects, Music };

struct AudioCommand {
    enum class Kind : unsigned char {
        Play,          // the source's clip from the start (replacing what the source played)
        Stop,          // the source's clip stops
        OneShot,       // a clip layered on the source; ends by itself
        AtPoint,       // a clip at a world point, with no source
        Enabled,       // the source was switched on
        Disabled,      // the source was switched off: everything it plays falls silent
        EffectsMuted,  // the sound-effects switch went off: every effect falls silent
    };
    Kind kind = Kind::Play;
    double gameTimeSec = 0.0;
    long long frame = 0;
    const AudioClip* clip = nullptr;  // null for Stop, Enabled, Disabled, EffectsMuted
    float volume = 1.0f;              // 0..1, the source's volume already applied
    Vec3 position{0.0f};              // world position of the source or the point
    std::uint64_t sourceId = 0;       // 0 for AtPoint and EffectsMuted
    std::string sourceName;           // entity name; empty for AtPoint
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A clip the game will play: a backend that makes samples may make them now rather than
    // at the first play.
    virtual void prepare(const AudioClip&) {}
    virtual void submit(const AudioCommand& cmd) = 0;
    // Once a frame, after the game's passes, for backends that stream or mix.
    virtual void endFrame(Engine&) {}
    virtual void shutdown() {}
};

}  // namespace tb

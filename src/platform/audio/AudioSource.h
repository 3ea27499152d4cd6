#pragma once
// A sound source on an entity. Switching the component (or its entity) off silences it, and
// a switched-off source plays nothing; switching it on plays the clip again when playOnAwake
// is set, which is how screens turn their music on and off. A source on the effects bus is
// also silent while the engine's sound-effects switch is off (AudioOut).
#include <cstdint>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace tb {

class AudioSource : public Component {
  public:
    // Scene fields.
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    bool playOnAwake = false;
    AudioBus bus = AudioBus::Effects;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays `clip` from the start. Nothing without a clip or while switched off.
    void Play();
    void Stop();
    // Layers `c` over whatever plays, at `volumeScale` × volume; not counted by isPlaying().
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.0f);
    // The clip plays and is heard: looping, or started less than its length ago (real time:
    // playback does not follow the game's time scale).
    bool isPlaying() const;
    // Tells the output again what this source plays, from the start: for a backend that came
    // after the play, or effects switched back on.
    void announce();
    std::uint64_t id() const { return id_; }

    TB_OPS(Component, AudioSource, t.add("Play", &Self::Play); t.add("Stop", &Self::Stop);)

  private:
    AudioCommand command(AudioCommand::Kind kind, const AudioClip* c, float vol) const;
    void submit(AudioCommand cmd);
    bool audible() const;
    // Played and not yet over, heard or not.
    bool sounding() const;

    std::uint64_t id_ = nextId();
    static std::uint64_t nextId();
    bool playing_ = false;
    double startedAtSec_ = 0.0;  // unscaled time
    const AudioClip* playingClip_ = nullptr;
};

}  // namespace tb

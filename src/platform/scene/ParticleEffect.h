#pragma once
// A particle effect as the game drives it: play, stop, restart, and whether it still runs.
// The renderer draws it from elapsedSec(); the ParticleLog records what was started.
#include "platform/scene/Component.h"

namespace tb {

class ParticleEffect : public Component {
  public:
    // Scene fields.
    float durationSec = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the entity becomes active

    void OnEnable() override;
    void OnDisable() override;

    // Starts from the beginning unless it already plays; nothing on an inactive entity.
    void Play();
    void Stop();
    // Stops and plays from the beginning, even while it plays.
    void Restart();
    // Follows game time, so it freezes with the time scale at 0.
    bool isPlaying() const;
    float elapsedSec() const;

    TB_OPS(Component, ParticleEffect, t.add("Play", &Self::Play); t.add("Stop", &Self::Stop);
           t.add("Restart", &Self::Restart);)

  private:
    void start(bool restart);
    bool playing_ = false;
    double startedAtSec_ = 0.0;  // game time
};

}  // namespace tb

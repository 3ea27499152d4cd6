#pragma once
// Every sound of the fight, declared once: its name, its length, whether it repeats and the
// recipe a backend's synthesizer makes it from. They are registered in the engine's
// AudioLibrary and handed to its AudioOut on first use; the backend knows no sound by name.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"

namespace tb::content {

struct FightSounds : EngineModule {
    const AudioClip* bell = nullptr;
    std::vector<const AudioClip*> hits;
    std::vector<const AudioClip*> blocks;
    const AudioClip* hardHit = nullptr;
    const AudioClip* comboHit = nullptr;
    const AudioClip* groundHit = nullptr;
    const AudioClip* swish = nullptr;
    const AudioClip* swash = nullptr;
    const AudioClip* pain1 = nullptr;
    const AudioClip* pain2 = nullptr;
    const AudioClip* pain3 = nullptr;
    const AudioClip* getUp = nullptr;
    const AudioClip* hammerPain = nullptr;
    std::vector<const AudioClip*> pinCount;   // the first clip knocks the whole 1-2-3
    const AudioClip* crowd = nullptr;         // the crowd's murmur, looping
    const AudioClip* crowdSwell = nullptr;    // a cheer over the murmur
    const AudioClip* music = nullptr;         // the fight's own loop
    std::vector<const AudioClip*> musicList;  // what the fight's music is drawn from

    // The engine's set, registered in its AudioLibrary on first use.
    static const FightSounds& of(Engine& engine);
    // Every declaration, in a fixed order (for tests and benchmarks).
    static std::vector<AudioClip> declarations();

  private:
    bool registered_ = false;
};

// One knock of the pin count a second: the count's clip lasts the three.
inline constexpr float kPinKnockStepSec = 1.0f;
inline constexpr int kPinKnocks = 3;

}  // namespace tb::content

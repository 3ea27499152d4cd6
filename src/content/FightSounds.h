#pragma once
// The fight's sound clips as named models in the engine's AudioLibrary. Only names and lengths
// live here; what they sound like is the front-end's business.
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Engine.h"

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
    std::vector<const AudioClip*> pinCount;  // one knock per count step
    const AudioClip* music = nullptr;

    // The engine's set, registered in its AudioLibrary on first use.
    static const FightSounds& of(Engine& engine);

  private:
    bool registered_ = false;
};

}  // namespace tb::content

#include "FightSounds.h"

#include <string>

#include "platform/AudioLibrary.h"

namespace tb::content {

namespace {
const AudioClip* clip(AudioLibrary& lib, const std::string& name, float lengthSec) {
    return lib.add(name, lengthSec);
}
}  // namespace

const FightSounds& FightSounds::of(Engine& engine) {
    FightSounds& s = engine.module<FightSounds>();
    if (s.registered_) return s;
    s.registered_ = true;
    AudioLibrary& lib = engine.module<AudioLibrary>();
    s.bell = clip(lib, "fight/bell", 2.5f);
    for (int i = 1; i <= 3; ++i)
        s.hits.push_back(clip(lib, "fight/hit" + std::to_string(i), 0.35f));
    for (int i = 1; i <= 2; ++i)
        s.blocks.push_back(clip(lib, "fight/block" + std::to_string(i), 0.3f));
    s.hardHit = clip(lib, "fight/hardHit", 0.6f);
    s.comboHit = clip(lib, "fight/comboHit", 0.5f);
    s.groundHit = clip(lib, "fight/groundHit", 0.8f);
    s.swish = clip(lib, "fight/swish", 0.25f);
    s.swash = clip(lib, "fight/swash", 0.3f);
    s.pain1 = clip(lib, "fight/pain1", 0.5f);
    s.pain2 = clip(lib, "fight/pain2", 0.6f);
    s.pain3 = clip(lib, "fight/pain3", 0.7f);
    s.getUp = clip(lib, "fight/getUp", 0.8f);
    s.hammerPain = clip(lib, "fight/hammerPain", 0.7f);
    for (int i = 1; i <= 3; ++i)
        s.pinCount.push_back(clip(lib, "fight/pinCount" + std::to_string(i), 0.4f));
    s.music = clip(lib, "fight/music", 90.0f);
    return s;
}

}  // namespace tb::content

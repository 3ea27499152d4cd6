#include "FightSounds.h"

#include <string>

#include "platform/AudioLibrary.h"

namespace tb::content {

namespace {
// The names are those the sound front-end synthesizes; a front-end that registered a clip
// first knows its real length, which is kept.
const AudioClip* clip(AudioLibrary& lib, const std::string& name, float lengthSec) {
    if (lib.contains(name)) return lib.find(name);
    return lib.add(name, lengthSec);
}
}  // namespace

const FightSounds& FightSounds::of(Engine& engine) {
    FightSounds& s = engine.module<FightSounds>();
    if (s.registered_) return s;
    s.registered_ = true;
    AudioLibrary& lib = engine.module<AudioLibrary>();
    s.bell = clip(lib, "bell", 2.5f);
    s.hits.push_back(clip(lib, "low_hit", 0.35f));
    s.blocks.push_back(clip(lib, "block", 0.3f));
    s.hardHit = clip(lib, "hard_hit", 0.6f);
    s.comboHit = s.hardHit;
    s.groundHit = clip(lib, "ground_hit", 0.8f);
    s.swish = clip(lib, "swish", 0.25f);
    s.swash = clip(lib, "swash", 0.3f);
    s.pain1 = clip(lib, "pain_1", 0.5f);
    s.pain2 = clip(lib, "pain_2", 0.6f);
    s.pain3 = clip(lib, "pain_3", 0.7f);
    s.getUp = clip(lib, "get_up", 0.8f);
    s.hammerPain = s.hardHit;
    s.pinCount.push_back(clip(lib, "pin_count", 0.4f));
    s.music = clip(lib, "music_fight", 14.2f);
    return s;
}

}  // namespace tb::content

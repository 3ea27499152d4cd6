/*
 * Builds the match's sound entities and wires them together: the music's source, a second source
 * given no clip here, and the crowd's own. The first two go to dressArena along with the arena,
 * then back to the caller in MatchSound.
 */
#include "content/fight/MatchSound.h"

#include "content/ArenaDressing.h"
#include "content/CrowdReaction.h"
#include "content/FightSounds.h"
#include "platform/audio/AudioSource.h"

namespace tb::content::fight {

namespace {
constexpr float kMusicVolume = 0.45f;  // under the fight, so hits stand out without ducking it
}

MatchSound buildMatchSound(SceneBuilder& b, const FightSounds& sounds, Entity& arena,
                           CrowdMotion& crowd) {
    auto music = b.entity("Music");
    music.with<AudioSource>([&](AudioSource& s) {
        s.clip = sounds.music;
        s.loop = true;
        s.playOnAwake = true;
        s.volume = kMusicVolume;
    });
    auto sound = b.entity("Sound");
    sound.with<AudioSource>();
    dressArena(b, music.entity(), sound.entity(), arena);
    auto roar = b.entity("CrowdRoar");
    // Added before CrowdReaction, which is given its address. The swell clip goes to
    // CrowdReaction, not to this source.
    AudioSource& roarSource = roar.add<AudioSource>([](AudioSource& s) { s.volume = 1.0f; });
    roar.with<CrowdReaction>([&](CrowdReaction& r) {
        r.swell = sounds.crowdSwell;
        r.source = &roarSource;
        r.crowd = &crowd;
    });
    return {&music.entity(), &sound.entity()};
}

}  // namespace tb::content::fight

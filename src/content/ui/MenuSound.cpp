/*
 * Adds an AudioSource, letting the one flag choose looping, playing on awake, the bus and the
 * volume together.
 */
#include "content/ui/MenuSound.h"

namespace tb::content::ui {

AudioSource& menuSound(EntityBuilder e, const AudioClip* clip, bool music) {
    return e.add<AudioSource>([&](AudioSource& s) {
        s.clip = clip;
        s.loop = music;
        s.playOnAwake = music;
        s.bus = music ? AudioBus::Music : AudioBus::Effects;
        s.volume = music ? 0.6f : 0.8f;
    });
}

}  // namespace tb::content::ui

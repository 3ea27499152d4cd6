/*
 * Sets each source from its stored setting. It suits a call every frame: a missing entity or
 * source is skipped, and setEnabled runs only when the state really changes.
 */
#include "MenuAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Entity.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
void enableSource(Entity* e, bool on) {
    if (!e) return;
    if (AudioSource* src = e->get<AudioSource>(); src && src->enabled() != on) src->setEnabled(on);
}
}  // namespace

void applyMenuAudio(const Preferences& prefs, Entity* music, Entity* sound) {
    enableSource(music, state::isOn(prefs, state::kMusic));
    enableSource(sound, state::isOn(prefs, state::kSound));
}

}  // namespace tb

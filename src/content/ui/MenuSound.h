#pragma once
// A menu screen's sound: its looping music (on the music bus, started with the screen) or a
// one-shot effect such as a button's click, at the menus' common levels.
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
struct AudioClip;
}

namespace tb::content::ui {

AudioSource& menuSound(EntityBuilder e, const AudioClip* clip, bool music);

}  // namespace tb::content::ui

/*
 * Resolves sounds for weapon swings, getting up and pain through one helper, play, which each
 * sound method calls with its group switch, clip and volume.
 */
#include "AudioControl.h"

#include "platform/audio/AudioOut.h"
#include "platform/scene/Entity.h"

namespace tb {

namespace {
constexpr float kSwingVolume = 0.8f;
constexpr float kGetUpVolume = 0.8f;
constexpr float kPainVolume = 1.0f;
}  // namespace

void AudioControl::Start() {
    anim = entity().get<Animator>();
}

// A group switched off or a clip left unset means silence, not an error. The sound is placed at
// the body's position at the moment of the call.
void AudioControl::play(bool allowed, const AudioClip* clip, float volume) {
    if (allowed && clip) playClipAtPoint(engine(), clip, entity().transform().position(), volume);
}

void AudioControl::SwishSFX() {
    play(WeaponSounds, swishSFX, kSwingVolume);
}
void AudioControl::SwashSFX() {
    play(WeaponSounds, swashSFX, kSwingVolume);
}
void AudioControl::GetUpSFX() {
    play(MovementSounds, getupSFX, kGetUpVolume);
}
void AudioControl::PainSFX1() {
    play(PainSounds, pain1, kPainVolume);
}
void AudioControl::PainSFX2() {
    play(PainSounds, pain2, kPainVolume);
}
void AudioControl::PainSFX3() {
    play(PainSounds, pain3, kPainVolume);
}

}  // namespace tb

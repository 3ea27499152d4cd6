/*
 * Publishes the first manager to start as the shared instance and plays two hit sounds, silently
 * skipping them when its entity has no audio source.
 */
#include "VFXManager.h"

#include "platform/audio/AudioSource.h"

namespace tb {

Ref<VFXManager> VFXManager::vfx_Instance;

void VFXManager::Start() {
    if (!vfx_Instance) vfx_Instance = refAs<VFXManager>();
}

void VFXManager::HitSound() {
    if (AudioSource* src = entity().get<AudioSource>()) src->PlayOneShot(hitSound, 1.0f);
}

void VFXManager::GroundHitSound() {
    if (AudioSource* src = entity().get<AudioSource>()) src->PlayOneShot(groundHitSound, 1.0f);
}

}  // namespace tb

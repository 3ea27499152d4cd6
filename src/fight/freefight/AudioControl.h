/*
 * Offers one parameterless method per sound, registered by name through TB_OPS. Three switches
 * silence whole groups, and the clips are plain pointers that may stay null.
 */
#pragma once
// Sounds of a free-fight body fired by its animation events: weapon swings, getting up, pain.
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"

namespace tb {

struct AudioClip;

class AudioControl : public Component {
  public:
    Animator* anim = nullptr;
    // This switch and the two below start false, so a new component is silent until its groups are
    // turned on.
    bool MovementSounds = false;
    const AudioClip* getupSFX = nullptr;
    bool WeaponSounds = false;
    const AudioClip* swishSFX = nullptr;
    const AudioClip* swashSFX = nullptr;
    bool PainSounds = false;
    const AudioClip* pain1 = nullptr;
    const AudioClip* pain2 = nullptr;
    const AudioClip* pain3 = nullptr;

    void Start() override;
    void SwishSFX();
    void SwashSFX();
    void GetUpSFX();
    void PainSFX1();
    void PainSFX2();
    void PainSFX3();

    // Callers find the methods by these strings, so renaming one means changing its string
    // wherever it is used.
    TB_OPS(Component, AudioControl, t.add("SwishSFX", &Self::SwishSFX);
           t.add("SwashSFX", &Self::SwashSFX); t.add("GetUpSFX", &Self::GetUpSFX);
           t.add("PainSFX1", &Self::PainSFX1); t.add("PainSFX2", &Self::PainSFX2);
           t.add("PainSFX3", &Self::PainSFX3);)

  private:
    void play(bool allowed, const AudioClip* clip, float volume);
};

}  // namespace tb

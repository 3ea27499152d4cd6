#pragma once
// The fight scene's shared effects and sounds: strike and combo effects reused by moving
// them, templates instantiated by combos and prop hits, and two sounds played on its own
// audio source.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

struct AudioClip;

struct EffectTemplate {
    Prefab prefab;
    Quat rotation = identityQuat();  // the template's own rotation
};

class VFXManager : public Component {
  public:
    Entity* punch_VFX = nullptr;
    Entity* kick_VFX = nullptr;
    Entity* combo1_VFX = nullptr;
    Entity* combo2_VFX = nullptr;
    Entity* combo3_VFX = nullptr;
    std::vector<EffectTemplate> comboEffects;
    const AudioClip* groundHitSound = nullptr;
    const AudioClip* hitSound = nullptr;
    EffectTemplate c_Attack;

    static Ref<VFXManager> vfx_Instance;

    void Start() override;
    void HitSound();
    void GroundHitSound();

    TB_OPS(Component, VFXManager, t.add("HitSound", &Self::HitSound);
           t.add("GroundHitSound", &Self::GroundHitSound);)
};

}  // namespace tb

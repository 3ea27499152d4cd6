#pragma once
// Gives each match its own arena: when the scene starts, one of two crowd looks and one of
// three ring-mat looks go onto the shared crowd and mat materials.
#include "fight/combat/SharedMaterial.h"
#include "platform/scene/Component.h"

namespace tb {

class CrowdAndRingTexture : public Component {
  public:
    // crowd1, crowd2 and ring1 are the materials the crowd and the mat are drawn with; the
    // others only lend their textures. Crowd look a: crowd3/crowd4, look b: crowd5/crowd6;
    // mat looks: ring2, ring3, ring4.
    SharedMaterial* crowd1 = nullptr;
    SharedMaterial* crowd2 = nullptr;
    SharedMaterial* crowd3 = nullptr;
    SharedMaterial* crowd4 = nullptr;
    SharedMaterial* crowd5 = nullptr;
    SharedMaterial* crowd6 = nullptr;
    SharedMaterial* ring1 = nullptr;
    SharedMaterial* ring2 = nullptr;
    SharedMaterial* ring3 = nullptr;
    SharedMaterial* ring4 = nullptr;

    void Start() override;
};

}  // namespace tb

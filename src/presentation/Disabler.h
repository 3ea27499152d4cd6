#pragma once
// Hides its entity a set time after it first runs: short-lived effects and notices. The hide
// is scheduled once per component, so an entity shown again afterwards stays shown.
#include "platform/scene/Component.h"

namespace tb {

class Disabler : public Component {
  public:
    float time = 1.11f;  // seconds of game time before the entity is hidden

    void Start() override;
    void Disabl();

    TB_OPS(Component, Disabler, t.add("Disabl", &Self::Disabl);)
};

}  // namespace tb

#pragma once
// One side's combo meter on the HUD: the integer hit points of `HealthSystem` as a bar, fed by
// its change notification. The opponent's meter shows whenever his points change and goes
// away 2 s after they reach nothing; the player's stays up.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class UiImage;

class ComboMeterBar : public Component {
  public:
    std::string fighterTag = "Player";  // whose bodies this bar listens to
    UiImage* fill = nullptr;            // its fill amount is the fraction
    Entity* bar = nullptr;              // shown and hidden as a whole; never this entity
    bool hideWhenEmptied = false;       // the opponent's rule
    float hideDelaySec = 2.0f;          // game time after the fraction reaches 0

    void Awake() override;
    void OnDestroy() override;
    void HideBar();

    float fraction() const { return fraction_; }

    TB_OPS(Component, ComboMeterBar, t.add("HideBar", &Self::HideBar);)

  private:
    void onChange(float fraction, Entity& fighter);
    int subscription_ = 0;
    float fraction_ = 1.0f;
};

}  // namespace tb

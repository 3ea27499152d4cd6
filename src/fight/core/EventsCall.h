#pragma once
// Answers the combo clips' named events and does nothing, so those clips can play on
// entities that must not react to them.
#include "platform/scene/Component.h"

namespace tb {

class EventsCall : public Component {
  public:
    void soundEffects();
    void OnComboAttack();
    void PlayerLocate();
    void Taunt();
    void OnComboComplete();

    TB_OPS(Component, EventsCall, t.add("soundEffects", &Self::soundEffects);
           t.add("OnComboAttack", &Self::OnComboAttack); t.add("PlayerLocate", &Self::PlayerLocate);
           t.add("Taunt", &Self::Taunt); t.add("OnComboComplete", &Self::OnComboComplete);)
};

}  // namespace tb

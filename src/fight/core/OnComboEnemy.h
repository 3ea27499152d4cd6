#pragma once
// On every combo body: applies the combo damage once the receiving animation is reached,
// places the impact effect, and relays the clips' named events to the combo controller and
// the effects manager.
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class OnComboEnemy : public Component {
  public:
    Entity* comboVFXPoint = nullptr;
    bool isStateGet = false;

    void Update() override;
    void OnAnimationStart(int Number);
    void OnComboComplete();
    void Taunt();
    void PlayerLocate();
    void soundEffects();
    void OnComboAttack();

    TB_OPS(Component, OnComboEnemy, t.add("OnAnimationStart", &Self::OnAnimationStart);
           t.add("OnComboComplete", &Self::OnComboComplete); t.add("Taunt", &Self::Taunt);
           t.add("PlayerLocate", &Self::PlayerLocate); t.add("soundEffects", &Self::soundEffects);
           t.add("OnComboAttack", &Self::OnComboAttack);)
};

}  // namespace tb

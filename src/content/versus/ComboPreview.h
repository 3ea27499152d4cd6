#pragma once
// Rides on each of the combo screen's two preview models. The combo controllers wait in their
// approach until both bodies touch; here the models already stand at touching distance, so
// the move starts a moment after a combo is picked, and plays again after a pause for as long
// as it stays picked. The clips' events are the fight's: here only the hit sound means
// anything, the rest (damage, taunts, the combo control's rest) have nothing to act on.
#include "platform/scene/Component.h"

namespace tb {
class AudioSource;
class AnimatorController;
}  // namespace tb

namespace tb::content {

class ComboPreview : public Component {
  public:
    static constexpr float kStartSec = 0.35f;  // the approach shown before the move
    static constexpr float kCycleSec = 4.6f;   // the move, the fall and a pause

    AudioSource* hit = nullptr;  // plays at the clips' sound events, when sound is on

    void Update() override;

    void PlayerLocate() {}
    void soundEffects();
    void Taunt() {}
    void PlayerComboButtonNonIteractive(float) {}
    void OnComboAttack();
    void OnComboComplete() {}

    TB_OPS(Component, ComboPreview, t.add("PlayerLocate", &Self::PlayerLocate);
           t.add("soundEffects", &Self::soundEffects); t.add("Taunt", &Self::Taunt);
           t.add("PlayerComboButtonNonIteractive", &Self::PlayerComboButtonNonIteractive);
           t.add("OnComboAttack", &Self::OnComboAttack);
           t.add("OnComboComplete", &Self::OnComboComplete);)

  private:
    void playHit();
    const AnimatorController* seen_ = nullptr;
    float t_ = 0.0f;
    bool moving_ = false;
};

}  // namespace tb::content

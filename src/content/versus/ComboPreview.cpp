#include "content/versus/ComboPreview.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/scene/Entity.h"

namespace tb::content {

void ComboPreview::Update() {
    Animator* a = entity().get<Animator>();
    if (!a || !a->controller()) return;
    if (a->controller().get() != seen_) {  // a combo was picked: its move from the top
        seen_ = a->controller().get();
        t_ = 0.0f;
        moving_ = false;
    }
    t_ += time().deltaTime;
    if (!moving_ && t_ >= kStartSec) {
        // Each half answers one of the two: the attacker's "playerCombo", the receiver's
        // "enemyCombo"; the other is ignored.
        a->SetBool("playerCombo", true);
        a->SetBool("enemyCombo", true);
        moving_ = true;
    }
    if (t_ >= kCycleSec) {
        a->setController(a->controller());  // back to the approach
        t_ = 0.0f;
        moving_ = false;
    }
}

void ComboPreview::playHit() {
    if (hit && hit->isActiveAndEnabled() && hit->clip) hit->PlayOneShot(hit->clip);
}

void ComboPreview::soundEffects() {
    playHit();
}

void ComboPreview::OnComboAttack() {
    playHit();
}

}  // namespace tb::content

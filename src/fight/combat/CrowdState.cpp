#include "fight/combat/CrowdState.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"

namespace tb {

void CrowdState::Start() {
    Anim = entity().get<Animator>();
    if (!Anim) return;  // a member without a controller just stands
    Anim->SetBool("Clap", Clap);
    Anim->SetFloat("animID", static_cast<float>(ID));
    Anim->SetBool("Celebrate", Celeberate);
}

}  // namespace tb

#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace tb {

void AnimatorSystem::add(Animator& a) {
    for (const auto& r : animators_)
        if (r.get() == &a) return;
    animators_.push_back(a.refAs<Animator>());
}

void AnimatorSystem::animate(Scene&, float dtSec) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    // Animators made by an event handler during this pass start with the next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->advance(dtSec);
    }
}

}  // namespace tb

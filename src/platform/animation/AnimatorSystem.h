#pragma once
// Advances the scene's animators once a frame, after the updates (Engine::runFrame calls
// animate with the frame's game time). Animators register themselves when they awake and drop
// out when destroyed.
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Scene.h"

namespace tb {

class Animator;

class AnimatorSystem : public SceneSystem {
  public:
    void add(Animator& a);
    void animate(Scene& scene, float dtSec) override;
    std::size_t size() const { return animators_.size(); }

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace tb

#pragma once
// Keeps the wrestlers in the ring. The rope walls push a free-fight body back, but only along
// the shortest way out: a throw's root motion, a lunge or the opponent's back-off that carries a
// body's centre past a wall's middle in one step pushes it out on the far side, and a combo body
// has no walls at all. Each fixed step, and again after the animators have moved everyone, every
// body that is up and inside the ring is held inside the ropes' square (less its own radius), so
// no picture ever shows a wrestler through the ropes and a swap back to free fighting starts
// inside.
//
// Free-fight bodies fight only in the ring and are always held. A combo body that comes up
// outside the ring (a tag partner climbing in from the apron) is left alone until it has stepped
// inside; from then on it is held like the others. Only a body's position across the mat is
// changed: heights and rotations stay as they were.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {
class Entity;
}

namespace tb::content {

class RingBounds : public Component {
  public:
    float halfM = 2.7f;  // the body centre's limit on x and z: the ropes' inside less a radius

    void setBodies(const std::vector<Entity*>& freeBodies, const std::vector<Entity*>& comboBodies);
    std::size_t bodyCount() const { return bodies_.size(); }

    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    struct Held {
        Ref<Entity> body;
        bool always = false;  // a free-fight body
        bool inRing = false;  // seen inside since it came up: held from now on
    };
    void hold();
    std::vector<Held> bodies_;
};

}  // namespace tb::content

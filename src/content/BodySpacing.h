#pragma once
// Keeps the free-fight bodies from standing inside each other. Their colliders only report
// contacts (the physics does not push one body out of another), the player's walk has no
// distance test and the opponent's back-off is stopped by the ropes, so a walk into a body
// backed up against a corner left both on one spot. Each fixed step, and again after the
// animators' root motion, every two bodies that are up and nearer than minM across the mat are
// pushed apart along the line between them: each gives half, and whatever one cannot give
// because the ropes hold it the other gives instead. Heights and rotations stay as they are.
//
// Only free-fight bodies are spaced: the combo bodies of an exchange are placed by the
// exchange itself, and a free-fight body that is switched off is left where it is.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {
class Entity;
}

namespace tb::content {

class BodySpacing : public Component {
  public:
    float minM = 0.6f;   // least distance between two bodies' centres: their radii together
    float halfM = 2.7f;  // the ropes' hold on a centre's x and z, as the ring bounds keep it

    void setBodies(const std::vector<Entity*>& freeBodies);
    std::size_t bodyCount() const { return bodies_.size(); }

    // Where two centres stand once spaced, heights untouched; a and b are each kept within
    // halfM. Bodies on one spot part along a's facing, or across the ring when none is given.
    struct Pair {
        Vec3 a, b;
    };
    static Pair spaced(Vec3 a, Vec3 b, Vec3 aForward, float minM, float halfM);

    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    void space();
    std::vector<Ref<Entity>> bodies_;
};

}  // namespace tb::content

#pragma once
// Carries a walk-in wrestler along the walk once his animation runs: down the carpet and up the
// steps, then (once the steps' volume has put him on the mat) on to his place in the ring,
// where he celebrates. Which way he takes follows the role the entrance gave him.
#include <vector>

#include "platform/scene/Component.h"

namespace tb::content {

class WalkInStride : public Component {
  public:
    static constexpr const char* kCelebrateTrigger = "Celebrate";
    static constexpr float kWalkSpeed = 1.3f;

    std::vector<Entity*> aisle;       // to the top of the steps, for everyone
    std::vector<Entity*> ringLead;    // in the ring, the lead wrestler
    std::vector<Entity*> ringSecond;  // in the ring, his partner

    void Update() override;

    enum class Leg : unsigned char { Waiting, Aisle, Ring, Done };
    Leg leg() const { return leg_; }

  private:
    void follow(const std::vector<Entity*>& points);
    Leg leg_ = Leg::Waiting;
};

}  // namespace tb::content

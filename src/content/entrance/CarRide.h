#pragma once
// Carries whoever stands on one of the car's places along with the car: a rider placed on a
// place (a marker riding on the car) keeps to it until he is hidden.
#include <vector>

#include "platform/scene/Component.h"

namespace tb::content {

class CarRide : public Component {
  public:
    static constexpr float kBoardWithinM = 0.05f;

    std::vector<Entity*> places;  // children of the car
    std::vector<Entity*> riders;  // the models that may ride

    void LateUpdate() override;

  private:
    std::vector<Entity*> boarded_;  // per place, the rider on it
};

}  // namespace tb::content

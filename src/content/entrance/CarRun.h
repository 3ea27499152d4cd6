#pragma once
// The car entrance's script, the events along the car's path and after it: the camera moves on
// at waypoints of the drive, and once the car has pulled up the camera sweeps on, the view dips
// to the opponents waiting in the ring, their flight, and the last fade that ends the entrance.
// The car's arrival has an end: a car that has not pulled up in time is taken as arrived.
#include "platform/scene/Component.h"

namespace tb::content {

class CarRun : public Component {
  public:
    static constexpr float kArriveLimitSec = 12.0f;
    // After the car pulls up, in game seconds.
    static constexpr float kSweepAfterSec = 0.4f;
    static constexpr float kFirstFadeAfterSec = 4.4f;
    static constexpr float kOpponentsAfterSec = 5.9f;
    static constexpr float kLastFadeAfterSec = 11.0f;
    static constexpr int kOpponentShots = 3;

    Entity* manager = nullptr;  // carries the car entrance's controller

    void OnEnable() override;
    void Update() override;

    // The last waypoint's message.
    void CarArrived();
    bool arrived() const { return arrived_; }

    TB_OPS(Component, CarRun, t.add("CarArrived", &Self::CarArrived);)

  private:
    Co afterArrival();
    void send(const char* op);
    float t_ = 0.0f;
    bool arrived_ = false;
};

}  // namespace tb::content

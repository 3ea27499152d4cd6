/*
 * Times the entrance after the car stops, sending named messages to the manager from one
 * coroutine.
 */
#include "content/entrance/CarRun.h"

#include "platform/core/Time.h"
#include "platform/scene/Entity.h"

namespace tb::content {

void CarRun::OnEnable() {
    t_ = 0.0f;
    arrived_ = false;
}

void CarRun::Update() {
    t_ += time().deltaTime;
    // Covers a car whose last waypoint never reports.
    if (!arrived_ && t_ >= kArriveLimitSec) CarArrived();
}

void CarRun::send(const char* op) {
    if (manager) manager->SendMessage(op);
}

void CarRun::CarArrived() {
    if (arrived_) return;
    // Set before the coroutine starts, so the waypoint and the time limit cannot both start it.
    arrived_ = true;
    StartCoroutine(afterArrival());
}

Co CarRun::afterArrival() {
    float at = 0.0f;
    // Turns times since arrival into waits: from 2.4 to 4.4 waits 2 seconds. Times must not
    // decrease.
    auto until = [&](float sec) {
        const float wait = sec - at;
        at = sec;
        return tb::Wait{wait};
    };
    co_await until(kSweepAfterSec);
    send("CameraMovementManager");
    co_await until(kSweepAfterSec + 2.0f);
    send("CameraMovementManager");
    co_await until(kFirstFadeAfterSec);
    send("Fade");
    co_await until(kOpponentsAfterSec);
    send("EnemyEntry");
    for (int i = 0; i < kOpponentShots; ++i) {
        // Shots at 6, 8 and 10 seconds, before the fade at 11.
        co_await until(kOpponentsAfterSec + 0.1f + 2.0f * static_cast<float>(i));
        send("CameraMovementManager");
    }
    co_await until(kLastFadeAfterSec);
    send("Fade");
}

}  // namespace tb::content

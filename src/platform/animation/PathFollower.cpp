/*
 * Spends a distance budget of speed times delta time each frame, carrying what is left past each
 * waypoint reached, so speed stays constant across corners. Arrival sends the waypoint's message,
 * whose handler may change the path or this component, so the loop checks its state again after
 * each one. boundNames lists the same messages and targets without sending them.
 */
#include "platform/animation/PathFollower.h"

#include "platform/core/Time.h"
#include "platform/scene/Entity.h"
#include "platform/scene/UnansweredNames.h"

namespace tb {

void PathFollower::Restart() {
    next_ = 0;
    finished_ = false;
}

void PathFollower::arrive(std::size_t index) {
    const PathWaypoint& w = waypoints[index];
    if (w.message.empty()) return;
    // Copies: the handler may edit the path.
    const std::string message = w.message;
    const OpArg arg = w.arg;
    Entity* to = receiver ? receiver.get() : &entity();
    if (to->SendMessage(message, arg) == 0 && !to->answers(message))
        reportUnanswered(entity(), "PathFollower waypoint", to, message);
}

void PathFollower::boundNames(BoundNames& out) const {
    // A destroyed receiver reads as none, as arrive() then falls back to this entity.
    const Entity* to = receiver ? receiver.get() : &entity();
    for (const PathWaypoint& w : waypoints)
        if (!w.message.empty())
            out.push_back(BoundName{&entity(), "PathFollower waypoint", to, w.message});
}

void PathFollower::Update() {
    if (finished_ || waypoints.empty()) return;
    float remaining = speed * time().deltaTime;
    if (remaining <= 0.0f) return;
    Transform& tr = entity().transform();
    Vec3 moved(0.0f);
    // Every waypoint at most once per frame, so a path of coincident points cannot spin.
    for (std::size_t hops = 0; hops <= waypoints.size() && remaining > 0.0f && !finished_; ++hops) {
        if (waypoints.empty()) break;
        // The path may have been shortened since the last frame; an index beyond its end starts
        // again at the first waypoint.
        if (next_ >= static_cast<int>(waypoints.size())) next_ = 0;
        const std::size_t i = static_cast<std::size_t>(next_);
        const Entity* point = waypoints[i].point.get();
        if (point) {
            const Vec3 pos = tr.position();
            const Vec3 d = point->transform().position() - pos;
            const float len = glm::length(d);
            if (len > remaining) {
                // Covers only the affordable part: with 2 left and the point 5 away, the step is
                // 0.4 of the offset.
                const Vec3 step = d * (remaining / len);
                tr.setPosition(pos + step);
                moved += step;
                break;
            }
            tr.setPosition(pos + d);
            moved += d;
            remaining -= len;
        }
        // Progress is settled before the message goes out, so a handler that calls Restart() is
        // not overwritten afterwards.
        ++next_;
        if (next_ >= static_cast<int>(waypoints.size())) {
            if (loop)
                next_ = 0;
            else
                finished_ = true;
        }
        if (point) arrive(i);
        if (!isActiveAndEnabled() || i >= waypoints.size()) break;
    }
    // Faces the frame's summed motion; a near-zero sum gives no usable direction, so the old
    // rotation stays.
    if (faceTravel && glm::length(moved) > 1e-6f) tr.setRotation(lookRotation(moved));
}

}  // namespace tb

#pragma once
// Moves its entity along a list of waypoint entities at a constant speed of game time, from
// wherever it stands to the first waypoint, then on to each next one. Content leaves it
// disabled and a script enables it to set off. Reaching a waypoint can send a message (an
// operation by name with its argument) to a receiver entity, which is how a path drives a
// cut-scene; reaching the last one ends the path unless it loops.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Op.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {

class Entity;

struct PathWaypoint {
    Ref<Entity> point;    // a destroyed waypoint is skipped
    std::string message;  // sent when reached; empty: none
    OpArg arg;
};

class PathFollower : public Component {
  public:
    std::vector<PathWaypoint> waypoints;
    float speed = 1.0f;      // metres per second of game time
    bool faceTravel = true;  // turn the entity's forward (+Z) along its motion
    bool loop = false;       // after the last waypoint head for the first again
    Ref<Entity> receiver;    // hears the waypoint messages; empty: this entity

    void Update() override;
    void boundNames(BoundNames& out) const override;

    // Starts again from the current position towards the first waypoint.
    void Restart();
    bool finished() const { return finished_; }
    int nextWaypoint() const { return next_; }

  private:
    void arrive(std::size_t index);

    int next_ = 0;
    bool finished_ = false;
};

}  // namespace tb

#pragma once
// The fight's on-screen controls as a player finds them on the screen, and fingers that press
// them through the input module: shared by the autoplay and the desktop's keyboard pad.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Entity.h"

namespace tb {
class Engine;
class Entity;
class Scene;
}  // namespace tb

namespace tb::app {

struct OnScreenControls {
    Entity* joystick = nullptr;
    Entity* punch = nullptr;
    Entity* kick = nullptr;
    Entity* block = nullptr;
    Entity* dodge = nullptr;
    Entity* combo = nullptr;
    Entity* pause = nullptr;

    static OnScreenControls find(Scene& scene);
    // The widget's middle in screen pixels; negative when it has no rectangle.
    static Vec2 centerOf(Entity* widget, Vec2 screenPx);
    // The joystick's reach in screen pixels.
    float stickReachPx(Vec2 screenPx) const;
};

// The controls of one scene, looked up once: walking every entity of a fight each frame cost
// more than the fight itself. A new scene (a Restart reloads one) is looked up afresh; each
// control counts only while it is shown.
class ControlsLookup {
  public:
    OnScreenControls current(Scene& scene);

  private:
    void walk(Scene& scene);
    bool lost() const;

    bool walked_ = false;
    std::uint64_t sceneSerial_ = 0;
    Ref<Entity> punch_, kick_, block_, dodge_, pause_;
};

struct Finger {
    int id;
    bool down = false;
    int framesHeld = 0;
    Vec2 pos{0.0f};

    void press(Engine& e, Vec2 at);
    void move(Engine& e, Vec2 to);
    void release(Engine& e);
};

}  // namespace tb::app

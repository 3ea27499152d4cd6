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
    Entity* weapon = nullptr;  // the prop attack, while it is shown
    Entity* hammer = nullptr;  // the hammer attack, while it is shown
    Entity* pause = nullptr;

    static OnScreenControls find(Scene& scene);
    // The widget's middle in screen pixels; negative when it has no rectangle.
    static Vec2 centerOf(Entity* widget, Vec2 screenPx);
    // The joystick's reach in screen pixels.
    float stickReachPx(Vec2 screenPx) const;
    // Where a pad's finger puts the joystick down: its knob's rest place, so the stick moves
    // from where the player sees it waiting; negative when there is no stick to press.
    Vec2 stickPressAt(Vec2 screenPx) const;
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

    // A pad's ways of working a control: a tap goes down on `pressed` and up a few frames
    // later; a hold stays down while `held`; steering holds the joystick pushed by `push`
    // (length up to 1) and lets it go at zero.
    void tap(Engine& e, bool pressed, Entity* control, Vec2 screenPx);
    void hold(Engine& e, bool held, Entity* control, Vec2 screenPx);
    void steer(Engine& e, Vec2 push, const OnScreenControls& c, Vec2 screenPx);
};

}  // namespace tb::app

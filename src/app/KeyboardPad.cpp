#include "KeyboardPad.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tb::app {

namespace {
constexpr int kTapFrames = 3;

void tap(Engine& e, Finger& f, bool pressed, Entity* control, Vec2 screen) {
    if (f.down && ++f.framesHeld >= kTapFrames) f.release(e);
    if (pressed && !f.down) f.press(e, OnScreenControls::centerOf(control, screen));
}

void hold(Engine& e, Finger& f, bool held, Entity* control, Vec2 screen) {
    if (held)
        f.press(e, OnScreenControls::centerOf(control, screen));
    else
        f.release(e);
}
}  // namespace

void KeyboardPad::beforeFrame(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene != sceneSeen_) {
        sceneSeen_ = scene;
        for (Finger* f : {&stick_, &punch_, &kick_, &block_, &dodge_, &combo_, &pause_})
            f->down = false;
    }
    const Input& in = engine.module<Input>();
    const Vec2 screen = in.screenSize();
    const OnScreenControls c = OnScreenControls::find(*scene);

    const Vec2 push(in.GetAxisRaw("Horizontal"), in.GetAxisRaw("Vertical"));
    if (c.joystick && (push.x != 0.0f || push.y != 0.0f)) {
        const Vec2 centre = OnScreenControls::centerOf(c.joystick, screen);
        stick_.press(engine, centre);
        stick_.move(engine, centre + glm::normalize(push) * c.stickReachPx(screen));
    } else {
        stick_.release(engine);
    }
    tap(engine, punch_, in.GetButtonDown("Punch"), c.punch, screen);
    tap(engine, kick_, in.GetButtonDown("Kick"), c.kick, screen);
    hold(engine, block_, in.GetKey(Key::L) && c.block, c.block, screen);
    tap(engine, dodge_, in.GetKeyDown(Key::Space), c.dodge, screen);
    tap(engine, combo_, in.GetKeyDown(Key::C), c.combo, screen);
    tap(engine, pause_, in.GetKeyDown(Key::P), c.pause, screen);
}

}  // namespace tb::app

#include "KeyboardPad.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tb::app {

void KeyboardPad::beforeFrame(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene->serial() != sceneSeen_) {
        sceneSeen_ = scene->serial();
        // Lifted, not forgotten: the input module outlives the scene, and a finger it still
        // holds down could never go down again on the new scene's controls.
        for (Finger* f : {&stick_, &punch_, &kick_, &block_, &dodge_, &combo_, &pause_})
            f->release(engine);
    }
    const Input& in = engine.module<Input>();
    const Vec2 screen = in.screenSize();
    const OnScreenControls c = controls_.current(*scene);

    // Keys push the stick all the way, diagonals too.
    const Vec2 push(in.GetAxisRaw("Horizontal"), in.GetAxisRaw("Vertical"));
    stick_.steer(engine, push == Vec2(0.0f) ? push : glm::normalize(push), c, screen);
    punch_.tap(engine, in.GetButtonDown("Punch"), c.punch, screen);
    kick_.tap(engine, in.GetButtonDown("Kick"), c.kick, screen);
    block_.hold(engine, in.GetKey(Key::L), c.block, screen);
    dodge_.tap(engine, in.GetKeyDown(Key::Space), c.dodge, screen);
    combo_.tap(engine, in.GetKeyDown(Key::C), c.combo, screen);
    pause_.tap(engine, in.GetKeyDown(Key::P), c.pause, screen);
}

}  // namespace tb::app

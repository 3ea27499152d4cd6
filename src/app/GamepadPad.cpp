/*
 * Turns a snapshot of a pad into finger touches on the fight's on-screen controls. Once a frame
 * beforeFrame lifts the fingers if the scene changed or the pad is gone, looks up the shown
 * controls, and steers, taps or holds one finger per control. The buttons of the last frame are
 * kept to tell a new press from a held one.
 */
#include "GamepadPad.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tb::app {

namespace {
// Positions in the browser's "standard" mapping.
constexpr int kStdLeftTrigger = 6;
constexpr int kStdRightTrigger = 7;
// Indexed by the browser's button number. Count marks the two triggers, which PadState keeps as
// axes and not as buttons.
constexpr PadButton kStdButtons[] = {
    PadButton::A,          PadButton::B,           PadButton::X,         PadButton::Y,
    PadButton::LeftBumper, PadButton::RightBumper, PadButton::Count,     PadButton::Count,
    PadButton::Back,       PadButton::Start,       PadButton::LeftThumb, PadButton::RightThumb,
    PadButton::DpadUp,     PadButton::DpadDown,    PadButton::DpadLeft,  PadButton::DpadRight,
    PadButton::Guide,
};
}  // namespace

PadState fromStandardGamepad(const float* axes, int axisCount, const bool* pressed,
                             int buttonCount) {
    PadState p;
    p.connected = true;
    // Just the four stick axes are copied; the trigger axes keep their resting -1 unless the
    // buttons below set them.
    for (int i = 0; i < std::min(axisCount, 4); ++i) p.axes[i] = std::clamp(axes[i], -1.0f, 1.0f);
    const int known = static_cast<int>(std::size(kStdButtons));
    for (int i = 0; i < std::min(buttonCount, known); ++i)
        if (kStdButtons[i] != PadButton::Count) p.set(kStdButtons[i], pressed[i]);
    if (buttonCount > kStdLeftTrigger && pressed[kStdLeftTrigger]) p.set(PadAxis::LeftTrigger, 1);
    if (buttonCount > kStdRightTrigger && pressed[kStdRightTrigger])
        p.set(PadAxis::RightTrigger, 1);
    return p;
}

Vec2 GamepadPad::push(const PadState& pad) {
    const Vec2 dpad(
        static_cast<float>(pad.button(PadButton::DpadRight) - pad.button(PadButton::DpadLeft)),
        static_cast<float>(pad.button(PadButton::DpadUp) - pad.button(PadButton::DpadDown)));
    // Right and up together give (1, 1), scaled to about (0.71, 0.71), so a diagonal is no
    // stronger than a straight push.
    if (dpad != Vec2(0.0f)) return glm::normalize(dpad);
    const Vec2 stick(pad.axis(PadAxis::LeftX), -pad.axis(PadAxis::LeftY));
    const float tilt = glm::length(stick);
    // Also keeps a zero tilt from reaching the division below.
    if (!std::isfinite(tilt) || tilt <= kStickDeadZone) return Vec2(0.0f);
    // A tilt of 0.6 gives 0.4 / 0.8 = 0.5, so the push grows from zero at the dead zone's edge
    // without a jump.
    const float reach = std::min(1.0f, (tilt - kStickDeadZone) / (1.0f - kStickDeadZone));
    return stick / tilt * reach;
}

bool GamepadPad::pressed(const PadState& pad, PadButton b) const {
    return pad.button(b) && !was_[static_cast<int>(b)];
}

void GamepadPad::beforeFrame(Engine& engine, const PadState& pad) {
    Scene* scene = engine.scene();
    if (!scene) return;
    Finger* fingers[] = {&stick_, &punch_, &kick_, &block_, &dodge_, &combo_, &pause_};
    if (scene->serial() != sceneSeen_ || !pad.connected) {
        sceneSeen_ = scene->serial();
        // Lifted, not forgotten: the input module outlives the scene, and a pad pulled out
        // mid-press must not leave a control held.
        for (Finger* f : fingers) f->release(engine);
    }
    if (!pad.connected) {
        // A button held while the pad comes back counts as a new press.
        std::fill(std::begin(was_), std::end(was_), false);
        return;
    }
    const Vec2 screen = engine.module<Input>().screenSize();
    const OnScreenControls c = controls_.current(*scene);
    stick_.steer(engine, push(pad), c, screen);
    punch_.tap(engine, pressed(pad, PadButton::A), c.punch, screen);
    kick_.tap(engine, pressed(pad, PadButton::B), c.kick, screen);
    block_.hold(engine, pad.button(PadButton::X), c.block, screen);
    dodge_.tap(engine, pressed(pad, PadButton::Y), c.dodge, screen);
    combo_.tap(engine, pressed(pad, PadButton::RightBumper), c.combo, screen);
    pause_.tap(engine, pressed(pad, PadButton::Start), c.pause, screen);
    // Copied last, since the taps above compare against the previous frame.
    std::copy(std::begin(pad.buttons), std::end(pad.buttons), std::begin(was_));
}

}  // namespace tb::app

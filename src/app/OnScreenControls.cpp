/*
 * Finds the fight's controls by the actions they are bound to and works them with simulated
 * touches. ControlsLookup walks the scene once, keeps references and asks again each frame which
 * controls are shown; Finger then turns a tap, a hold or a push into touches queued on the input
 * module. A negative position stands for "nowhere to press" throughout, and Finger::press ignores
 * it.
 */
#include "OnScreenControls.h"

#include "fight/core/ComboManager.h"
#include "fight/freefight/LeftAndroidController.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiRect.h"

namespace tb::app {

namespace {
// Counted in calls of Finger::tap after the press, so tap must be called every frame, also when
// nothing is pressed.
constexpr int kTapFrames = 3;

bool boundTo(const UiEventTrigger& t, const char* op) {
    for (const UiBinding& b : t.pointerDown.calls)
        if (b.op == op) return true;
    return false;
}
// The weapon controls come and go with the props in reach: one counts only while shown.
Entity* shownOrNull(Entity* control) {
    return control && control->activeInHierarchy() ? control : nullptr;
}
bool clicks(const UiButton& b, const char* op) {
    for (const UiBinding& c : b.onClick)
        if (c.op == op) return true;
    return false;
}
}  // namespace

// Walks all entities on each call. When two shown controls carry the same action, the later one in
// the scene's order is taken.
OnScreenControls OnScreenControls::find(Scene& scene) {
    OnScreenControls c;
    if (LeftAndroidController* j = LeftAndroidController::LeftController.get())
        c.joystick = &j->entity();
    for (const auto& e : scene.entities()) {
        if (!e->activeInHierarchy()) continue;
        if (const UiEventTrigger* t = e->get<UiEventTrigger>()) {
            if (boundTo(*t, "PunchFunc")) c.punch = e.get();
            if (boundTo(*t, "KickFunc")) c.kick = e.get();
            if (boundTo(*t, "BlockFunc")) c.block = e.get();
            if (boundTo(*t, "DodgeFunc")) c.dodge = e.get();
        }
        if (const UiButton* b = e->get<UiButton>(); b && clicks(*b, "onPause")) c.pause = e.get();
    }
    if (ComboManager* cm = ComboManager::cm_Instance.get()) {
        c.combo = cm->playerComboButton;
        c.weapon = shownOrNull(cm->playerAttackButton);
        c.hammer = shownOrNull(cm->hammerAttackButton);
    }
    return c;
}

void ControlsLookup::walk(Scene& scene) {
    walked_ = true;
    sceneSerial_ = scene.serial();
    punch_ = kick_ = block_ = dodge_ = pause_ = nullptr;
    // Hidden controls are kept too (the fight shows its controls after the start), but a shown
    // one wins over a hidden one bound to the same action.
    auto keep = [](Ref<Entity>& slot, Entity& e) {
        // The first control met fills the slot, and just a shown one can replace a hidden one;
        // between two shown ones the first stays.
        const Entity* held = slot.get();
        if (!held || (!held->activeInHierarchy() && e.activeInHierarchy())) slot = e.ref();
    };
    for (const auto& e : scene.entities()) {
        if (const UiEventTrigger* t = e->get<UiEventTrigger>()) {
            if (boundTo(*t, "PunchFunc")) keep(punch_, *e);
            if (boundTo(*t, "KickFunc")) keep(kick_, *e);
            if (boundTo(*t, "BlockFunc")) keep(block_, *e);
            if (boundTo(*t, "DodgeFunc")) keep(dodge_, *e);
        }
        if (const UiButton* b = e->get<UiButton>(); b && clicks(*b, "onPause")) keep(pause_, *e);
    }
}

bool ControlsLookup::lost() const {
    // A reference that was set but no longer resolves means its control was destroyed. Slots that
    // were never filled do not count, or a scene without a pause button would be walked again
    // every frame.
    for (const Ref<Entity>* r : {&punch_, &kick_, &block_, &dodge_, &pause_})
        if (r->rawUnchecked() && !r->get()) return true;
    return false;
}

OnScreenControls ControlsLookup::current(Scene& scene) {
    // A destroyed control is looked for once more: another may have taken its place.
    if (!walked_ || sceneSerial_ != scene.serial() || lost()) walk(scene);
    // Asked on every call and not during the walk, so a control hidden at first counts from the
    // frame it appears.
    auto shown = [](const Ref<Entity>& r) -> Entity* {
        Entity* e = r.get();
        return e && e->activeInHierarchy() ? e : nullptr;
    };
    OnScreenControls c;
    if (LeftAndroidController* j = LeftAndroidController::LeftController.get())
        c.joystick = &j->entity();
    c.punch = shown(punch_);
    c.kick = shown(kick_);
    c.block = shown(block_);
    c.dodge = shown(dodge_);
    c.pause = shown(pause_);
    if (ComboManager* cm = ComboManager::cm_Instance.get()) {
        c.combo = cm->playerComboButton;
        c.weapon = shownOrNull(cm->playerAttackButton);
        c.hammer = shownOrNull(cm->hammerAttackButton);
    }
    return c;
}

Vec2 OnScreenControls::centerOf(Entity* widget, Vec2 screenPx) {
    if (!widget) return Vec2(-1.0f);
    const UiRect* r = widget->get<UiRect>();
    return r ? r->screenRect(screenPx).center() : Vec2(-1.0f);
}

float OnScreenControls::stickReachPx(Vec2 screenPx) const {
    const LeftAndroidController* stick =
        joystick ? joystick->get<LeftAndroidController>() : nullptr;
    // Without a stick component the reach is 90 pixels on a screen 1080 high, so 60 on one 720
    // high.
    if (!stick) return 90.0f * screenPx.y / 1080.0f;
    // In the units of the stick's canvas: as many pixels as a finger's press makes of them.
    for (const Entity* e = joystick; e; e = e->parent())
        if (const UiCanvas* canvas = e->get<UiCanvas>())
            return stick->MaxStickDistance * canvas->scaleFactor(screenPx);
    return stick->MaxStickDistance;
}

Vec2 OnScreenControls::stickPressAt(Vec2 screenPx) const {
    const LeftAndroidController* stick =
        joystick ? joystick->get<LeftAndroidController>() : nullptr;
    // The knob's own position is preferred; without a knob that has a rectangle, the middle of the
    // joystick serves.
    if (stick && stick->joys && stick->joys->get<UiRect>())
        return stick->joys->get<UiRect>()->screenPosition(screenPx);
    return centerOf(joystick, screenPx);
}

void Finger::press(Engine& e, Vec2 at) {
    // A finger already down stays where it is, which lets hold and steer call this every frame.
    if (down || at.x < 0.0f) return;
    e.module<Input>().touchBegan(id, at);
    down = true;
    framesHeld = 0;
    pos = at;
}

void Finger::move(Engine& e, Vec2 to) {
    // Moves under half a pixel are not sent. As pos keeps the last position sent, slow drift adds
    // up until it is large enough to report.
    if (!down || glm::length(to - pos) < 0.5f) return;
    e.module<Input>().touchMoved(id, to);
    pos = to;
}

void Finger::release(Engine& e) {
    if (!down) return;
    e.module<Input>().touchEnded(id, pos);
    down = false;
}

void Finger::tap(Engine& e, bool pressed, Entity* control, Vec2 screen) {
    // The release comes before the press. A tap made in frame 10 lifts in frame 13; a press in
    // frame 11 or 12 is ignored, while one in frame 13 goes down again at once.
    if (down && ++framesHeld >= kTapFrames) release(e);
    if (pressed && !down) press(e, OnScreenControls::centerOf(control, screen));
}

void Finger::hold(Engine& e, bool held, Entity* control, Vec2 screen) {
    // A control that disappears while the key is held arrives here as null and lifts the finger.
    if (held && control)
        press(e, OnScreenControls::centerOf(control, screen));
    else
        release(e);
}

void Finger::steer(Engine& e, Vec2 push, const OnScreenControls& c, Vec2 screen) {
    if (!c.joystick || (push.x == 0.0f && push.y == 0.0f)) {
        release(e);
        return;
    }
    const Vec2 at = c.stickPressAt(screen);
    // The touch begins at the rest place and is moved afterwards, so the stick sees a drag. In
    // later frames the press does nothing and just the move counts.
    press(e, at);
    move(e, at + push * c.stickReachPx(screen));
}

}  // namespace tb::app

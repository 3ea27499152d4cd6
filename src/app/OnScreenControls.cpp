#include "OnScreenControls.h"

#include "fight/core/ComboManager.h"
#include "fight/freefight/LeftAndroidController.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UiButton.h"
#include "platform/UiEventTrigger.h"
#include "platform/UiRect.h"

namespace tb::app {

namespace {
bool boundTo(const UiEventTrigger& t, const char* op) {
    for (const UiBinding& b : t.pointerDown.calls)
        if (b.op == op) return true;
    return false;
}
bool clicks(const UiButton& b, const char* op) {
    for (const UiBinding& c : b.onClick)
        if (c.op == op) return true;
    return false;
}
}  // namespace

OnScreenControls OnScreenControls::find(Scene& scene) {
    OnScreenControls c;
    if (LeftAndroidController* j = LeftAndroidController::LeftController.get()) c.joystick = &j->entity();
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
    if (ComboManager* cm = ComboManager::cm_Instance.get()) c.combo = cm->playerComboButton;
    return c;
}

Vec2 OnScreenControls::centerOf(Entity* widget, Vec2 screenPx) {
    if (!widget) return Vec2(-1.0f);
    const UiRect* r = widget->get<UiRect>();
    return r ? r->screenRect(screenPx).center() : Vec2(-1.0f);
}

float OnScreenControls::stickReachPx(Vec2 screenPx) const {
    const LeftAndroidController* stick = joystick ? joystick->get<LeftAndroidController>() : nullptr;
    return stick ? stick->MaxStickDistance : 90.0f * screenPx.y / 1080.0f;
}

void Finger::press(Engine& e, Vec2 at) {
    if (down || at.x < 0.0f) return;
    e.module<Input>().touchBegan(id, at);
    down = true;
    framesHeld = 0;
    pos = at;
}

void Finger::move(Engine& e, Vec2 to) {
    if (!down || glm::length(to - pos) < 0.5f) return;
    e.module<Input>().touchMoved(id, to);
    pos = to;
}

void Finger::release(Engine& e) {
    if (!down) return;
    e.module<Input>().touchEnded(id, pos);
    down = false;
}

}  // namespace tb::app

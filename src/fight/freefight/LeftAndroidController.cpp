/*
 * Turns pointer events into FinalDirection, which other code reads through the static
 * LeftController. A press fixes the origin and the pixel scale, drags measure from that origin,
 * and a release returns the discs to rest and zeroes the direction. OnDrag therefore depends on
 * the values stored by the preceding OnPointerDown.
 */
#include "LeftAndroidController.h"

#include <algorithm>
#include <cmath>

#include "fight/core/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiRect.h"

namespace tb {

namespace {
constexpr float kNearFightersDistance = 0.4f;  // at or below: drags are ignored
constexpr float kSameSpotDistance = 0.00001f;

// The discs are widgets: a rectangle places them in screen pixels, as the pointer reports them.
// Without one (plain entities) the entity's position stands for the pixel.
void moveTo(Entity* e, const Vec3& pixel, Vec2 screenPx) {
    if (!e) return;
    if (UiRect* r = e->get<UiRect>())
        r->setScreenPosition(Vec2(pixel.x, pixel.y), screenPx);
    else
        e->transform().setPosition(pixel);
}
Vec3 positionOf(const Entity* e, Vec2 screenPx) {
    if (!e) return Vec3(0.0f);
    if (const UiRect* r = e->get<UiRect>()) {
        const Vec2 p = r->screenPosition(screenPx);
        return Vec3(p.x, p.y, 0.0f);
    }
    return e->transform().position();
}
}  // namespace

Ref<LeftAndroidController> LeftAndroidController::LeftController;

void LeftAndroidController::Awake() {
    LeftController = refAs<LeftAndroidController>();
}

void LeftAndroidController::Start() {
    UiEventTrigger* trigger = entity().get<UiEventTrigger>();
    if (!trigger) {
        setEnabled(false);
        logWarning("joystick '" + entity().name() + "' has no pointer-event trigger; it stays off");
        return;
    }
    // The trigger outlives nothing of ours: it sits on the same entity and dies with it.
    auto self = refAs<LeftAndroidController>();
    // The listener holds a Ref instead of a raw pointer and checks it on each event, so it does
    // nothing once the joystick is gone, disabled or inactive.
    trigger->pointerDown.listeners.push_back([self](const UiPointerEvent& e) {
        if (auto* j = self.get(); j && j->isActiveAndEnabled()) j->OnPointerDown(e);
    });
    trigger->drag.listeners.push_back([self](const UiPointerEvent& e) {
        if (auto* j = self.get(); j && j->isActiveAndEnabled()) j->OnDrag(e);
    });
    // A release always lands, also when the stick was hidden under the finger: a stick left
    // pushed would walk the wrestler on once it is shown again.
    trigger->pointerUp.listeners.push_back([self](const UiPointerEvent& e) {
        if (auto* j = self.get(); j && j->enabled()) j->OnPointerUp(e);
    });
    const Vec2 screen = engine().module<Input>().screenSize();
    moveTo(JoyStickBackground, positionOf(JoyStickB, screen), screen);
    moveTo(JoyStick, positionOf(joys, screen), screen);
    JoyStickSetup();
}

void LeftAndroidController::JoyStickSetup() {
    if (JoyStickBackground)
        JoyStickBackground->transform().localScale = Vec3(1.0f) * JoyStickBackgroundScaleFactor;
    if (JoyStick) JoyStick->transform().localScale = Vec3(1.0f) * JoyStickScaleFactor;
}

void LeftAndroidController::JoyStickEnabler(bool show) {
    if (JoyStickBackground) JoyStickBackground->SetActive(show);
    if (JoyStick) JoyStick->SetActive(show);
}

void LeftAndroidController::OnPointerDown(const UiPointerEvent& e) {
    JoyStickSetup();
    JoyStickEnabler(true);
    // The scale is kept for the whole press, so the reach stays constant during a drag. A scale of
    // zero or less falls back to 1, which would otherwise leave no usable reach.
    pressScale_ = e.canvasScale > 0.0f ? e.canvasScale : 1.0f;
    PointerDownPosition = Vec3(e.position.x, e.position.y, 0.0f);
    moveTo(JoyStick, PointerDownPosition, e.screenSize);
    moveTo(JoyStickBackground, PointerDownPosition, e.screenSize);
    FinalDirection = Vec3(0.0f);
}

void LeftAndroidController::OnDrag(const UiPointerEvent& e) {
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* p = lm ? lm->playerBody() : nullptr;
    Entity* o = lm ? lm->enemyBody() : nullptr;
    // Returning here leaves the knob and FinalDirection at their last values; it does not centre
    // the stick.
    if (!p || !o ||
        !(distance(p->transform().position(), o->transform().position()) > kNearFightersDistance))
        return;
    PointerDragPosition = Vec3(e.position.x, e.position.y, 0.0f);
    const Vec3 offset = PointerDragPosition - PointerDownPosition;
    const float len = glm::length(offset);
    const float reach = reachPx();
    Vec3 knob = PointerDragPosition;
    // With a reach of 50, a drag of (60, 80) is 100 long, so the knob stops at (30, 40) from the
    // press point. A reach of 0 also lands here and pins the knob to that point.
    if (!(len < reach)) {
        const Vec3 unit = len > kSameSpotDistance ? offset / len : Vec3(0.0f);
        knob = PointerDownPosition + unit * reach;
    }
    moveTo(JoyStick, knob, e.screenSize);
    const Vec3 travel = knob - PointerDownPosition;
    // At 2 pixels per dp the default zone is 10 pixels. With a reach of only 12 it is capped at 6,
    // so half the travel still steers.
    const float deadZonePx =
        std::min(DeadZoneDp * engine().module<Input>().pixelsPerDp(), 0.5f * std::abs(reach));
    // Dividing by the reach gives a length from 0 to 1: the drag above yields (0.6, 0.8). The zero
    // test comes first to avoid dividing by zero.
    FinalDirection =
        reach != 0.0f && glm::length(travel) > deadZonePx ? travel / reach : Vec3(0.0f);
}

void LeftAndroidController::OnPointerUp(const UiPointerEvent& e) {
    moveTo(JoyStickBackground, positionOf(JoyStickB, e.screenSize), e.screenSize);
    moveTo(JoyStick, positionOf(joys, e.screenSize), e.screenSize);
    JoyStickEnabler(true);
    // Without this reset the last direction would stay readable and keep the fighter moving after
    // the finger has left.
    FinalDirection = Vec3(0.0f);
}

}  // namespace tb

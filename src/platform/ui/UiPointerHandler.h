#pragma once
// What a widget sees of a pointer, and the interface of widgets that take pointer events.
// Positions are screen pixels, origin at the bottom-left corner.
#include "platform/core/Math.h"

namespace tb {

class Entity;

struct UiPointerEvent {
    int pointerId = 0;  // touch finger id, or -1 for the mouse
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // pixels since this pointer's previous event
    Vec2 pressPosition{0.0f};
    Vec2 screenSize{0.0f};
    float canvasScale = 1.0f;  // pixels per reference unit of the widget's canvas
    // On an up: the press was let go without being completed (the touch was cancelled, the
    // finger slid off, the widget went away under it), so no click follows.
    bool cancelled = false;
};

// Mixed into components. The UI system sends a pointer's down, drags and up to the entity the
// down landed on (the nearest one, from the hit widget upwards, with a handler), and a click
// when the up lands on that same entity again. An entity belongs to one pointer at a time.
class UiPointerHandler {
  public:
    virtual ~UiPointerHandler() = default;
    virtual void onPointerDown(const UiPointerEvent&) {}
    virtual void onDrag(const UiPointerEvent&) {}
    virtual void onPointerUp(const UiPointerEvent&) {}
    virtual void onPointerClick(const UiPointerEvent&) {}
    // Whether leaving the widget lets the press go at once, as a cancelled up: a thumb that
    // slides off a button has let go of it. Otherwise the press follows its pointer anywhere
    // (a slider's handle, a joystick) until the pointer is lifted.
    virtual bool releasesWhenLeft() const { return false; }
};

}  // namespace tb

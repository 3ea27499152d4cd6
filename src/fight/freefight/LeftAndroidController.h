#pragma once
// The touch joystick: a background disc and a knob that appear under the finger, follow the
// drag within a maximum radius and report a direction of length at most 1. Pointer down, drag
// and up come from the pointer-event trigger on its own entity, whose widget is the area a press
// may start the stick in; the finger keeps the stick wherever it drags it afterwards.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

struct UiPointerEvent;

class LeftAndroidController : public Component {
  public:
    // The live joystick: every instance takes it when created, so the last one wins.
    static Ref<LeftAndroidController> LeftController;

    Entity* JoyStickBackground = nullptr;
    Entity* JoyStick = nullptr;
    Entity* JoyStickB = nullptr;  // rest position of the background
    Entity* joys = nullptr;       // rest position of the knob
    // Knob travel from the press point, in the units of the stick's canvas like its discs, so
    // the knob keeps to its disc at every screen size (screen pixels at the canvas's reference
    // resolution, and for a stick outside any canvas).
    float MaxStickDistance = 1.0f;
    float MinStickDistance = 0.0f;  // not read
    float JoyStickBackgroundScaleFactor = 1.0f;
    float JoyStickScaleFactor = 1.0f;
    Vec3 PointerDownPosition{0.0f};
    Vec3 PointerDragPosition{0.0f};
    Vec3 FinalDirection{0.0f};
    // A thumb resting on the stick rolls a little: knob travel up to this far from the press
    // point reads as no direction, so it does not walk the wrestler. Never more than half the
    // reach, so the stick always answers.
    float DeadZoneDp = 5.0f;

    void Awake() override;
    void Start() override;

    void JoyStickSetup();
    void JoyStickEnabler(bool show);
    void OnPointerDown(const UiPointerEvent& e);
    void OnDrag(const UiPointerEvent& e);
    void OnPointerUp(const UiPointerEvent& e);

    // MaxStickDistance in screen pixels for the current press.
    float reachPx() const { return MaxStickDistance * pressScale_; }

  private:
    float pressScale_ = 1.0f;  // screen pixels per canvas unit, from the press
};

}  // namespace tb

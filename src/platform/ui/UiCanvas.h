#pragma once
// The root of a 2-D widget tree, laid out at a reference resolution and scaled to the screen.
// Canvases with a higher sort order draw above, and take pointers before, lower ones.
//
// The scale follows the screen's safe area (the screen less what a notch, a rounded corner or a
// system bar may cover, as the front-end reports it), then two limits hold it: the layout space
// keeps at least `minLayoutSize` units each way, so a narrow screen still has room for what sits
// side by side, and a unit never shows smaller than `minDpPerUnit` dp, so touch targets keep
// their physical size on a small, dense screen. The dp floor wins when both cannot hold.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace tb {

class Input;

class UiCanvas : public Component {
  public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    // 0 scales with the screen's width, 1 with its height, in between a geometric blend.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;
    Vec2 minLayoutSize{0.0f};   // reference units; 0 leaves that side free
    float minDpPerUnit = 0.0f;  // 0 leaves the scale free

    void Awake() override;
    // Screen pixels per reference unit.
    float scaleFactor(Vec2 screenPx) const;
    // The part of the screen widgets that ask for it stay inside, in screen pixels; the whole
    // screen for a canvas outside an engine.
    ScreenRect safeRect(Vec2 screenPx) const;

  private:
    const Input* input_ = nullptr;
};

}  // namespace tb

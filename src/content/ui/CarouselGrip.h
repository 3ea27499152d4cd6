#pragma once
// Lets a card of a carousel carry the strip along when it is dragged, though the card's own
// button took the press.
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiPointerHandler.h"

namespace tb::content::ui {

class CarouselStrip;

class CarouselGrip : public Component, public UiPointerHandler {
  public:
    Ref<CarouselStrip> strip;
    void onDrag(const UiPointerEvent& e) override;
};

}  // namespace tb::content::ui

/*
 * Hands a card's drag to its strip, if that still exists.
 */
#include "content/ui/CarouselGrip.h"

#include "content/ui/CarouselStrip.h"

namespace tb::content::ui {

void CarouselGrip::onDrag(const UiPointerEvent& e) {
    if (CarouselStrip* s = strip.get()) s->onDrag(e);
}

}  // namespace tb::content::ui

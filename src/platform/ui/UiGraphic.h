#pragma once
// Base of drawn widgets. A graphic with raycastTarget takes pointers over its rectangle (and
// keeps them from widgets below), whether or not anything on its entity handles them.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

class UiGraphic : public Component {
  public:
    Vec4 color{1.0f};  // RGBA, 0..1; alpha 0 is invisible but still takes pointers
    bool raycastTarget = true;
};

}  // namespace tb

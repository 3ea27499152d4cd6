#pragma once
// Greys out the button that asks for a rewarded advert while none can be shown (the service
// did not start without the internet, or one is showing), so a press never does nothing.
#include "platform/scene/Component.h"

namespace tb::content::ui {

class AdvertReadyLook : public Component {
  public:
    void Update() override;
};

}  // namespace tb::content::ui

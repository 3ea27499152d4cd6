#pragma once
// Start-up scene: starts the advert service when the internet can be reached.
#include "platform/scene/Component.h"

namespace tb {

class AdsStarter : public Component {
  public:
    void Start() override;
};

}  // namespace tb

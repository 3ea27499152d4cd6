#pragma once
// The device's back key: back to the start-up scene, from any scene that holds this.
#include "platform/scene/Component.h"

namespace tb {

class ExitOut : public Component {
  public:
    void Update() override;
};

}  // namespace tb

#pragma once
// The inside zone of the arena: marks which fighters stand in it. With both inside, the combo
// control is unusable.
#include "platform/scene/Component.h"

namespace tb {

class InsideManager : public Component {
  public:
    void OnTriggerEnter(Entity& other) override;
    void OnTriggerExit(Entity& other) override;
};

}  // namespace tb

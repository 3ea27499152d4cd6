#pragma once
// Removes its entity a while after it starts: the combo impact copies are made at every ground
// hit and nothing else cleans them up.
#include "platform/scene/Component.h"

namespace tb::content {

class TimedRemoval : public Component {
  public:
    float lifeSec = 2.0f;  // game time

    void Start() override;
    void Remove();

    TB_OPS(Component, TimedRemoval, t.add("Remove", &Self::Remove);)
};

}  // namespace tb::content

#pragma once
// The player's side's name on a tag-team versus screen: his own and, once the screen has
// drawn it, his partner's.
#include <string>

#include "platform/scene/Component.h"

namespace tb::content {

class PartnerName : public Component {
  public:
    std::string first;  // the player's wrestler

    void Update() override;

  private:
    int shown_ = -1;
};

}  // namespace tb::content

#pragma once
// The entrances' fade overlay: while it is shown it darkens to black, holds, and clears again
// over the three seconds an entrance keeps it up.
#include "platform/scene/Component.h"

namespace tb {
class UiImage;
}

namespace tb::content {

class FadeDip : public Component {
  public:
    static constexpr float kInSec = 0.6f;
    static constexpr float kHoldUntilSec = 2.2f;
    static constexpr float kOutUntilSec = 3.0f;

    UiImage* image = nullptr;

    void OnEnable() override;
    void Update() override;
    float alpha() const;

  private:
    float t_ = 0.0f;
};

}  // namespace tb::content

#pragma once
// The big name banners belong to the walk-in: once the bell rings they fade out in half a
// second, so they never hang over the fighters for the rest of the match.
#include "platform/scene/Component.h"

namespace tb {
class UiText;
class FKManage;
}  // namespace tb

namespace tb::content {

class NameBanners : public Component {
  public:
    static constexpr float kFadeSec = 0.5f;

    UiText* player = nullptr;
    UiText* enemy = nullptr;
    const FKManage* fight = nullptr;

    void LateUpdate() override;

    bool gone() const { return gone_; }

  private:
    float fadedSec_ = 0.0f;
    float startAlpha_[2] = {1.0f, 1.0f};
    bool fading_ = false;
    bool gone_ = false;
};

}  // namespace tb::content

#pragma once
// Keeps what the art drew in step with a shared material: whenever the material's look (its
// texture index) differs from the one shown, `dress` re-colours the pieces. The arena's looks
// are picked when the scene starts, after the art was built, so the art cannot take them at
// build time; checking once a frame, after the updates, catches the pick before the first
// picture and any later change too.
#include <functional>

#include "fight/combat/SharedMaterial.h"
#include "platform/scene/Component.h"

namespace tb::content {

class LookFollower : public Component {
  public:
    const SharedMaterial* material = nullptr;
    // Shows look `look`; the art reports a look it does not have and leaves the pieces be.
    std::function<void(int look)> dress;

    // The look last handed to `dress`, or -1 before the first.
    int shownLook() const { return shown_; }

    void LateUpdate() override;

  private:
    int shown_ = -1;
};

}  // namespace tb::content

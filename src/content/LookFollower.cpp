#include "LookFollower.h"

namespace tb::content {

void LookFollower::LateUpdate() {
    if (!material || !dress || material->mainTexture == shown_) return;
    // A refused look is remembered too, so its report comes once, not every frame.
    shown_ = material->mainTexture;
    dress(shown_);
}

}  // namespace tb::content

/*
 * Once the fight's round has started, fades both banners from their current alpha to zero, then
 * deactivates them and does nothing more.
 */
#include "NameBanners.h"

#include <algorithm>

#include "fight/freefight/FKManage.h"
#include "platform/core/Time.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiText.h"

namespace tb::content {

void NameBanners::LateUpdate() {
    if (gone_ || !fight || !fight->RoundStarted) return;
    UiText* banners[2] = {player, enemy};
    // Captured once, so each frame scales the original alpha instead of compounding: 0.25 s in,
    // 0.8 shows as 0.4.
    if (!fading_) {
        fading_ = true;
        for (int i = 0; i < 2; ++i) startAlpha_[i] = banners[i] ? banners[i]->color.w : 0.0f;
    }
    fadedSec_ += time().deltaTime;
    const float left = std::clamp(1.0f - fadedSec_ / kFadeSec, 0.0f, 1.0f);
    for (int i = 0; i < 2; ++i)
        if (banners[i]) banners[i]->color.w = startAlpha_[i] * left;
    if (left > 0.0f) return;
    gone_ = true;
    for (UiText* b : banners)
        if (b) b->entity().SetActive(false);
}

}  // namespace tb::content

#pragma once
// The HUD's side of a knock-out: a "K.O." banner that punches in over the ring and clears
// before the pin count, and the on-screen controls fading away, deaf from the first moment
// (a fight that is over takes no more punches).
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class UiGraphic;
class UiImage;
class UiText;

class KnockOutHud : public Component {
  public:
    UiText* banner = nullptr;      // hidden until the knock-out
    UiImage* band = nullptr;       // the strip behind the banner, on its entity or below it
    Entity* controls = nullptr;    // root of the on-screen controls
    Entity* bannerRoot = nullptr;  // shown and hidden with the banner
    float bannerInSec = 0.35f;     // game time, from oversized and clear to its size
    float bannerHoldSec = 2.4f;    // then it clears for the round-end close view and the count
    float bannerOutSec = 0.4f;
    float controlsFadeSec = 0.5f;
    float bannerStartScale = 2.4f;  // times the banner's own font size at the first frame

    void Start() override;
    // Once per match; later calls change nothing.
    void Play();
    bool played() const { return played_; }

    TB_OPS(Component, KnockOutHud, t.add("Play", &Self::Play);)

  private:
    Co BannerIn();
    Co FadeControls();
    bool played_ = false;
    int bannerFontPx_ = 0;
    Vec4 bannerColour_{1.0f};
    Vec4 bandColour_{1.0f};
    std::vector<std::pair<UiGraphic*, float>> controlAlpha_;  // each graphic's own alpha
};

}  // namespace tb

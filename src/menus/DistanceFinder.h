#pragma once
// On each item of the level strip: the item grows to full size as it nears the strip's middle
// and shrinks as it moves away, in four bands of the distance, each easing in over its own
// second; and when the player lets go of the strip while this item is the one at the middle,
// the strip glides in about a second until the item rests there. A new press stops the glide
// where it is. The item's tag ("1" to "10") is its place on the strip and picks the scroll
// value it rests at.
//
// Distances are the canvas's reference units, not pixels, so the bands mean the same on every
// screen: the band width W is a sixth of the strip's view (`viewRef`, the span standing for
// the screen the strip fills), which with three places in view is half a place's spacing, so
// only the item nearest the middle is ever in the first band.
#include <array>
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"

namespace tb {

class UiScrollbar;

class DistanceFinder : public Component {
  public:
    static constexpr int kPlaces = 10;
    // The scale each band eases towards, nearest band first.
    static constexpr std::array<float, 4> kBandScale{1.0f, 0.9f, 0.76f, 0.7f};

    Entity* secreenMid = nullptr;
    UiScrollbar* sb = nullptr;
    float screenWidth = 0.0f;  // W, reference units; worked out when the item starts
    float temp = 0.0f;         // seconds so far in each band; 0 while outside it
    float temp1 = 0.0f;
    float temp2 = 0.0f;
    float temp3 = 0.0f;
    // The width, in reference units, that W is a sixth of; 0 takes the whole screen's width.
    float viewRef = 0.0f;

    // The scroll value a tag rests at; nothing for a tag that is not a place on the strip.
    static std::optional<float> snapValue(std::string_view tag);
    // Which band (0 to 3) a distance lies in for a band width w; nothing exactly on an edge.
    static std::optional<int> bandOf(float distance, float w);
    // Distance from the middle marker, in reference units.
    float distanceToMiddle() const;

    void Start() override;
    void Update() override;
};

}  // namespace tb

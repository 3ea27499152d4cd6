#pragma once
// On each wrestler button of the character strip: when the player lets go of the strip while
// this button is near the strip's middle, the strip glides in about a second until the button
// rests there; a new press stops the glide where it is. The button's tag ("1" to "11") is its
// place on the strip and picks the scroll value it rests at.
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"

namespace tb {

class UiScrollbar;

class DistanceFinderCharacterSelection : public Component {
  public:
    static constexpr float kNearDistance = 3.0f;
    static constexpr float kValuePerPlace = 0.0108f;
    static constexpr int kPlaces = 11;

    Entity* secreenMid = nullptr;
    UiScrollbar* sb = nullptr;
    float screenWidth = 0.0f;
    float temp = 0.0f;
    // Canvas reference units to one unit of the near distance (content: the strip's spacing).
    float refPerUnit = 1.0f;

    // The scroll value a tag rests at; nothing for a tag that is not a place on the strip.
    static std::optional<float> snapValue(std::string_view tag);
    // Distance from the middle marker, in the near distance's units.
    float distanceToMiddle() const;

    void Start() override;
    void Update() override;
};

}  // namespace tb

/*
 * Checks each frame whether the button is within the near distance and, if so, starts the snap to
 * its place; the press test comes last so that it also stops one started in that frame.
 */
#include "DistanceFinderCharacterSelection.h"

#include <algorithm>
#include <charconv>

#include "DistanceFinderSnap.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tb {

std::optional<float> DistanceFinderCharacterSelection::snapValue(std::string_view tag) {
    int place = 0;
    const auto [end, err] = std::from_chars(tag.data(), tag.data() + tag.size(), place);
    // Tag "5" gives 4 × 0.0108 = 0.0432, while "5a", "12" and an empty tag give nothing.
    if (err != std::errc() || end != tag.data() + tag.size() || place < 1 || place > kPlaces)
        return std::nullopt;
    return static_cast<float>(place - 1) * kValuePerPlace;
}

float DistanceFinderCharacterSelection::distanceToMiddle() const {
    if (!secreenMid) return kNearDistance * 1e6f;
    const float ref =
        carousel::refDistance(entity(), *secreenMid, engine().module<Input>().screenSize());
    // With refPerUnit at 100, 250 reference units read as 2.5, which counts as near.
    return ref / std::max(refPerUnit, 1e-6f);
}

void DistanceFinderCharacterSelection::Start() {
    screenWidth = engine().module<Input>().screenSize().x / 6.0f;
}

void DistanceFinderCharacterSelection::Update() {
    if (distanceToMiddle() < kNearDistance)
        StartCoroutine(carousel::snapSequence(*this, sb, snapValue(entity().tag())));
    if (carousel::pressBegan(engine().module<Input>())) StopAllCoroutines();
}

}  // namespace tb

/*
 * Finds each frame which distance band the item is in, runs that band's timer while zeroing the
 * others, and eases the scale towards the band's size. Start must run first, since bandOf depends
 * on the width it sets. The nearest band also starts the snap to the item's rest value, and a new
 * press cancels it.
 */
#include "DistanceFinder.h"

#include <algorithm>

#include "DistanceFinderSnap.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiCanvas.h"

namespace tb {

namespace {
// The places' resting values: the second rests a little past a ninth of the way.
constexpr std::array<std::string_view, DistanceFinder::kPlaces> kTags{"1", "2", "3", "4", "5",
                                                                      "6", "7", "8", "9", "10"};
constexpr std::array<float, DistanceFinder::kPlaces> kRestValues{0.0f,  0.115f, 0.23f, 0.34f, 0.45f,
                                                                 0.56f, 0.67f,  0.78f, 0.89f, 1.0f};

const UiCanvas* canvasOf(const Entity& e) {
    for (const Entity* p = &e; p; p = p->parent())
        if (const UiCanvas* c = p->get<UiCanvas>()) return c;
    return nullptr;
}
}  // namespace

std::optional<float> DistanceFinder::snapValue(std::string_view tag) {
    for (std::size_t i = 0; i < kTags.size(); ++i)
        if (kTags[i] == tag) return kRestValues[i];
    return std::nullopt;
}

// Edges belong to no band: with w at 100, a distance of 150 gives band 1 but exactly 100 gives
// nothing, and Update then zeroes all four timers.
std::optional<int> DistanceFinder::bandOf(float d, float w) {
    if (d < w) return 0;
    if (w < d && d < 2.0f * w) return 1;
    if (2.0f * w < d && d < 3.0f * w) return 2;
    if (d > 3.0f * w) return 3;
    return std::nullopt;
}

float DistanceFinder::distanceToMiddle() const {
    // With no marker every item is far away.
    if (!secreenMid) return 1e9f;
    return carousel::refDistance(entity(), *secreenMid, engine().module<Input>().screenSize());
}

void DistanceFinder::Start() {
    float view = viewRef;
    if (view <= 0.0f) {
        const Vec2 screen = engine().module<Input>().screenSize();
        const UiCanvas* c = canvasOf(entity());
        // A 1200-pixel screen at canvas scale 2 is 600 reference units, so W becomes 100. The
        // lower bound keeps a zero scale from dividing.
        view = screen.x / std::max(c ? c->scaleFactor(screen) : 1.0f, 1e-6f);
    }
    screenWidth = view / 6.0f;
}

void DistanceFinder::Update() {
    const float d = distanceToMiddle();
    const std::optional<int> band = bandOf(d, screenWidth);
    const std::array<float*, 4> timers{&temp, &temp1, &temp2, &temp3};
    for (int b = 0; b < 4; ++b) {
        float& timer = *timers[static_cast<std::size_t>(b)];
        if (band != b) {
            timer = 0.0f;
            continue;
        }
        timer += time().deltaTime;
        const float t = std::clamp(timer, 0.0f, 1.0f);
        const float target = kBandScale[static_cast<std::size_t>(b)];
        Vec3& scale = entity().transform().localScale;
        // The fraction t rises with the time spent in the band, so the change starts gently and
        // lands on the target by one second.
        scale += (Vec3(target) - scale) * t;
        if (b == 0) StartCoroutine(carousel::snapSequence(*this, sb, snapValue(entity().tag())));
    }
    // Tested after the start above, so a press also stops a snap begun in this same frame.
    if (carousel::pressBegan(engine().module<Input>())) StopAllCoroutines();
}

}  // namespace tb

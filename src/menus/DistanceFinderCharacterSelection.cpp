#include "DistanceFinderCharacterSelection.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollbar.h"

namespace tb {

namespace {
const UiCanvas* canvasOf(const Entity& e) {
    for (const Entity* p = &e; p; p = p->parent())
        if (const UiCanvas* c = p->get<UiCanvas>()) return c;
    return nullptr;
}

bool touchBegan(const Input& in) {
    return in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Began;
}

bool touchEnded(const Input& in) {
    return in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Ended;
}
}  // namespace

std::optional<float> DistanceFinderCharacterSelection::snapValue(std::string_view tag) {
    int place = 0;
    const auto [end, err] = std::from_chars(tag.data(), tag.data() + tag.size(), place);
    if (err != std::errc() || end != tag.data() + tag.size() || place < 1 || place > kPlaces)
        return std::nullopt;
    return static_cast<float>(place - 1) * kValuePerPlace;
}

float DistanceFinderCharacterSelection::distanceToMiddle() const {
    if (!secreenMid) return kNearDistance * 1e6f;
    const Vec2 screen = engine().module<Input>().screenSize();
    const Vec2 a = UiRect::layoutOf(entity(), screen).screen().center();
    const Vec2 b = UiRect::layoutOf(*secreenMid, screen).screen().center();
    const UiCanvas* c = canvasOf(entity());
    const float pxPerRef = c ? c->scaleFactor(screen) : 1.0f;
    const float units = pxPerRef * std::max(refPerUnit, 1e-6f);
    return glm::length(a - b) / units;
}

void DistanceFinderCharacterSelection::Start() {
    screenWidth = engine().module<Input>().screenSize().x / 6.0f;
}

void DistanceFinderCharacterSelection::Update() {
    if (distanceToMiddle() < kNearDistance) StartCoroutine(snap());
    const Input& in = engine().module<Input>();
    if (touchBegan(in) || in.GetMouseButtonDown(0)) StopAllCoroutines();
}

// Runs in every frame the button is near the middle and ends at once unless the player let go
// in that very frame: so the strip comes to rest on the button nearest the middle at release.
Co DistanceFinderCharacterSelection::snap() {
    const std::optional<float> to = snapValue(entity().tag());
    const Input& in = engine().module<Input>();
    if (touchEnded(in) && to) {
        float elapsed = 0.0f;
        co_await NextFrame{};
        while (glideStep(*to, elapsed)) co_await NextFrame{};
    }
    if (in.GetMouseButtonUp(0) && to) {
        float elapsed = 0.0f;
        co_await NextFrame{};
        while (glideStep(*to, elapsed)) co_await NextFrame{};
    }
}

// One frame of the glide, in ever larger steps towards `to`; false once a second has passed.
bool DistanceFinderCharacterSelection::glideStep(float to, float& elapsed) {
    if (sb) {
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        sb->setValue(sb->value() + (to - sb->value()) * t);
    }
    elapsed += time().deltaTime;
    return elapsed < 1.0f;
}

}  // namespace tb

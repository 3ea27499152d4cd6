#pragma once
// What the level strip's and the character strip's carousel items share: the press that stops
// a glide, the distance to the strip's middle marker in the canvas's own units, and the snap
// sequence that glides the strip's scroll bar to an item's resting value after a release.
#include <optional>

#include "platform/core/Co.h"
#include "platform/core/Math.h"

namespace tb {

class Component;
class Entity;
class Input;
class UiScrollbar;

namespace carousel {

// A finger or the primary button came down in this frame: every glide of the strip stops.
bool pressBegan(const Input& in);

// Between the centres of two widgets of one canvas, in the canvas's reference units, so the
// same layout measures the same on every screen size.
float refDistance(const Entity& a, const Entity& b, Vec2 screenPx);

// Started in every frame the item is near the strip's middle. Ends at once unless the finger
// (first) or the primary button (then) was let go in this very frame; after a release it
// glides `sb` to `to` in ever larger steps for about a second. Without a resting value the
// item never glides the strip.
Co snapSequence(const Component& owner, UiScrollbar* sb, std::optional<float> to);

}  // namespace carousel
}  // namespace tb

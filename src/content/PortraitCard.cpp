/*
 * Keeps a portrait image's tint in step with its sprite name: LateUpdate parses the name into a
 * wrestler index when it changes and sets the colour from the result, so frames with an unchanged
 * name cost one string comparison.
 */
#include "PortraitCard.h"

#include <charconv>

#include "WrestlerLooks.h"
#include "platform/ui/UiImage.h"

namespace tb::content {

namespace {
int numberAfter(const std::string& s, std::size_t prefix) {
    int n = 0;
    const char* first = s.data() + prefix;
    const char* last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || first == last) return -1;
    return n;
}
}  // namespace

int PortraitCard::wrestlerOf(const std::string& sprite) {
    int n = -1;
    if (sprite.rfind("Portrait", 0) == 0)
        n = numberAfter(sprite, 8);
    else if (sprite.rfind("E", 0) == 0)
        n = numberAfter(sprite, 1);
    // Names count from 1 and indices from 0: "E3" gives 2, and "E0" or a failed parse gives -1.
    return n >= 1 && n <= kLookCount ? n - 1 : -1;
}

void PortraitCard::LateUpdate() {
    if (!portrait || (shownOnce_ && portrait->sprite == shownSprite_)) return;
    shownOnce_ = true;
    shownSprite_ = portrait->sprite;
    shown_ = wrestlerOf(shownSprite_);
    portrait->color = shown_ >= 0            ? Vec4(1.0f)
                      : shownSprite_.empty() ? Vec4(0.0f)
                                             : Vec4(0.3f, 0.3f, 0.33f, 1.0f);
}

}  // namespace tb::content

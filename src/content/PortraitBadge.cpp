/*
 * Turns a sprite name into a wrestler index and colours a set of flat image parts after that
 * wrestler's look. LateUpdate compares the portrait's sprite with the name it last painted, and on
 * a change passes the index from wrestlerOf to paint. An unknown index hides the parts through
 * their alpha and leaves the card either clear or grey.
 */
#include "PortraitBadge.h"

#include <charconv>

#include "WrestlerLooks.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"

namespace tb::content {

namespace {
// The digits must run to the end of the string: "Portrait07" with prefix 8 gives 7, while "E"
// alone or "E1x" gives -1. A minus sign parses too, and wrestlerOf's range check turns it away.
int numberAfter(const std::string& s, std::size_t prefix) {
    int n = 0;
    const char* first = s.data() + prefix;
    const char* last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || first == last) return -1;
    return n;
}

void show(UiImage* img, bool on, Vec4 colour = Vec4(1.0f)) {
    if (!img) return;
    img->color = on ? colour : Vec4(colour.x, colour.y, colour.z, 0.0f);
}

Vec4 darker(Vec4 c, float f) {
    return {c.x * f, c.y * f, c.z * f, 1.0f};
}
}  // namespace

int PortraitBadge::wrestlerOf(const std::string& sprite) {
    int n = -1;
    if (sprite.rfind("Portrait", 0) == 0)
        n = numberAfter(sprite, 8);
    else if (sprite.rfind("E", 0) == 0)
        n = numberAfter(sprite, 1);
    return n >= 1 && n <= kLookCount ? n - 1 : -1;
}

void PortraitBadge::LateUpdate() {
    // shownOnce_ lets the first pass paint even when the sprite is empty, which would otherwise
    // match the empty painted_ and be skipped.
    if (!portrait || (shownOnce_ && portrait->sprite == painted_)) return;
    shownOnce_ = true;
    painted_ = portrait->sprite;
    paint(wrestlerOf(painted_));
}

void PortraitBadge::paint(int index) {
    shown_ = index;
    const bool known = index >= 0;
    // With no wrestler known, look 0 just gives the reference something valid to bind to; its
    // colours reach the parts at zero alpha and the card ignores them.
    const WrestlerLook& l = wrestlerLook(known ? index : 0);
    const Vec4 grey(0.3f, 0.3f, 0.33f, 1.0f);
    // No name: no card (a partner in a one-on-one match); a name of no wrestler: a plain grey
    // card rather than someone else's face.
    portrait->color = known ? darker(l.trunks, 0.8f) : painted_.empty() ? Vec4(0.0f) : grey;
    const bool masked = l.head == HeadStyle::FullMask || l.head == HeadStyle::HalfMask;
    show(parts.shoulders, known, l.skin);
    show(parts.face, known, l.head == HeadStyle::FullMask ? l.hairOrMask : l.skin);
    const bool hairShown = l.head != HeadStyle::Bald;
    show(parts.hair, known && hairShown, l.hairOrMask);
    if (parts.hair)
        if (UiRect* r = parts.hair->entity().get<UiRect>()) {
            // Reference units inside the 130-unit card: a band over the brow, a narrow crest,
            // or the upper face for a half mask.
            const bool half = l.head == HeadStyle::HalfMask;
            r->sizeDelta = Vec2(l.head == HeadStyle::Mohawk ? 16.0f
                                : half                      ? 60.0f
                                                            : 64.0f,
                                half ? 36.0f : 18.0f);
            r->anchoredPosition.y = half ? 88.0f : 102.0f;
        }
    const Vec4 eyes = masked ? l.mask2 : Vec4(0.1f, 0.08f, 0.08f, 1.0f);
    show(parts.eyeLeft, known, eyes);
    show(parts.eyeRight, known, eyes);
    show(parts.beard, known && l.beard,
         l.head == HeadStyle::Crop || l.head == HeadStyle::LongHair || l.head == HeadStyle::Mohawk
             ? l.hairOrMask
             : Vec4(0.15f, 0.1f, 0.07f, 1.0f));
}

}  // namespace tb::content

/*
 * Builds a button as a small tree of widgets: a tinted plate, two edge strips, an optional icon
 * and caption, and a lock badge. Sizes inside it are fractions of the button's height, so one spec
 * scales as a whole. The press is wired on the UiButton, while ButtonLook gets pointers to the
 * plate and badge and repaints them from then on. backAndForward builds a screen's two footer
 * buttons through the same function.
 */
#include "content/ui/Button.h"

#include <algorithm>
#include <cassert>

#include "content/ui/ButtonLook.h"
#include "content/ui/Label.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace tb::content::ui {

namespace {
constexpr float kBevelRef = 10.0f;
constexpr float kBadgeRef = 56.0f;
}  // namespace

UiButton& button(EntityBuilder parent, const ButtonSpec& s) {
    // Only a button with equal anchors has its real size in `size`. With stretched anchors the
    // size depends on the parent, so the minimum can't be checked here.
    assert(s.at.anchorMin == s.at.anchorMax ? std::min(s.at.size.x, s.at.size.y) >= kMinTouchRef
                                            : true);
    auto e = rectOn(parent, s.name, s.at);
    // The tint is only the starting colour, since ButtonLook rewrites it every frame through this
    // reference.
    UiImage& face = e.add<UiImage>([&](UiImage& i) { i.color = s.tint; });
    // Light from above: a pale top edge and a dark bottom one make the plate stand out.
    rectOn(e, "Bevel", Spot::band(1.0f, -kBevelRef * 0.5f, kBevelRef))
        .with<UiImage>([](UiImage& i) {
            i.color = Vec4(1.0f, 1.0f, 1.0f, 0.22f);
            i.raycastTarget = false;
        });
    rectOn(e, "Keel", Spot::band(0.0f, kBevelRef * 0.5f, kBevelRef)).with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.0f, 0.35f);
        i.raycastTarget = false;
    });
    const Vec2 size = s.at.size;
    // A stretched button can have a zero or negative size.y, which would collapse the icon, so the
    // minimum touch height stands in.
    const float h = size.y > 0.0f ? size.y : kMinTouchRef;
    const LabelStyle words{s.fontPx, kInk, UiText::Alignment::MiddleCenter, s.captionShadow};
    std::optional<EntityBuilder> pic;
    if (s.icon) {
        switch (s.iconPlace) {
            case IconPlace::Only:
                pic = icon(e, *s.icon, Spot::centre(Vec2(0.0f), Vec2(h * 0.56f)), s.iconColour);
                break;
            case IconPlace::Above: {
                // For h = 140 the icon is 64.4 high and ends 78.4 below the top, while the caption
                // band covers 7 to 49 above the bottom, which leaves 12.6 between them.
                const float side = h * 0.46f;
                pic = icon(e, *s.icon,
                           Spot::at({0.5f, 1.0f}, {0.0f, -h * 0.1f - side * 0.5f}, Vec2(side)),
                           s.iconColour);
                if (!s.text.empty())
                    label(e, "Caption", Spot::band(0.0f, h * 0.2f, h * 0.3f), s.text, words);
                break;
            }
            case IconPlace::Left: {
                const float side = h * 0.5f;
                pic = icon(e, *s.icon,
                           Spot::at({0.0f, 0.5f}, {h * 0.2f + side * 0.5f, 0.0f}, Vec2(side)),
                           s.iconColour);
                Spot rest = Spot::fill();
                // Shifting by half of what the width loses keeps the right edge in place. For h =
                // 140 the icon ends at 98, the width shrinks by 98 and the centre moves by 49, so
                // the caption starts at 98.
                rest.pos = Vec2(side * 0.5f + h * 0.1f, 0.0f);
                rest.size = Vec2(-side - h * 0.2f, 0.0f);
                if (!s.text.empty()) label(e, "Caption", rest, s.text, words);
                break;
            }
        }
    } else if (!s.text.empty()) {
        label(e, "Caption", Spot::fill(), s.text, words);
    }
    if (pic && s.iconStruck) strikeThrough(*pic);
    // The lock badge sits on the top-right corner.
    auto badge =
        rectOn(e, "LockBadge", Spot::at({1.0f, 1.0f}, Vec2(-kBadgeRef * 0.4f), Vec2(kBadgeRef)));
    badge.with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.08f, 0.08f, 0.1f, 0.95f);
        i.raycastTarget = false;
    });
    icon(badge, Icon::Lock, Spot::fill(Vec2(16.0f)), kGold);
    // The badge is built even for an unlocked button, so ButtonLook can show it later by switching
    // it on.
    badge.active(s.locked);

    UiButton& b = e.add<UiButton>([&](UiButton& bt) {
        bt.interactable = s.interactable;
        if (s.target) bt.onClick.push_back(UiBinding::to(*s.target, s.op, s.arg));
        // The listener holds a Ref and looks it up at each press, so a click source that has gone
        // is skipped.
        if (AudioSource* click = s.clickSound)
            bt.onClickListeners.push_back([ref = click->refAs<AudioSource>()] {
                if (AudioSource* src = ref.get()) src->PlayOneShot(src->clip);
            });
    });
    // Tint and lock state are copied here, so later changes must be made on the ButtonLook, not on
    // the spec.
    e.with<ButtonLook>([&](ButtonLook& l) {
        l.face = &face;
        l.tint = s.tint;
        l.lockBadge = &badge.entity();
        l.locked = s.locked;
    });
    return b;
}

// `forward` is taken by value, so filling it in leaves the caller's spec untouched.
void backAndForward(EntityBuilder parent, Entity& target, AudioSource* click, ButtonSpec forward) {
    constexpr Vec2 kFooterButton{360.0f, 140.0f};
    button(parent, {.name = "BackButton",
                    .at = Spot::bottomLeft({kEdgeRef, kEdgeRef}, kFooterButton),
                    .target = &target,
                    .op = "Back",
                    .text = "BACK",
                    .icon = Icon::ArrowLeft,
                    .clickSound = click});
    forward.at = Spot::bottomRight({kEdgeRef, kEdgeRef}, kFooterButton);
    forward.target = &target;
    forward.tint = kGo;
    forward.clickSound = click;
    button(parent, forward);
}

}  // namespace tb::content::ui

/*
 * Builds a progress bar from nested UI images: a gold frame, a dark trough inside it, and in the
 * trough the fill, a faint sheen and an optional caption. The caller gets the fill back and moves
 * the bar by changing its fill amount. The images are no raycast targets, so the bar doesn't catch
 * presses.
 */
#include "content/ui/Bar.h"

#include "content/ui/Label.h"
#include "platform/ui/UiImage.h"

namespace tb::content::ui {

namespace {
constexpr float kFrameRef = 6.0f;
}

UiImage& bar(EntityBuilder parent, std::string name, const Spot& at, Vec4 fillColour,
             std::string caption) {
    auto frame = rectOn(parent, std::move(name), at);
    frame.with<UiImage>([](UiImage& i) {
        i.color = kGoldDeep;
        i.raycastTarget = false;
    });
    auto trough = rectOn(frame, "Trough", Spot::fill(Vec2(2.0f * kFrameRef)));
    trough.with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.03f, 0.03f, 0.06f, 1.0f);
        i.raycastTarget = false;
    });
    // Starts empty and grows from the side given by origin 0; the caller sets the amount from here
    // on.
    UiImage& fill = rectOn(trough, "Fill", Spot::fill()).add<UiImage>([&](UiImage& i) {
        i.color = fillColour;
        i.fillMethod = UiImage::FillMethod::Horizontal;
        i.fillOrigin = 0;
        i.raycastTarget = false;
        i.setFillAmount(0.0f);
    });
    // A sheen along the fill's top third, so it reads as a lit tube.
    rectOn(trough, "Sheen", {Vec2(0.0f, 0.62f), Vec2(1.0f, 0.9f), Vec2(0.0f), Vec2(0.0f)})
        .with<UiImage>([](UiImage& i) {
            i.color = Vec4(1.0f, 1.0f, 1.0f, 0.12f);
            i.raycastTarget = false;
        });
    // An empty caption makes no label at all.
    if (!caption.empty())
        label(trough, "Caption", Spot::fill(), std::move(caption),
              {kSmallFont, kInk, UiText::Alignment::MiddleCenter, true});
    return fill;
}

}  // namespace tb::content::ui

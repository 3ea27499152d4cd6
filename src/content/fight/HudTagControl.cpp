#include "content/fight/HudTagControl.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "content/fight/HudStrikeControls.h"
#include "content/ui/Label.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kTagTint{0.08f, 0.45f, 0.22f, 1.0f};
constexpr float kTagControlRef = kComboControlRef;
// The pause control's centre hangs 200 below the top (HudTopRow.cpp).
constexpr float kPauseCentreBelowTopRef = 200.0f;
constexpr float kBelowTopRef = kPauseCentreBelowTopRef + 0.5f * kPauseControlRef + kControlGapRef;
constexpr float kFaceRef = 100.0f;
constexpr float kFaceUpRef = 25.0f;
constexpr float kCaptionDownRef = 55.0f;
}  // namespace

void TagHint::Update() {
    const bool on = portrait && portrait->enabled() && portrait->raycastTarget;
    if (control && control->activeSelf() != on) control->SetActive(on);
    if (on && face && portrait) face->sprite = portrait->sprite;
}

void buildTagControl(EntityBuilder controls, Entity& comboManager, FightHud& hud) {
    // Under the pause control at the top middle, clear of both thumbs' controls and of the
    // fighters' bars, with the partner's face on it: the portrait top left is far smaller than
    // a thumb needs.
    auto control =
        ui::rectOn(controls, kTagControlName,
                   fromTopMiddle(kBelowTopRef + 0.5f * kTagControlRef, Vec2(kTagControlRef)));
    control.with<UiImage>([](UiImage& i) {
        i.sprite = kTagControlName;
        i.color = kTagTint;
    });
    auto faceRect =
        ui::rectOn(control, "Face", Spot::at(Vec2(0.5f), Vec2(0.0f, kFaceUpRef), Vec2(kFaceRef)));
    UiImage& face = faceRect.add<UiImage>([](UiImage& i) { i.raycastTarget = false; });
    ui::label(control, "Caption",
              Spot::at(Vec2(0.5f), Vec2(0.0f, -kCaptionDownRef), Vec2(kTagControlRef, 50.0f)),
              "TAG", {kControlFontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    control.with<UiEventTrigger>([&](UiEventTrigger& t) {
        t.pointerDown.calls.push_back(UiBinding::to(comboManager, "SecondPlayerCall"));
    });
    control.active(false);
    controls.with<TagHint>([&](TagHint& h) {
        h.portrait = hud.portraitP2;
        h.control = &control.entity();
        h.face = &face;
    });
}

}  // namespace tb::content::fight

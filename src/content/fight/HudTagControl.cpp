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
constexpr Vec4 kTagTint{0.1f, 0.55f, 0.2f, 1.0f};
constexpr float kTagControlRef = kSmallestControlRef;
constexpr float kGapBelowPortraitRef = 12.0f;
constexpr int kHintFontPx = 28;
}  // namespace

void TagHint::Update() {
    const bool on = portrait && portrait->enabled() && portrait->raycastTarget;
    if (control && control->activeSelf() != on) control->SetActive(on);
}

void buildTagControl(EntityBuilder game, Entity& comboManager, FightHud& hud) {
    // Left-aligned with the portrait, just under it.
    const float below =
        kPartnerBelowTopRef + 0.5f * kPortraitRef + kGapBelowPortraitRef + 0.5f * kTagControlRef;
    const float fromSide = kPortraitFromSideRef - 0.5f * kPortraitRef + 0.5f * kTagControlRef;
    auto control = ui::rectOn(game, kTagControlName,
                              fromTopCorner(false, fromSide, below, Vec2(kTagControlRef)));
    control.with<UiImage>([](UiImage& i) {
        i.sprite = kTagControlName;
        i.color = kTagTint;
    });
    ui::label(control, "Caption", Spot::at(Vec2(0.5f), Vec2(0.0f, 22.0f), Vec2(kTagControlRef)),
              "TAG", {kControlFontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    ui::label(control, "Hint", Spot::at(Vec2(0.5f), Vec2(0.0f, -40.0f), Vec2(kTagControlRef)),
              "PARTNER IN", {kHintFontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    control.with<UiEventTrigger>([&](UiEventTrigger& t) {
        t.pointerDown.calls.push_back(UiBinding::to(comboManager, "SecondPlayerCall"));
    });
    control.active(false);
    game.with<TagHint>([&](TagHint& h) {
        h.portrait = hud.portraitP2;
        h.control = &control.entity();
    });
}

}  // namespace tb::content::fight

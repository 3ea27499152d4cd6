#include "content/fight/HudTagControl.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "content/ui/Label.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kTagTint{0.1f, 0.55f, 0.2f, 0.95f};
constexpr Vec2 kHintRef{230.0f, 52.0f};
constexpr float kHintGapRef = 12.0f;
constexpr int kHintFontPx = 30;
}  // namespace

void TagHint::Update() {
    const bool on = portrait && portrait->enabled() && portrait->raycastTarget;
    if (hint && hint->activeSelf() != on) hint->SetActive(on);
}

void buildTagControl(EntityBuilder game, Entity& comboManager, FightHud& hud) {
    for (UiImage* portrait : {hud.portraitP1, hud.portraitP2}) {
        if (!portrait) continue;
        portrait->entity().add<UiEventTrigger>([&](UiEventTrigger& t) {
            t.pointerDown.calls.push_back(UiBinding::to(comboManager, "SecondPlayerCall"));
        });
    }
    const float below = kPartnerBelowTopRef + 0.5f * kPortraitRef + kHintGapRef + 0.5f * kHintRef.y;
    // Left-aligned with the portrait, so it never reaches past the screen's edge.
    const float fromSide = kPortraitFromSideRef - 0.5f * kPortraitRef + 0.5f * kHintRef.x;
    auto plate = ui::rectOn(game, "TagHint", fromTopCorner(false, fromSide, below, kHintRef));
    plate.with<UiImage>([](UiImage& i) {
        i.sprite = "TagHint";
        i.color = kTagTint;
        i.raycastTarget = false;
    });
    ui::label(plate, "Caption", Spot::fill(), "TAP TO TAG",
              {kHintFontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    plate.active(false);
    game.with<TagHint>([&](TagHint& h) {
        h.portrait = hud.portraitP2;
        h.hint = &plate.entity();
    });
}

}  // namespace tb::content::fight

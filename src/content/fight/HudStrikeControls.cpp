/*
 * Lays out the four strike controls and wires their presses. buildStrikeControls passes a
 * position, an operation name and a tint to holdControl, which gets its plate from controlPlate
 * and adds the press and release calls. The other positions are offsets from dodge's centre, so
 * moving dodge moves the whole group, and whatever is placed from these functions follows.
 */
#include "content/fight/HudStrikeControls.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kPunchTint{0.75f, 0.12f, 0.1f, 1.0f};
constexpr Vec4 kKickTint{0.72f, 0.32f, 0.02f, 1.0f};
constexpr Vec4 kBlockTint{0.1f, 0.3f, 0.75f, 1.0f};
constexpr Vec4 kDodgeTint{0.08f, 0.45f, 0.22f, 1.0f};
constexpr float kPunchRiseRef = 40.0f;
// Centre to centre, 190 + 30 = 220, which leaves exactly the gap between neighbouring plates.
constexpr float kStepRef = kStrikeControlRef + kControlGapRef;

// The plate's edges stand 24 in from the corner, so its centre is at (-119, 119); x is negative
// because it runs left from the right edge.
Vec2 dodgeFromCornerRef() {
    return {-(kControlEdgeRef + 0.5f * kStrikeControlRef),
            kControlEdgeRef + 0.5f * kStrikeControlRef};
}

// Pressed: the action starts; released: it ends.
Entity& holdControl(EntityBuilder parent, std::string name, Vec2 fromCorner, Entity& settings,
                    const std::string& op, std::string text, Vec4 tint) {
    auto e =
        controlPlate(parent, std::move(name), fromCorner, kStrikeControlRef, std::move(text), tint);
    // Both calls name the same operation and differ only in the argument, so the receiver learns
    // of the release only through the 0.
    e.with<UiEventTrigger>([&](UiEventTrigger& t) {
        t.pointerDown.calls.push_back(UiBinding::to(settings, op, OpArg::ofInt(1)));
        t.pointerUp.calls.push_back(UiBinding::to(settings, op, OpArg::ofInt(0)));
    });
    return e.entity();
}
}  // namespace

// One step left and 40 up from dodge: (-339, 159). The rise bends the row into an arc.
Vec2 punchFromCornerRef() {
    return dodgeFromCornerRef() + Vec2(-kStepRef, kPunchRiseRef);
}

Vec2 kickFromCornerRef() {
    return dodgeFromCornerRef() + Vec2(0.0f, kStepRef);
}

// Two steps left of dodge, at (-559, 119); its left edge is 654 from the corner, which is
// kStrikeRowRef.
Vec2 blockFromCornerRef() {
    return dodgeFromCornerRef() + Vec2(-2.0f * kStepRef, 0.0f);
}

EntityBuilder controlPlate(EntityBuilder parent, std::string name, Vec2 fromCorner, float sideRef,
                           std::string text, Vec4 tint) {
    // The name is copied here, not moved, because the image below also uses it as its sprite.
    auto e = ui::rectOn(parent, name, Spot::at(Vec2(1.0f, 0.0f), fromCorner, Vec2(sideRef)));
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = name;
        i.color = tint;
    });
    ui::label(e, "Caption", Spot::fill(), std::move(text),
              {kControlFontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    return e;
}

void buildStrikeControls(EntityBuilder controls, Entity& settings, FightHud& hud) {
    const Vec2 corner = dodgeFromCornerRef();
    hud.dodgeButton =
        &holdControl(controls, "DodgeButton", corner, settings, "DodgeFunc", "DODGE", kDodgeTint);
    hud.kickButton = &holdControl(controls, "KickButton", kickFromCornerRef(), settings, "KickFunc",
                                  "KICK", kKickTint);
    hud.punchButton = &holdControl(controls, "PunchButton", punchFromCornerRef(), settings,
                                   "PunchFunc", "PUNCH", kPunchTint);
    hud.blockButton = &holdControl(controls, "BlockButton", blockFromCornerRef(), settings,
                                   "BlockFunc", "BLOCK", kBlockTint);
}

}  // namespace tb::content::fight

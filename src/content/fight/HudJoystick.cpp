/*
 * Builds an invisible touch zone with the stick's backing and knob inside it, then hands them to
 * the LeftAndroidController on the zone. Two bare markers record the rest position separately from
 * the pieces that move. Backing and knob ignore raycasts, so a touch on them still reaches the
 * zone.
 */
#include "content/fight/HudJoystick.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "fight/freefight/LeftAndroidController.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr float kStickReachRef = 110.0f;  // knob travel from the press point
constexpr float kZoneWidthShare = 0.4f;
// The partner's portrait ends 285 below the top (220 plus half of 130), so the zone starts 15
// under it.
constexpr float kTopRowRef = 300.0f;  // bars, names, meter and the partner's portrait
}  // namespace

void buildJoystick(EntityBuilder controls, FightHud& hud) {
    const Vec2 rest(320.0f, 280.0f);
    // The zone is shortened by 300 and its centre lowered by 150, which keeps its bottom on the
    // parent's edge: on a canvas 1080 high it covers the lower 780.
    auto stick = ui::rectOn(controls, "Joystick",
                            {Vec2(0.0f), Vec2(kZoneWidthShare, 1.0f),
                             Vec2(0.0f, -0.5f * kTopRowRef), Vec2(0.0f, -kTopRowRef)});
    stick.with<UiImage>(
        [](UiImage& i) { i.color = Vec4(1.0f, 1.0f, 1.0f, 0.0f); });  // takes touches only
    auto restAt = [&](const char* name, Vec2 size) {
        return ui::rectOn(stick, name, Spot::at(Vec2(0.0f), rest, size));
    };
    Entity& stickBack = restAt("JoystickBackground", {260.0f, 260.0f}).entity();
    stickBack.add<UiImage>([](UiImage& i) {
        i.sprite = "JoystickBackground";
        i.color = Vec4(0.08f, 0.1f, 0.16f, 0.45f);
        i.raycastTarget = false;
    });
    Entity& knob = restAt("JoystickKnob", {120.0f, 120.0f}).entity();
    knob.add<UiImage>([](UiImage& i) {
        i.sprite = "JoystickKnob";
        i.color = Vec4(0.85f, 0.87f, 0.92f, 0.85f);
        i.raycastTarget = false;
    });
    // Same anchor and offset as the visible pieces, with no image, so these only hold a position.
    Entity& backRest = restAt("JoystickBackgroundRest", {1.0f, 1.0f}).entity();
    Entity& knobRest = restAt("JoystickKnobRest", {1.0f, 1.0f}).entity();
    stick.with<UiEventTrigger>();
    stick.with<LeftAndroidController>([&](LeftAndroidController& j) {
        j.JoyStickBackground = &stickBack;
        j.JoyStick = &knob;
        j.JoyStickB = &backRest;
        j.joys = &knobRest;
        j.MaxStickDistance = kStickReachRef;
    });
    hud.joystick = &stick.entity();
}

}  // namespace tb::content::fight

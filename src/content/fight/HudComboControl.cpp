#include "content/fight/HudComboControl.h"

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "content/fight/HudStrikeControls.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kComboTint{0.55f, 0.1f, 0.6f, 1.0f};
constexpr Vec4 kGlow{0.95f, 0.8f, 0.2f, 0.8f};
}  // namespace

void buildComboControl(EntityBuilder controls, Entity& comboManager, FightHud& hud) {
    const Vec2 combo = punchFromCornerRef() +
                       Vec2(0.0f, 0.5f * (kStrikeControlRef + kComboControlRef) + kControlGapRef);
    // The glow never covers the control's word, and stays inside half the gap.
    const float halo = kComboControlRef + kControlGapRef * 0.8f;
    auto fill = ui::rectOn(controls, "ComboFill", Spot::at(Vec2(1.0f, 0.0f), combo, Vec2(halo)));
    fill.with<UiImage>([](UiImage& i) {
        i.sprite = "ComboFill";
        i.color = kGlow;
        i.raycastTarget = false;
    });
    hud.comboFill = &fill.entity();
    // Its own plate rather than a menu button: the plate keeps its colour while the control
    // waits for a combo, and the glow behind says when it is ready.
    auto button =
        controlPlate(controls, "ComboButton", combo, kComboControlRef, "COMBO", kComboTint);
    button.with<UiButton>([&](UiButton& b) {
        b.onClick.push_back(UiBinding::to(comboManager, "OnComboClick", OpArg::ofString("Player")));
    });
    hud.comboButton = &button.entity();
}

}  // namespace tb::content::fight

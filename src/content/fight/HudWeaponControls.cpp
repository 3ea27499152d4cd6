#include "content/fight/HudWeaponControls.h"

#include <string>

#include "content/fight/FightHud.h"
#include "content/fight/HudLayout.h"
#include "content/fight/HudStrikeControls.h"
#include "content/fight/PropIconSwitch.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace tb::content::fight {

namespace {
constexpr Vec4 kPropTint{0.32f, 0.34f, 0.4f, 1.0f};
constexpr Vec4 kHammerTint{0.45f, 0.2f, 0.08f, 1.0f};
constexpr Vec4 kIconInk{0.95f, 0.95f, 0.92f, 1.0f};
constexpr float kHammerGapRef = 0.8f * kControlGapRef;
constexpr int kWeaponFontPx = kControlFontPx;
constexpr float kWordHeightRef = 50.0f;
constexpr float kWordAboveBottomRef = 32.0f;  // the word's centre over the plate's bottom edge

// One stroke of an icon, its centre `at` from the plate's centre; it never takes the pointer.
void stroke(EntityBuilder icon, Vec2 at, Vec2 size) {
    auto e = ui::rectOn(icon, "Stroke", Spot::centre(at, size));
    e.with<UiImage>([](UiImage& i) {
        i.color = kIconInk;
        i.raycastTarget = false;
    });
}

// The icon's strokes stand in the plate's upper part, over the word.
EntityBuilder iconOn(EntityBuilder plate, const char* name) {
    return ui::rectOn(plate, name, Spot::fill());
}

void hammerIcon(EntityBuilder plate) {
    auto icon = iconOn(plate, "HammerIcon");
    stroke(icon, {0.0f, 8.0f}, {14.0f, 86.0f});   // handle
    stroke(icon, {0.0f, 56.0f}, {74.0f, 30.0f});  // head
}

// A folding chair side on: the back rising over the rear leg, the seat, the front leg.
Entity& chairIcon(EntityBuilder plate) {
    auto icon = iconOn(plate, "ChairIcon");
    stroke(icon, {-26.0f, 18.0f}, {12.0f, 100.0f});  // back and rear leg
    stroke(icon, {0.0f, 4.0f}, {64.0f, 12.0f});      // seat
    stroke(icon, {26.0f, -16.0f}, {12.0f, 52.0f});   // front leg
    return icon.entity();
}

Entity& tableIcon(EntityBuilder plate) {
    auto icon = iconOn(plate, "TableIcon");
    stroke(icon, {0.0f, 44.0f}, {108.0f, 12.0f});  // top
    stroke(icon, {-44.0f, 8.0f}, {10.0f, 62.0f});
    stroke(icon, {44.0f, 8.0f}, {10.0f, 62.0f});
    return icon.entity();
}

// Three steps rising to the right.
Entity& stairIcon(EntityBuilder plate) {
    auto icon = iconOn(plate, "StairIcon");
    constexpr float kFootRef = -22.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = 26.0f * static_cast<float>(i + 1);
        stroke(icon, {-34.0f + 34.0f * static_cast<float>(i), kFootRef + 0.5f * h}, {32.0f, h});
    }
    return icon.entity();
}

EntityBuilder weaponPlate(EntityBuilder controls, std::string name, Vec2 fromCorner,
                          const std::string& word, Vec4 tint, UiText** wordOut) {
    auto e =
        ui::rectOn(controls, name, Spot::at(Vec2(1.0f, 0.0f), fromCorner, Vec2(kComboControlRef)));
    e.with<UiImage>([&](UiImage& i) {
        i.sprite = name;
        i.color = tint;
    });
    UiText& text = ui::label(
        e, "Caption",
        {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, kWordAboveBottomRef), Vec2(0.0f, kWordHeightRef)},
        word, {kWeaponFontPx, ui::kInk, UiText::Alignment::MiddleCenter, false});
    if (wordOut) *wordOut = &text;
    return e;
}
}  // namespace

Vec2 weaponAttackFromCornerRef() {
    return blockFromCornerRef() +
           Vec2(0.0f, 0.5f * (kStrikeControlRef + kComboControlRef) + kControlGapRef);
}

// Over kick, held down to a little under the usual gap: a taller column would reach the
// partner's portrait in the top corner on the widest screens, and one over the prop control the
// pin count about the middle.
Vec2 hammerFromCornerRef() {
    return kickFromCornerRef() +
           Vec2(0.0f, 0.5f * (kStrikeControlRef + kComboControlRef) + kHammerGapRef);
}

void buildWeaponControls(EntityBuilder controls, Entity& comboManager, FightHud& hud) {
    UiText* word = nullptr;
    auto prop = weaponPlate(controls, "WeaponAttackButton", weaponAttackFromCornerRef(), "CHAIR",
                            kPropTint, &word);
    Entity& chair = chairIcon(prop);
    Entity& table = tableIcon(prop);
    Entity& stair = stairIcon(prop);
    table.SetActive(false);
    stair.SetActive(false);
    prop.with<PropIconSwitch>([&](PropIconSwitch& s) {
        s.chairIcon = &chair;
        s.tableIcon = &table;
        s.stairIcon = &stair;
        s.word = word;
    });
    prop.with<UiButton>([&](UiButton& b) {
        b.onClick.push_back(UiBinding::to(comboManager, "OnComboClick", OpArg::ofString("Player")));
    });
    prop.active(false);
    hud.weaponAttackButton = &prop.entity();

    auto hammer = weaponPlate(controls, "HammerButton", hammerFromCornerRef(), "HAMMER",
                              kHammerTint, nullptr);
    hammerIcon(hammer);
    hammer.with<UiButton>([&](UiButton& b) {
        b.onClick.push_back(UiBinding::to(comboManager, "HammerAttack", OpArg::ofString("Player")));
    });
    hammer.active(false);
    hud.hammerButton = &hammer.entity();
}

}  // namespace tb::content::fight

#pragma once
// The weapon controls at the bottom-right: over block the prop attack (chair, table or steps,
// whichever the player stands at), over kick the hammer. Both start hidden; ComboManager shows
// each only while its attack is offered. Each plate carries a drawn icon of its prop and the
// prop's word, so it reads as a weapon at a glance. A press calls ComboManager's
// OnComboClick("Player") or HammerAttack("Player").
#include "platform/core/Math.h"
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// The two controls' centres from the bottom-right corner.
Vec2 weaponAttackFromCornerRef();
Vec2 hammerFromCornerRef();

// `comboManager` carries ComboManager.
void buildWeaponControls(EntityBuilder controls, Entity& comboManager, FightHud& hud);

}  // namespace tb::content::fight

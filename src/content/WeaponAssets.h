#pragma once
// The ringside weapons as content: the paired controllers of the hammer attack and of the
// chair, table and stair throw (clips built here in code, with the events the attack classes
// answer), the weapon parts every combo body carries (the hammer in the hand, the props in the
// hands, the thrown copies, the aim point) and the props on the floor.
//
// The fight scene equips every combo body, builds the floor props and hands both to its
// ComboManager with wireWeapons().
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class ComboManager;
}

namespace tb::content {

class WeaponAssets : public EngineModule {
  public:
    WeaponAssets();

    ControllerPtr hammerAttack;     // the wrestler with the hammer
    ControllerPtr hammerAttackRev;  // the one it strikes
    ControllerPtr chairTableAttack;
    ControllerPtr chairTableAttackRev;
};

// The props lying in the ring, each an entity the prop checks measure to.
struct WeaponProps {
    Entity* chair = nullptr;
    Entity* stair = nullptr;
    Entity* table = nullptr;
    Entity* hammer = nullptr;
};

// Where the floor props lie by default: inside the ropes, one near each corner, so a wrestler
// can reach every one of them.
WeaponProps buildWeaponProps(SceneBuilder& b, Entity* parent = nullptr);

// Adds the weapon parts to a combo body: HammerManager with its hammer and impact point,
// ChairTableAttackManager with the hand props and the thrown-copy templates, ChairTarget with
// the aim point. All parts start hidden.
void equipComboBodyForWeapons(SceneBuilder& b, Entity& comboBody);

// Hands the controllers and the floor props to the combo controller.
void wireWeapons(ComboManager& cm, const WeaponAssets& assets, const WeaponProps& props);

// The thrown copies' tags, as the flight tells them apart.
inline constexpr const char* kThrownChairTag = "Chair";
inline constexpr const char* kThrownTableTag = "Table";
inline constexpr const char* kThrownStairTag = "Stair";

}  // namespace tb::content

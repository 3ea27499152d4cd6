#pragma once
// The four entities of one wrestler in the fight scene, as the roster expects them:
//   selector  "P<n>" (player side) or "E<n>" (opponent side)  — shown while he fights
//   free-fight body "PlayerFree<n>" / "EnemyFree<n>"  (tag "Player" / "Enemy")
//   combo body "PlayerCombo<n>" / "EnemyCombo<n>"      (same tags)
//   standby body "PlayerStand<n>" / "E<n>"              — waits outside as a tag partner
// n is the wrestler index + 1. The opponent side's selector and standby bodies carry the
// opponent identifiers ("E1".."E11") that the level list stores under Enemy1/Enemy2.
#include <string>
#include <vector>

#include "FightAssets.h"
#include "FightSounds.h"
#include "platform/scene/SceneBuilder.h"
#include "roster/Roster.h"

namespace tb::content {

enum class FightSide { Player, Enemy };

struct WrestlerProfile {
    std::string displayName;
    std::string portrait;  // sprite name
};

// Display names and portraits by wrestler index; both sides draw on the same eleven.
const std::vector<WrestlerProfile>& wrestlerProfiles();

struct WrestlerBodies {
    Entity* selector = nullptr;
    Entity* freeBody = nullptr;
    Entity* comboBody = nullptr;
    Entity* standby = nullptr;
};

struct WrestlerContext {
    const FightAssets* assets = nullptr;
    const FightSounds* sounds = nullptr;
    Entity* cameraRig = nullptr;  // shaken by landed hits
    Entity* parent = nullptr;     // the fight's root
    int playerWrestler = -1;      // the player's wrestler index: his double on the other side
                                  // wears the alternate gear
};

// A free-fight body's collider radius: the ring holds a body's centre this far inside the ropes.
inline constexpr float kBodyRadiusM = 0.3f;

// The wrestler's display name on either side: the fight HUD shows the free bodies' names.
std::string freeBodyName(FightSide side, int index);
std::string comboBodyName(FightSide side, int index);
std::string selectorName(FightSide side, int index);
std::string standbyName(FightSide side, int index);

WrestlerBodies buildWrestler(SceneBuilder& b, const WrestlerContext& ctx, FightSide side,
                             int index);

}  // namespace tb::content

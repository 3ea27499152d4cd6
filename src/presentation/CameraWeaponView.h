#pragma once
// The fight camera's weapon views. While a hammer attack or a prop throw plays on the combo
// bodies, the shot must show the weapon as well as both wrestlers: the prop coming off the
// floor, held overhead and flying across the ring, the hammer raised for the blow. These are
// the points the framing adds to the wrestlers' own, and the defender's camera target the rig
// turns to during a throw. Outside those attacks there are none, so the camera goes back to
// the free-fight view by itself.
#include <vector>

#include "platform/core/Math.h"

namespace tb {

class Entity;

// Appends the points of the weapon in play that must be on screen; nothing when none is.
void addWeaponViewPoints(std::vector<Vec3>& points);

// How much higher the shot aims while a weapon is in play, eased in with the pick-up; 0
// otherwise.
float weaponViewAimLiftM();

// During a throw, the camera target on the defender's combo body (the thrower's opponent),
// whose facing the rig turns to; null when no throw is under way or the body has none.
Entity* propAttackCameraTarget();

}  // namespace tb

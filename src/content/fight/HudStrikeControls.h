#pragma once
// Punch, kick, block and dodge in an arc round the bottom-right corner, where the right thumb
// rests on any screen shape, every control a gap clear of the next: dodge in the corner, kick
// above it, punch and block along the bottom. Each calls the fight manager's touch action with
// 1 while pressed and 0 when let go.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// Punch's centre from the bottom-right corner; the combo control stands over it.
Vec2 punchFromCornerRef();

// Block's and kick's centres from the bottom-right corner; the weapon controls stand over them.
Vec2 blockFromCornerRef();
Vec2 kickFromCornerRef();

// `settings` carries FKManage.
void buildStrikeControls(EntityBuilder controls, Entity& settings, FightHud& hud);

// A square plate with its word, its centre `fromCorner` from the bottom-right corner: opaque,
// so the white word reads the same over any part of the ring; the word never takes the
// pointer from the plate.
EntityBuilder controlPlate(EntityBuilder parent, std::string name, Vec2 fromCorner, float sideRef,
                           std::string text, Vec4 tint);

}  // namespace tb::content::fight

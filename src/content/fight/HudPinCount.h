#pragma once
// The 1-2-3 pin count, the match's last beat: big and gold, beside the winner over the ring,
// and low enough to stay clear of the opponent's name and meter on the shortest screen the
// canvas lays out. UI shows it while it counts.
#include "platform/scene/SceneBuilder.h"

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

void buildPinCount(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight

#pragma once
// Head-and-shoulders portraits of the eleven wrestlers, rendered from their rigs: a studio under
// an inactive root (so no game system, and no other camera, ever sees it) with each wrestler's
// model and two portrait cameras, one turned to the right for the player's side of the HUD
// ("Portrait01".."Portrait11") and one turned to the left for the opponent's side ("E1".."E11",
// the opponent identifiers). The renderer draws each into its sprite once.
#include <string>

#include "platform/scene/SceneBuilder.h"

namespace tb::content {

inline constexpr float kPortraitFieldOfViewDeg = 26.0f;
inline constexpr float kPortraitDistanceM = 1.45f;
inline constexpr float kPortraitTurnDeg = 28.0f;  // off straight ahead, towards the HUD's middle

// The opponent's side's card of the player's own wrestler shows his double in the alternate
// gear he fights in (isDouble); the player is the one the store names. Returns the studio's root.
Entity& buildPortraitStudio(SceneBuilder& b);
Entity& buildPortraitStudio(SceneBuilder& b, int playerWrestler);

}  // namespace tb::content

#pragma once
// The fight manager FKManage on "GameSettings": the touch scheme, one round of three minutes,
// the fighters' show-off before the bell and the greeting bump at it, the names from the saved
// choice until the bodies name them, and the HUD's bars, names, clock and screens it drives;
// with it, the name banners' hiding (NameBanners).
#include "platform/scene/SceneBuilder.h"

namespace tb {
class CameraRig;
class Engine;
}  // namespace tb

namespace tb::content {
struct FightHud;
struct FightSounds;
}  // namespace tb::content

namespace tb::content::fight {

// `settings` is the "GameSettings" entity; the bump's fist targets go under `root`.
void buildFightManager(SceneBuilder& b, Entity& root, EntityBuilder settings, Engine& engine,
                       const FightSounds& sounds, CameraRig& cameraScript, const FightHud& hud);

}  // namespace tb::content::fight

#pragma once
// The fight scene ("GamePlay"): eleven wrestlers a side (see WrestlerBuilder.h for the names),
// the roster, the combo controller with its seven controller pairs, round-end points, the level
// table, effects, the inside zone, the fight manager "GameSettings", the camera rig and the
// HUD (FightHud.h), each built by a builder of its own in this folder. Which wrestlers fight is
// read from the preference store by the roster.
//
// Entities a driver looks for: "Roster" (LevelManager), "ComboManager", "GameSettings"
// (FKManage, tag "GameSettings"), "HUD" (UI, LevelSelection and the controls under it),
// "CameraRig" > "CameraPivot" > "MainCamHolder" > "Main Camera" (tag "MainCamera", the fight
// camera `_Camera` with its tweens), "Effects" (VFXManager), "InsideZone", "RoundEndPoint1"..
#include "platform/scene/Scene.h"
#include "state/SceneFlow.h"

namespace tb::content {

// Named once, in the scene map; the view of a literal ends in its terminator.
inline constexpr const char* kFightSceneName = state::kGamePlayScene.data();

void buildFightScene(Scene& scene);

}  // namespace tb::content

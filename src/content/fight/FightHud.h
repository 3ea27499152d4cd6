#pragma once
// The fight's on-screen layer on one canvas (HudLayout.h): bars, names and portraits hang from
// the top, each side's bars stretching over its half; clock and pause at the top middle; the
// joystick bottom left; punch, kick, block, dodge and combo held to the bottom-right corner;
// the name banners, the "K.O.", the pin counter and the pause, win, fail and rate panels about
// the middle. Every control is at least 48 dp, clear of the others, with its word on an opaque
// plate; the panels are the menus' modal cards and play by keyboard too (FightKeys.h).
// Controls call the fight's operations by name:
//   joystick         "Joystick" (UiEventTrigger + LeftAndroidController)
//   punch/kick/block/dodge  "PunchButton"... pointer down → FKManage <Op>Func(1), up → (0)
//   combo            "ComboButton" (UiButton) → ComboManager OnComboClick("Player")
//   prop attack      "WeaponAttackButton" (UiButton) → ComboManager OnComboClick("Player")
//   hammer           "HammerButton" (UiButton) → ComboManager HammerAttack("Player")
//   pause            "PauseButton" → UI onPause; panel buttons → UI onResume, onRestart, onHome,
//                    Modes, OnNext, onClickRate, onClickLater
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

#include "platform/scene/SceneBuilder.h"

namespace tb {
class UiButton;
class UiEventTrigger;
class UiImage;
class UiSlider;
class UiText;
class UI;
class LevelSelection;
class ComboMeterBar;
class KnockOutHud;
}  // namespace tb

namespace tb::content {

struct FightHud {
    Entity* canvas = nullptr;
    Entity* gameScreen = nullptr;      // FKManage GameScreenUI
    Entity* endScreen = nullptr;       // FKManage EndScreenUI
    Entity* mobileControls = nullptr;  // FKManage MobileControlOBJ, LevelSelection mobileController
    Entity* mobileDummy = nullptr;
    Entity* keyboardHint = nullptr;  // FKManage ControlSchemeOBJ
    Entity* fade = nullptr;

    UiSlider* playerHealthBar = nullptr;
    UiSlider* playerStaminaBar = nullptr;
    UiSlider* enemyHealthBar = nullptr;
    UiSlider* enemyStaminaBar = nullptr;
    UiImage* playerHealthFill = nullptr;
    UiImage* enemyHealthFill = nullptr;
    UiText* clock = nullptr;
    UiText* playerName = nullptr;
    UiText* enemyName = nullptr;
    UiText* playerName2 = nullptr;
    UiText* enemyName2 = nullptr;
    UiText* playerBanner = nullptr;
    UiText* enemyBanner = nullptr;
    UiImage* portraitP1 = nullptr;
    UiImage* portraitP2 = nullptr;
    UiImage* portraitE1 = nullptr;
    UiImage* portraitE2 = nullptr;

    Entity* joystick = nullptr;
    Entity* punchButton = nullptr;
    Entity* kickButton = nullptr;
    Entity* blockButton = nullptr;
    Entity* dodgeButton = nullptr;
    Entity* comboButton = nullptr;
    Entity* comboFill = nullptr;
    Entity* pauseButton = nullptr;
    Entity* weaponAttackButton = nullptr;  // shown while a chair, table or steps are in reach
    Entity* hammerButton = nullptr;        // shown while the hammer is in reach

    Entity* pausePanel = nullptr;
    Entity* winPanel = nullptr;
    Entity* failPanel = nullptr;
    Entity* ratePanel = nullptr;
    UiText* rewardLabel = nullptr;
    UiText* coinsLabel = nullptr;
    UiText* scoreLabel = nullptr;
    UiText* pinCounter = nullptr;
    UiButton* resumeButton = nullptr;  // the pause panel's way back into the fight
    UiButton* laterButton = nullptr;   // the rate prompt's way out
    Entity* focusRing = nullptr;       // the keyboard's focus on the panels

    UI* ui = nullptr;
    LevelSelection* portraits = nullptr;

    // Combo meters (the combo hit points), under the health bars: purple, segmented.
    ComboMeterBar* playerComboMeter = nullptr;
    ComboMeterBar* enemyComboMeter = nullptr;
    Entity* enemyComboMeterBar = nullptr;  // what the opponent's meter shows and hides
    // "K.O." over the middle of the screen, and the controls' fade at the knock-out.
    KnockOutHud* knockOut = nullptr;
    Entity* knockOutBanner = nullptr;
};

struct FightHudTargets {
    Entity* settings = nullptr;      // carries FKManage
    Entity* comboManager = nullptr;  // carries ComboManager
    Entity* music = nullptr;         // match music source
    Entity* sound = nullptr;         // effects source
    Entity* arena = nullptr;         // the arena variant LevelSelection shows
};

FightHud buildFightHud(SceneBuilder& b, const FightHudTargets& targets,
                       const std::vector<const AudioClip*>& pinCount);

}  // namespace tb::content

#pragma once
// The free-fighting layer's scene manager, on the entity tagged "GameSettings": mirrors both
// fighters' health and stamina into the HUD bars, runs the round clock, gates the player's
// keyboard and the opponent logic by round state, eases the camera holder between poses,
// switches to the end screen when a fighter is down, greets the round with a fist bump,
// shows the names and, with the touch scheme, steers the player's body from the joystick.
// Its touch action operations are what the on-screen strike, block and dodge controls call;
// like the keyboard, they and the joystick act only while a round runs.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

struct AudioClip;
class CameraRig;
class UiImage;
class UiSlider;
class UiText;
class User_Stats;

enum class ControlSetUp : int { Keyboard = 0, Mobile = 1 };

class FKManage : public Component {
  public:
    int LocalScore = 0;
    ControlSetUp ControlScheme = ControlSetUp::Keyboard;
    bool IntroAct = false;
    bool OfflineReward = false;
    bool OnlineReward = false;
    bool AddedReward = false;
    bool playerwon = false;
    bool FriendlyStart = true;
    float BumpDistance = 1.5f;
    Entity* fistTarget1 = nullptr;
    Entity* fistTarget2 = nullptr;
    bool Fistbumped = false;
    bool exiting = false;
    Entity* LocalPlayer = nullptr;
    Entity* Enemy = nullptr;
    Entity* cage = nullptr;
    std::string Player1Name;
    std::string Player2Name;
    std::vector<std::string> RandomPlayerName;
    bool CinemeticStart = false;
    float WaitTimer = 5.0f;   // seconds before a round starts
    float waitTimer2 = 5.0f;  // seconds after the match end
    int NumberOfRounds = 0;
    int PerRoundTime = 0;  // minutes
    bool MatchStarted = false;
    bool MatchEnded = false;
    bool RoundStarted = false;
    bool RoundEnded = false;
    const AudioClip* StartingBell = nullptr;
    bool bellplayed = false;
    bool onHitClick = false;
    CameraRig* CameraScript = nullptr;
    Entity* CamStore = nullptr;
    Vec3 StartUp{0.0f};
    Entity* StartUpRot = nullptr;
    Vec3 GamePos{0.0f};
    Entity* GameRot = nullptr;
    Vec3 Combo1Pos{0.0f};
    Entity* Combo1Rot = nullptr;
    Vec3 Combo2Pos{0.0f};
    Entity* Combo2Rot = nullptr;
    float seconds = 0.0f;
    float minutes = 0.0f;
    UiText* Player1NameBanner = nullptr;
    UiText* Player2NameBanner = nullptr;
    UiSlider* StaminaBar = nullptr;
    UiSlider* EnemySBar = nullptr;
    UiSlider* HealthBar = nullptr;
    UiSlider* EnemyHBar = nullptr;
    UiImage* playerHealth = nullptr;
    UiImage* enemyHealth = nullptr;
    UiText* Player1NameUI = nullptr;
    UiText* Player2NameUI = nullptr;
    UiText* Player1NameUI2 = nullptr;
    UiText* Player2NameUI2 = nullptr;
    UiText* Timer = nullptr;
    Entity* EndScreenUI = nullptr;
    Entity* GameScreenUI = nullptr;
    Entity* ControlSchemeOBJ = nullptr;
    Entity* MobileControlOBJ = nullptr;
    float Smoothness = 0.0f;  // not read
    float DeltaTime = 0.0f;   // not read
    bool ShowCam1 = false;
    bool ShowCam2 = false;
    bool ShowCam3 = false;
    bool ShowCamboCamera1 = false;
    bool ShowComboCamera2 = false;
    bool isPunchAttack = false;
    bool isKickAttack = false;
    bool AppliedName = false;
    bool AppliedControlScheme = false;
    float nameTimer = 2.0f;  // seconds

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void PunchFunc(int value);
    void KickFunc(int value);
    void BlockFunc(int value);
    void DodgeFunc(int value);
    void DelayForAttackPunch();
    void DelayForAttackKick();
    void WaitForWhile();
    void Show1();
    void Show2();
    void Show3();

    // "A B C " from "ABC": a space after every character.
    static std::string spaced(const std::string& name);
    // The clock as `Timer` shows it: rounded minutes, ":", rounded seconds in two digits.
    static std::string clockText(float minutes, float seconds);

    TB_OPS(Component, FKManage, t.add("PunchFunc", &Self::PunchFunc);
           t.add("KickFunc", &Self::KickFunc); t.add("BlockFunc", &Self::BlockFunc);
           t.add("DodgeFunc", &Self::DodgeFunc);
           t.add("DelayForAttackPunch", &Self::DelayForAttackPunch);
           t.add("DelayForAttackKick", &Self::DelayForAttackKick);
           t.add("WaitForWhile", &Self::WaitForWhile); t.add("Show1", &Self::Show1);
           t.add("Show2", &Self::Show2); t.add("Show3", &Self::Show3);)

  private:
    void readRoster();
    User_Stats* player() const;
    User_Stats* opponent() const;
    void cinematicIntro();
    void bars();
    void clock();
    void roundGate();
    void roundBookkeeping();
    void downCheck();
    void fistBump();
    void names();
    void controlSchemeObjects();
    void touchSteering();
    void easeHolder(const Vec3& pos, const Entity* rot);
    // A press (1) while the round is not running; releases always pass, so nothing sticks.
    bool refusesPress(int value) const;
    void strike(bool User_Stats::*flag, int value);
};

}  // namespace tb

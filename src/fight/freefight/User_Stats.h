#pragma once
// The free-fight body's state record and driver: health, stamina, the four action flags and
// the two movement values, fed every frame into the body's animation controller. It picks the
// stamina drain rate and playback speed from what the body does, turns the body towards its
// opponent, and applies the keyboard rules while it reads the keyboard.
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class HitReaction;

class User_Stats : public Component {
  public:
    Animator* anim = nullptr;
    AnimatorStateInfo stateInfo;
    HitReaction* HIT_React = nullptr;
    bool SetInput = false;
    bool SetStamina = false;
    bool SetHealth = false;
    bool InvertedControl = false;
    // Entity transforms of the scene, held as their entities.
    Entity* Target = nullptr;  // the opponent's free-fight body
    Entity* UserCam = nullptr;
    Entity* CameraTracker = nullptr;  // not read
    Entity* CineTracker = nullptr;
    float DistanceToStay = 0.8f;
    float Speed = 0.0f;
    float Dir = 0.0f;
    bool Dodge = false;
    bool Block = false;
    bool Punch = false;
    bool Kick = false;
    int actionID = 0;  // 0 punch, 1 kick
    int styleID = 0;   // 0..4
    float Health = 100.0f;
    float Stamina = 100.0f;
    bool Alive = true;
    float staminaReductionValue = 0.0f;  // per second while attacking; regeneration is 5×

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The opponent's active free-fight body by the roster, or null.
    Entity* opponentBody() const;
    // Playback speed of a body with this much stamina.
    static float playbackSpeedFor(float stamina);

  private:
    void refreshTarget();
    void readKeyboard();
    void backOffAndLunge(float stepSec);
    float attacking() const;
};

}  // namespace tb

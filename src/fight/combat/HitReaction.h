#pragma once
// What a free-fight body knows about being hit: the damage of one swing, whether it lands,
// what a landed or blocked hit does to health, stamina, sounds, camera shake and the
// opponent's animation, and the knock-out that hands the match over to the round end and the
// end panels. The swing operations are animation events of the attacker's strike clips.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

struct AudioClip;
class FKManage;
class User_Stats;

class HitReaction : public Component {
  public:
    bool SlowmotionKO = false;
    User_Stats* U_S = nullptr;
    Animator* Anim = nullptr;  // not read
    AnimatorStateInfo stateInfo;
    float DistanceToReact = 0.5f;
    std::vector<const AudioClip*> HitSFXlow;
    std::vector<const AudioClip*> BlockSFXlow;
    const AudioClip* HardHitBoom = nullptr;
    bool appliedSlowmo = false;
    bool AllowHit = true;
    FKManage* Global_Script = nullptr;
    bool Online = false;
    float Damage = 0.0f;
    bool hitHappend = false;
    float score = 100.0f;  // score points per point of damage
    float Stamina = 0.0f;  // health/stamina ratio of the last swing
    std::string name;      // tag of the knocked-out fighter
    Entity* leftPunchHit = nullptr;
    Entity* rightPunchHit = nullptr;
    Entity* leftKickHit = nullptr;
    Entity* rightKickHit = nullptr;
    Entity* particleAtHit = nullptr;  // not read

    void Start() override;
    void Update() override;

    void SetDamage(float HitDamage);
    void HitReact(int HitID);
    void InitiationOfParticle(const std::string& hitPoint);
    void TakeStamina(float amount);
    void TakeDamage(float amount);
    void WaitForBell();
    void StopSlowMo();
    void WinLoosePanel();
    void DelayForWhile();
    void DelayForWhileEnemy();
    void DelayForWhilePlayer();
    void Wait();
    // This fighter's combo pool has run dry: he is knocked out as if his health had.
    void Death();

    // True once the knock-out of this body has been handed to the round end.
    bool knockedOut() const { return knockedOut_; }

    TB_OPS(Component, HitReaction, t.add("SetDamage", &Self::SetDamage);
           t.add("HitReact", &Self::HitReact);
           t.add("InitiationOfParticle", &Self::InitiationOfParticle);
           t.add("TakeStamina", &Self::TakeStamina); t.add("TakeDamage", &Self::TakeDamage);
           t.add("WaitForBell", &Self::WaitForBell); t.add("StopSlowMo", &Self::StopSlowMo);
           t.add("WinLoosePanel", &Self::WinLoosePanel);
           t.add("DelayForWhile", &Self::DelayForWhile);
           t.add("DelayForWhileEnemy", &Self::DelayForWhileEnemy);
           t.add("DelayForWhilePlayer", &Self::DelayForWhilePlayer); t.add("Wait", &Self::Wait);
           t.add("Death", &Self::Death);)

  private:
    void knockOutCheck();
    const AudioClip* randomClip(const std::vector<const AudioClip*>& clips);
    void shakeCamera(float timer, float amount);
    bool knockedOut_ = false;
    bool comboPoolEmptied_ = false;  // the knock-out comes from "Death", not from a strike
};

}  // namespace tb

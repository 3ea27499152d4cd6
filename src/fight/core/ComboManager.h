#pragma once
// The fight's shared state holder and the combo exchange: both wrestlers swap to their combo
// bodies, load the next controller pair, close in, play the move with a short slow-down and
// swap back when the animation reports its end. Hits, weapons, cameras, the HUD and the
// free-fighting layer coordinate through its flags; its per-frame update runs their checks
// in one fixed order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class AnimatorController;
class Animator;
class TweenPosition;
class TweenRotation;
struct AudioClip;
using ControllerAsset = std::shared_ptr<const AnimatorController>;

class ComboManager : public Component {
  public:
    // Content.
    std::vector<ControllerAsset> comboPlayersAnimator;
    std::vector<ControllerAsset> comboEnemiesAnimator;
    ControllerAsset entry;
    ControllerAsset entryRev;
    ControllerAsset hammerAttack;
    ControllerAsset hammerAttackRev;
    Entity* cameraPivot = nullptr;
    const AudioClip* hammerPain = nullptr;
    ControllerAsset winner;
    ControllerAsset loser;
    ControllerAsset chairTableAttack;
    ControllerAsset chairTableAttackRev;
    Entity* playerAttackButton = nullptr;
    ControllerAsset HandTouch;
    ControllerAsset EntryAfterHandTouch;
    ControllerAsset idleState;
    Entity* chairOnGround = nullptr;
    Entity* stairOnGround = nullptr;
    Entity* tableOnGround = nullptr;
    Entity* hammerOnGround = nullptr;
    Entity* hammerAttackButton = nullptr;
    Entity* playerComboButton = nullptr;
    Entity* fillButton = nullptr;
    Entity* tempPos = nullptr;
    Entity* tempPos_E = nullptr;
    Entity* _Camera = nullptr;
    std::vector<Entity*> attackItems;
    int rand1 = 0;
    int rand = 0;
    std::vector<Entity*> roundEndPoints;
    std::vector<Entity*> nearestObjects;

    static Ref<ComboManager> cm_Instance;

    int enemyComboCounter = 0;
    int randAnimator = 0;
    int hammerAttackCount = 0;
    int comboRandForEnemy = 0;
    int TempValue1st = 0;
    int TempValuse2nd = 0;
    int TempValue1st_E = 0;
    int TempValuse2nd_E = 0;
    int counter = 0;
    bool playerH_Attack = false;
    bool playerC_Attack = false;
    bool playerS_Attack = false;
    bool playerT_Attack = false;
    bool tauntOfEnemy = false;
    bool ComboDisabler = false;
    bool tauntOfPlayer = false;
    bool tauntDelay = false;
    bool isComboActive = false;
    bool isPostioned = false;
    bool forEnemyReaction = false;
    bool forPlayerReaction = false;
    bool isComboOver = false;
    bool isEntryCombo = false;
    bool cameraView = false;
    bool isPlayerInside = false;
    bool isEnemyInside = false;
    bool ishammerPicked = false;
    bool hammerAttackLess1 = false;
    bool hammerAttackGreater1 = false;
    bool hammerAttackGreater2 = false;
    bool hammerButtonClick = false;
    bool hammerButtonClickByPlayer = false;
    bool hammerAttackHappening = false;
    bool isHammerAttackHappend = false;
    bool isEnemyAttacking = false;
    bool isChairButtonPressed = false;
    bool isChairNear = false;
    bool isTableNear = false;
    bool isStairNear = false;
    bool isChairNear_Enemy = false;
    bool isTableNear_Enemy = false;
    bool isStairNear_Enemy = false;
    bool chairAttackPressed = false;
    bool isEnemyChairAttack = false;
    bool isRoundEned = false;
    bool isSecondCall = false;
    bool isPlayerEnter = false;
    bool isSecondCallForEnemy = false;
    bool isEnemyEnter = false;
    bool playerIsCalled = false;
    bool IsAttackByEnemy = false;
    float cameraViewValue = 45.0f;  // degrees
    std::string comboPerson;
    std::string hammerPerson;
    std::string chairTablePerson;
    std::string winnerPerson;
    TweenRotation* rot = nullptr;
    TweenPosition* pos = nullptr;
    Vec3 lastPos{0.0f};
    Vec3 lastRot{0.0f};

    void Start() override;
    void Update() override;

    void OnComboClick(const std::string& _comboPerson);
    Co DelayForCombo(std::string _comboPerson);
    void onAnimationComplete();
    void EnemyComboTurnOn();
    void OnTauntCall();
    void EnemyTaunt();
    void PlayerTauntDelay();
    void LookAtTarget();
    void AnimationSpeedSlower();
    void AnimationSpeedFaster();
    void PlayerComboButtonNonIteractive(float t);
    Co PlayerComboButtonIteractive(float time);
    void CameraZoomOut();
    void CameraZoomIn();
    void WaitForHammer();
    void RoundEnd(const std::string& _winner);
    void WaitForLoser();

    // Weapons (ComboManagerWeapons.cpp).
    void AttackCallFunc_Enemy();
    void Wait();
    void EnemyDelayForAttack();
    void AttackByEnemy();
    void OnAttackComplete();
    void HammerAttack(const std::string& side);
    void WaitForHammerAttack();
    void PainByHammer();
    void ChairTableAttack(const std::string& side);

    // Tag team (ComboManagerTag.cpp).
    void SecondPlayerCall();
    void SecondEnemyCall();
    void SP_Entry();
    void SE_Entry();
    void WaitForE_Call();

    TB_OPS(Component, ComboManager, t.add("OnComboClick", &Self::OnComboClick);
           t.add("DelayForCombo", &Self::DelayForCombo);
           t.add("onAnimationComplete", &Self::onAnimationComplete);
           t.add("EnemyComboTurnOn", &Self::EnemyComboTurnOn);
           t.add("OnTauntCall", &Self::OnTauntCall); t.add("EnemyTaunt", &Self::EnemyTaunt);
           t.add("PlayerTauntDelay", &Self::PlayerTauntDelay);
           t.add("LookAtTarget", &Self::LookAtTarget);
           t.add("AnimationSpeedSlower", &Self::AnimationSpeedSlower);
           t.add("AnimationSpeedFaster", &Self::AnimationSpeedFaster);
           t.add("PlayerComboButtonNonIteractive", &Self::PlayerComboButtonNonIteractive);
           t.add("PlayerComboButtonIteractive", &Self::PlayerComboButtonIteractive);
           t.add("CameraZoomOut", &Self::CameraZoomOut); t.add("CameraZoomIn", &Self::CameraZoomIn);
           t.add("WaitForHammer", &Self::WaitForHammer); t.add("RoundEnd", &Self::RoundEnd);
           t.add("WaitForLoser", &Self::WaitForLoser);
           t.add("AttackCallFunc_Enemy", &Self::AttackCallFunc_Enemy); t.add("Wait", &Self::Wait);
           t.add("EnemyDelayForAttack", &Self::EnemyDelayForAttack);
           t.add("AttackByEnemy", &Self::AttackByEnemy);
           t.add("OnAttackComplete", &Self::OnAttackComplete);
           t.add("HammerAttack", &Self::HammerAttack);
           t.add("WaitForHammerAttack", &Self::WaitForHammerAttack);
           t.add("PainByHammer", &Self::PainByHammer);
           t.add("ChairTableAttack", &Self::ChairTableAttack);
           t.add("SecondPlayerCall", &Self::SecondPlayerCall);
           t.add("SecondEnemyCall", &Self::SecondEnemyCall); t.add("SP_Entry", &Self::SP_Entry);
           t.add("SE_Entry", &Self::SE_Entry); t.add("WaitForE_Call", &Self::WaitForE_Call);)

    // Per-frame steps, in the order Update runs them; public so tests can drive one alone.
    void tagSteps();
    void comboControlAvailability();
    void firstContact();
    void enemyComboCounterStep();
    void freeFightTaunts();
    void playerPropCheck();
    void enemyPropCheck();
    void hammerApproachStep();
    void hammerControlAvailability();
    void enemyHammerDecision();
    void roundEndSettleCheck();
    void scriptedExchangeWatchdog();

    // Every scripted exchange (the combo; weapon attacks, tags and the ring entry hook in the
    // same way) reports its start and its end. One whose end never comes (bodies that never
    // close in, a completion event that never fires, a thrown prop that never lands) is ended
    // by the watchdog after `limitSec` of game time through `forceEnd`, which must leave both
    // fighters free fighting. Refused after the round end: the closing scene must hold.
    bool beginScriptedExchange(std::string name, float limitSec, std::function<void()> forceEnd);
    void endScriptedExchange(std::string_view name);  // ends it only when it is the one running
    bool scriptedExchangeRunning() const { return exchange_.running; }
    const std::string& scriptedExchangeName() const { return exchange_.name; }
    // The 0.4-s set-up between an accepted combo request and the swap to the combo bodies.
    bool comboSetupPending() const;
    // Set by the first round end of the match and never cleared.
    bool roundOver() const { return roundOver_; }
    // No other paired move may begin: a combo set-up is pending, an exchange runs, the round is
    // over, or a side shows its combo body or not its free-fight body.
    bool pairedMoveBlocked() const;
    // A tag of either side is under way, from the request to the partner's arrival.
    bool tagRunning() const { return !tagSide_.empty(); }
    const std::string& tagSide() const { return tagSide_; }
    // The tagging side's body on show during a tag: the wrestler on his way to the corner (or
    // touching hands), then the partner walking in. Null when no tag runs.
    Entity* tagWalker() const;
    // Whether a tag of this side ("Player" or "Enemy") would be taken now: a tag-team match, both
    // sides free fighting, no other scripted move, no round end, and a partner to come in.
    bool tagRequestAllowed(const std::string& side) const;
    // A tag under way is finished at once: the partner takes over where he stands. The round
    // end and the watchdog use it, so a side never stays without a fighter in the ring.
    void finishTagNow();

    // A tag's timings: the hand touch lasts 6.1 s; a walk that has not arrived after its limit
    // is given up and the tag goes on as if it had (the walker is never left waiting).
    static constexpr float kHandOverDelaySec = 6.1f;
    static constexpr float kTagReachM = 0.6f;
    static constexpr float kTagWalkLimitSec = 10.0f;
    static constexpr float kTagExchangeLimitSec =
        2.0f * kTagWalkLimitSec + kHandOverDelaySec + 8.0f;
    static constexpr float kTagReturnSec = 2.5f;
    // The tag view, in the camera's own parent space (the rig), and the rest pose it returns to.
    static inline const Vec3 kTagCameraPos{1.87f, 1.76f, -7.15f};
    static inline const Vec3 kTagCameraEuler{7.6f, -0.4f, -1.076f};

    // The hammer attack's end, run by the attacker's HammerManager (or by the watchdog).
    void hammerAttackEnded();

    // A hammer attack lasts about 15 s (walk-in, pick-up, the approach, 9.4 s after a light
    // blow); a thrown prop about 6 s. Twice that is still a stuck exchange.
    static constexpr float kHammerExchangeLimitSec = 30.0f;
    static constexpr float kPropExchangeLimitSec = 15.0f;

    // The watchdog's floor for any exchange, and the multiple of a combo's longest clip it
    // allows when that is longer.
    static constexpr float kExchangeLimitFloorSec = 12.0f;
    static constexpr float kExchangeClipAllowance = 3.0f;
    // How long the round end waits for the two bodies to settle before it goes on regardless.
    static constexpr float kSettleGiveUpSec = 4.0f;

  private:
    bool comboRequestAllowed() const;
    void setZoom(int zoom);
    // Shows the combo bodies in place of the free-fight bodies (or back).
    static void swapToCombo(Entity* freeBody, Entity* comboBody);
    static void swapToFree(Entity* freeBody, Entity* comboBody);
    static void faceEachOther(Entity* a, Entity* b);
    Entity* winnerComboBody() const;
    Entity* loserComboBody() const;
    void settled();
    // The combo's forced end: the same return to free fighting as its completion event.
    void endComboNow();
    // The weapon attacks' forced ends: every pending step of the attack is dropped and both
    // fighters return to free fighting.
    void endHammerNow();
    void endPropAttackNow();
    // Free-fight bodies take their combo bodies' poses and are shown again.
    void returnToFreeFighting();
    void setAttackerInt(const char* name, int v);
    void resetComboSpeeds();

    struct Exchange {
        bool running = false;
        std::string name;
        double startedAt = 0.0;  // game time
        float limitSec = 0.0f;
        std::function<void()> forceEnd;
    };
    Exchange exchange_;
    CoHandle comboSetup_;
    bool roundOver_ = false;
    // Tag team: the side tagging ("" when none), when its current walk began, and the camera's
    // rest pose in its parent's space, where the tag view returns.
    struct TagRoles;
    TagRoles rolesOf(bool playerSide) const;
    void tagRequest(bool playerSide);
    void tagHandOver(bool playerSide);
    void tagArrival(bool playerSide);
    void tagCornerStep(bool playerSide);
    void tagEntryStep(bool playerSide);
    void tagCameraToView();
    void tagCameraReturn();
    std::string tagSide_;
    double tagWalkSince_ = 0.0;
    bool cameraRestKnown_ = false;
    Vec3 cameraRestPos_{0.0f};
    Vec3 cameraRestEuler_{0.0f};
    double roundEndAt_ = 0.0;  // game time of the last round end call
};

}  // namespace tb

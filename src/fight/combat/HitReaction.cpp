/*
 * Carries a swing from its damage figure to its effects and, when health runs out, to the end of
 * the match. SetDamage has to come before HitReact, which reads Damage, and InitiationOfParticle
 * after it, since it needs the hitHappend flag a landed hit raises. HitReact lowers health through
 * the target's own HitReaction, and that body's next Update notices the knock-out. From there
 * delayed calls run the bell, the slow motion and the end panel, while others clear the reaction
 * flags held by ComboManager.
 */
#include "HitReaction.h"

#include <nlohmann/json.hpp>

#include "UI.h"
#include "User_StateModifier.h"
#include "VFXManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/FKManage.h"
#include "fight/freefight/User_Stats.h"
#include "menus/LevelSelection.h"
#include "platform/audio/AudioOut.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/store/Preferences.h"
#include "presentation/CameraRig.h"
#include "presentation/RotateArounds.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
constexpr float kKnockOutHealth = 5.0f;  // at or below: knocked out
constexpr float kBlockStaminaFactor = 3.0f;
constexpr float kHardHitDamage = 5.0f;  // above: hard feedback
constexpr float kHardShakeSec = 0.7f;
constexpr float kHardShakeAmount = 0.03f;
constexpr float kSoftShakeSec = 0.6f;
constexpr float kSoftShakeAmount = 0.02f;
constexpr float kSoftHitVolume = 0.7f;
constexpr float kEnemyPauseSec = 1.5f;
constexpr float kPlayerPauseSec = 1.5f;
constexpr float kBothPauseSec = 2.0f;
constexpr float kStartClearSec = 0.5f;
constexpr float kBellDelaySec = 7.0f;
constexpr float kPanelDelaySec = 10.0f;
constexpr float kSlowMoScale = 0.5f;
constexpr float kSlowMoSec = 1.7f;                 // game time
constexpr const char* kLoserFallTrigger = "Fall";  // round-end loser controller

// The effect is an existing entity moved to the marker, not a new copy, so a second hit takes it
// away from the first. Restart makes it play again even if it was still active.
void placeEffect(Entity* effect, Entity* marker) {
    if (!effect || !marker) return;
    effect->transform().setPosition(marker->transform().position());
    effect->transform().setRotation(marker->transform().rotation());
    effect->SetActive(true);
    if (ParticleEffect* p = effect->get<ParticleEffect>()) p->Restart();
}
}  // namespace

void HitReaction::Start() {
    U_S = entity().get<User_Stats>();
    Entity* settings = scene().findWithTag("GameSettings");
    Global_Script = settings ? settings->get<FKManage>() : nullptr;
    hitHappend = false;
    Invoke("Wait", kStartClearSec);
}

void HitReaction::Update() {
    knockOutCheck();
    // Falls and get-ups of the opponent cannot be hit.
    Entity* target = U_S ? U_S->Target : nullptr;
    Animator* targetAnim = target ? target->get<Animator>() : nullptr;
    // This reads the target's animator, so AllowHit describes the opponent although it is stored
    // on the attacker. HitReact uses the value left by the last Update.
    stateInfo = targetAnim ? targetAnim->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    AllowHit = !(stateInfo.IsName("GetUpSupine") || stateInfo.IsName("GetUpProne") ||
                 stateInfo.IsName("Fall"));
}

void HitReaction::knockOutCheck() {
    if (!U_S) return;
    // Alive is set to true again on each Update above the limit, so clearing it elsewhere does not
    // last while health is high. Exactly 5 already counts as knocked out, which Death relies on.
    if (U_S->Health > kKnockOutHealth) {
        U_S->Alive = true;
        return;
    }
    // The round end deactivates this body, which ends this branch; the flag keeps it to once
    // also when there is no round end to do that.
    if (knockedOut_) return;
    knockedOut_ = true;
    const bool isPlayer = entity().compareTag("Player");
    // RoundEnd is given the winner's tag, while name below keeps the loser's; WinLoosePanel later
    // decides by name.
    if (ComboManager* cm = ComboManager::cm_Instance.get())
        cm->RoundEnd(isPlayer ? "Enemy" : "Player");
    name = isPlayer ? "Player" : "Enemy";
    // The round end has just put the loser on his combo body: a struck fighter drops there;
    // one whose combo pool ran dry already lies where the last combo threw him.
    if (!comboPoolEmptied_)
        if (LevelManager* lm = LevelManager::level_Manager.get())
            if (Entity* body = isPlayer ? lm->playerComboBody() : lm->enemyComboBody())
                if (Animator* a = body->get<Animator>()) a->SetTrigger(kLoserFallTrigger);
    if (UI* ui = UI::ui_Intance.get()) ui->onKnockOut();
    engine().emit("knock_out", {{"loser", name},
                                {"cause", comboPoolEmptied_ ? "combo" : "health"},
                                {"time", time().time}});
    // Both calls have to fire although the round end has switched this body off. The bell comes
    // first, at 7 seconds, and the panel 3 seconds of game time after it.
    Invoke("WaitForBell", kBellDelaySec);
    Invoke("WinLoosePanel", kPanelDelaySec);
}

// A swing is strongest when health and stamina are level, whatever their height. Health 80 and
// stamina 40 give a ratio of 0.5, so a HitDamage of 10 becomes 5; health 40 and stamina 40 give
// the full 10. Without User_Stats both count as zero and the ratio is 1.
void HitReaction::SetDamage(float HitDamage) {
    const float h = U_S ? U_S->Health : 0.0f;
    const float s = U_S ? U_S->Stamina : 0.0f;
    // The smaller over the larger; two zeros count as equal rather than dividing by zero.
    const float num = h < s ? h : s;
    const float den = h < s ? s : h;
    const float ratio = den != 0.0f ? num / den : 1.0f;
    Stamina = ratio;
    Damage = ratio * HitDamage;
}

const AudioClip* HitReaction::randomClip(const std::vector<const AudioClip*>& clips) {
    if (clips.empty()) return nullptr;
    // The random range includes its upper end, so the last valid index is passed; the empty list
    // has to be turned away first, as it would give -1.
    const int last = static_cast<int>(clips.size()) - 1;
    return clips[static_cast<std::size_t>(engine().random().rangeInclusive(0, last))];
}

void HitReaction::shakeCamera(float timer, float amount) {
    if (!U_S || !U_S->UserCam) return;
    if (CameraRig* rig = U_S->UserCam->get<CameraRig>()) {
        rig->ShakeTimer = timer;
        rig->ShakeAmount = amount;
    }
}

// Runs on the attacker. The early returns drop a swing without sound or event when the attacker is
// blocking, the target is too far, getting up, falling or no longer alive. After them a blocking
// target loses stamina only, and any other target takes the full hit.
void HitReaction::HitReact(int HitID) {
    if (!U_S || U_S->Block || !U_S->Target) return;
    Entity& target = *U_S->Target;
    const Vec3 here = entity().transform().position();
    // The comparison is strict, so a target at exactly DistanceToReact is missed.
    if (!(distance(here, target.transform().position()) < DistanceToReact)) return;
    User_Stats* ts = target.get<User_Stats>();
    Animator* ta = target.get<Animator>();
    if (!ts || !ta || !AllowHit || !ts->Alive) return;

    if (ts->Block) {
        if (const AudioClip* c = randomClip(BlockSFXlow)) playClipAtPoint(engine(), c, here, 1.0f);
        // A block costs the defender three times the damage in stamina and no health: Damage 5
        // takes 15.
        if (!Online) ts->Stamina -= kBlockStaminaFactor * Damage;
        engine().emit("strike_blocked", {{"attacker", entity().tag()}, {"damage", Damage}});
        return;
    }
    // A target in the middle of his own attack keeps his animation but still takes the damage
    // below. HitID is set before the trigger so that it is in place when the animator reacts.
    if (ta->GetFloat("Attacking") == 0.0f) {
        ta->SetFloat("HitID", static_cast<float>(HitID));
        ta->SetTrigger("Hit");
    }
    // Online hits change no health and emit no event here; the sounds, the shake and the score
    // further down still apply.
    if (Online) {
        hitHappend = false;
    } else {
        hitHappend = true;
        ComboManager* cm = ComboManager::cm_Instance.get();
        if (entity().compareTag("Enemy")) {
            if (cm) {
                cm->forEnemyReaction = true;
                cm->enemyComboCounter += 1;
                cm->tauntOfPlayer = true;
            }
            // Ends the enemy reaction flag raised just above after 1.5 seconds.
            Invoke("DelayForWhileEnemy", kEnemyPauseSec);
        } else if (entity().compareTag("Player")) {
            if (cm) {
                cm->tauntOfEnemy = true;
                cm->forEnemyReaction = true;
                cm->forPlayerReaction = true;
            }
            LevelSelection* ls = LevelSelection::levelSelection_Instance.get();
            // With the mobile controller showing, the player's flag is cleared after 1.5 seconds
            // and the enemy's after 2, when both are cleared together.
            if (ls && ls->mobileController && ls->mobileController->activeInHierarchy()) {
                Invoke("DelayForWhile", kPlayerPauseSec);
                Invoke("DelayForWhilePlayer", kBothPauseSec);
            }
        }
        engine().emit("strike_landed", {{"attacker", entity().tag()}, {"damage", Damage}});
        // The damage goes through the target's own component because TakeDamage adjusts it by the
        // victim's tag and the mode.
        if (HitReaction* th = target.get<HitReaction>()) th->TakeDamage(Damage);
    }

    // Strictly above 5: a Damage of exactly 5 gets the softer shake and volume and no boom.
    if (Damage > kHardHitDamage) {
        if (HardHitBoom) playClipAtPoint(engine(), HardHitBoom, here, 1.0f);
        if (const AudioClip* c = randomClip(HitSFXlow)) playClipAtPoint(engine(), c, here, 1.0f);
        shakeCamera(kHardShakeSec, kHardShakeAmount);
    } else {
        shakeCamera(kSoftShakeSec, kSoftShakeAmount);
        if (const AudioClip* c = randomClip(HitSFXlow))
            playClipAtPoint(engine(), c, here, kSoftHitVolume);
    }

    // Only the local player's body scores, and only with a reward switched on. The product is cut
    // to a whole number: score 100 and Damage 5.5 add 550.
    if (Global_Script && Global_Script->LocalPlayer == &entity() &&
        (Global_Script->OfflineReward || Global_Script->OnlineReward))
        Global_Script->LocalScore += static_cast<int>(score * Damage);
}

// Runs on the victim. The player loses the amount plus 1 in each mode, while the enemy's extra
// shrinks as the mode rises. For an amount of 4 the enemy loses 6, 5 or 4 in modes 1, 2 and 3, and
// the player 5. Any other mode leaves the enemy unhurt.
void HitReaction::TakeDamage(float amount) {
    if (!U_S) return;
    float d = amount + 1.0f;
    if (entity().compareTag("Enemy")) {
        switch (engine().module<Preferences>().GetInt(state::kMode.name)) {
            case 1:
                d = amount + 2.0f;
                break;
            case 2:
                d = amount + 1.0f;
                break;
            case 3:
                d = amount;
                break;
            default:
                d = 0.0f;
                break;
        }
    }
    U_S->Health -= d;
}

// Expects the plain damage, as the factor of 3 is applied here.
void HitReaction::TakeStamina(float amount) {
    if (U_S) U_S->Stamina -= kBlockStaminaFactor * amount;
}

void HitReaction::InitiationOfParticle(const std::string& hitPoint) {
    if (!hitHappend) return;
    // Using up the flag gives one landed hit at most one effect, even if the clip sends several
    // events. An unknown hitPoint uses it up too.
    hitHappend = false;
    VFXManager* vfx = VFXManager::vfx_Instance.get();
    if (!vfx) return;
    if (hitPoint == "LeftLeg")
        placeEffect(vfx->kick_VFX, leftKickHit);
    else if (hitPoint == "RightLeg")
        placeEffect(vfx->kick_VFX, rightKickHit);
    else if (hitPoint == "LeftHand")
        placeEffect(vfx->punch_VFX, leftPunchHit);
    else if (hitPoint == "RightHand")
        placeEffect(vfx->punch_VFX, rightPunchHit);
}

void HitReaction::WaitForBell() {
    Camera* mainCam = Camera::main(scene());
    Entity* cam = mainCam ? &mainCam->entity() : nullptr;
    if (cam)
        if (RotateArounds* r = cam->get<RotateArounds>()) r->setEnabled(false);
    if (U_S) U_S->Alive = false;
    // The body has been off since the knock-out, so its own per-frame bridge no longer runs:
    // the puppet is told here that the fighter is out.
    if (User_StateModifier* m = entity().get<User_StateModifier>()) m->apply();
    // The animator may sit on the camera or on a parent, so the walk goes upwards and triggers
    // only the nearest one.
    for (Entity* e = cam; e; e = e->parent())
        if (Animator* a = e->get<Animator>()) {
            a->SetTrigger("RoundEnd");
            break;
        }
    if (SlowmotionKO && !appliedSlowmo) {
        engine().setTimeScale(kSlowMoScale);
        // The delay counts game time, so at half speed the 1.7 seconds last 3.4 on the clock.
        Invoke("StopSlowMo", kSlowMoSec);
    }
}

void HitReaction::StopSlowMo() {
    engine().setTimeScale(1.0f);
    // Set when the slow motion ends, so a later bell does not start it again.
    appliedSlowmo = true;
}

void HitReaction::WinLoosePanel() {
    UI* ui = UI::ui_Intance.get();
    if (!ui) return;
    // name is the loser's tag set by knockOutCheck, so "Player" means the match was lost.
    if (name == "Player")
        ui->onFail();
    else
        ui->onLevelComplete();
}

void HitReaction::DelayForWhile() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->forPlayerReaction = false;
}

void HitReaction::DelayForWhileEnemy() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->forEnemyReaction = false;
}

void HitReaction::DelayForWhilePlayer() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) {
        cm->forEnemyReaction = false;
        cm->forPlayerReaction = false;
    }
}

// Start schedules this for half a second in, so both reaction flags begin the fight cleared
// whatever set them before.
void HitReaction::Wait() {
    DelayForWhilePlayer();
}

// Delivered when the body is active again, that is once the exchange that emptied the pool
// has handed back to free fighting; the knock-out check then ends the match as for a strike,
// once, and never in the middle of the exchange's own body swaps.
void HitReaction::Death() {
    // A fighter already out, or at 5 or below through strikes, is left as he is, so the reported
    // cause stays "health".
    if (!U_S || knockedOut_ || U_S->Health <= kKnockOutHealth) return;
    // Lowering health to exactly the limit is enough: the next Update finds it no longer above 5
    // and runs the usual knock-out.
    U_S->Health = kKnockOutHealth;
    comboPoolEmptied_ = true;
}

}  // namespace tb

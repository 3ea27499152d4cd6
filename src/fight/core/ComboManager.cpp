/*
 * Stages the scripted parts of a fight: free-fight bodies are swapped for combo bodies, which play
 * a matched pair of moves and are then swapped back. OnComboClick starts a short set-up,
 * DelayForCombo places the bodies and opens an exchange, firstContact triggers the moves once the
 * bodies touch, and onAnimationComplete returns both fighters to free fighting. A single exchange
 * slot records what is running, and a watchdog ends one that overruns. RoundEnd overrides all of
 * it: it drops any exchange, sets roundOver_ so that no new one begins, and leads through the
 * settle check to the celebration and the count.
 */
#include "ComboManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include "LevelManager.h"
#include "OnComboEnemy.h"
#include "fight/combat/HealthSystem.h"
#include "fight/combat/UI.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

#include "platform/animation/AnimatorController.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiButton.h"

namespace tb {

namespace {
constexpr float kComboSetupSec = 0.4f;
constexpr float kContactDistance = 1.0f;  // combo bodies this close (or closer) touch
constexpr float kTauntDistance = 1.4f;    // free-fight bodies must be farther apart
constexpr float kSlowdownDelaySec = 0.6f;
constexpr float kSlowdownSpeed = 0.6f;
constexpr float kHammerBlockAfterComboSec = 8.0f;
constexpr float kReceiverRestHeight = 0.3f;
constexpr float kDefaultFovDeg = 47.0f;
// Measured from the player's free body to a round-end point; at this distance or beyond, the
// point's spots are not used.
constexpr float kRoundEndPointReach = 1.5f;
constexpr float kSettleDistance = 1.0f;
constexpr float kWaitForLoserSec = 3.0f;
const Vec3 kRoundEndCameraPos(0.35f, 1.25f, -2.71f);
const Vec3 kRoundEndCameraEuler(16.726f, -0.7f, -1.1136f);

Animator* animatorOf(Entity* e) {
    return e ? e->get<Animator>() : nullptr;
}

// A missing body or health component counts as 0, which makes comboRequestAllowed refuse the
// combo.
int currentHp(Entity* body) {
    if (!body) return 0;
    const HealthSystem* hs = body->get<HealthSystem>();
    return hs ? hs->CurrentHp : 0;
}

void copyPose(Entity* from, Entity* to) {
    if (!from || !to) return;
    to->transform().setPosition(from->transform().position());
    to->transform().setRotation(from->transform().rotation());
}

void setBool(Entity* e, const char* name, bool v) {
    if (Animator* a = animatorOf(e)) a->SetBool(name, v);
}

// An empty controller asset leaves the animator with the one it has.
void setController(Entity* e, const ControllerAsset& c) {
    if (Animator* a = animatorOf(e); a && c) a->setController(c);
}

// One play of the longest clip a controller can show, at its state's speed.
float longestClipSec(const ControllerAsset& c) {
    float longest = 0.0f;
    if (!c) return longest;
    // A 2 s clip in a state at speed 0.5 counts as 4 s, and reverse playback counts like forward.
    // States with a speed of about zero are skipped, as dividing by it would give a huge or
    // infinite length.
    for (const AnimatorController::State& st : c->states())
        for (const AnimatorController::Child& ch : st.children)
            if (ch.clip && std::abs(st.speed) > 1e-3f)
                longest = std::max(longest, ch.clip->lengthSec / std::abs(st.speed));
    return longest;
}

// A controller array that does not cover the index is refused, never read past its end.
const ControllerAsset* pick(const std::vector<ControllerAsset>& list, int i) {
    // The sign is tested before the cast, because -1 as a size_t would become a huge index.
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)]
                                                       : nullptr;
}
}  // namespace

Ref<ComboManager> ComboManager::cm_Instance;

void ComboManager::Start() {
    if (!cm_Instance) cm_Instance = refAs<ComboManager>();
    if (playerComboButton) playerComboButton->SetActive(true);
    if (fillButton) fillButton->SetActive(true);
    if (cameraPivot) cameraPivot->SetActive(true);
    if (playerAttackButton) playerAttackButton->SetActive(false);

    // These two flags come out of Start with the values they went in with, while the flags listed
    // below are cleared.
    const bool keepSecondCallForEnemy = isSecondCallForEnemy;
    const bool keepEnemyEnter = isEnemyEnter;
    for (bool* flag : {&playerH_Attack,
                       &playerC_Attack,
                       &playerS_Attack,
                       &playerT_Attack,
                       &tauntOfEnemy,
                       &tauntOfPlayer,
                       &tauntDelay,
                       &isComboActive,
                       &isPostioned,
                       &forEnemyReaction,
                       &forPlayerReaction,
                       &isComboOver,
                       &isEntryCombo,
                       &cameraView,
                       &isPlayerInside,
                       &isEnemyInside,
                       &ishammerPicked,
                       &hammerAttackLess1,
                       &hammerAttackGreater1,
                       &hammerAttackGreater2,
                       &hammerButtonClick,
                       &hammerButtonClickByPlayer,
                       &isHammerAttackHappend,
                       &isEnemyAttacking,
                       &isChairButtonPressed,
                       &isChairNear,
                       &isTableNear,
                       &isStairNear,
                       &isChairNear_Enemy,
                       &isTableNear_Enemy,
                       &isStairNear_Enemy,
                       &chairAttackPressed,
                       &isEnemyChairAttack,
                       &isRoundEned,
                       &isSecondCall,
                       &isPlayerEnter,
                       &playerIsCalled,
                       &IsAttackByEnemy})
        *flag = false;
    isSecondCallForEnemy = keepSecondCallForEnemy;
    isEnemyEnter = keepEnemyEnter;
    // Despite its name, true is the value that allows combos: comboControlAvailability needs it to
    // enable the button, and PlayerComboButtonNonIteractive clears it for a while.
    ComboDisabler = true;
    // Starts set; WaitForHammer clears it, 8 s after a combo has ended.
    hammerAttackHappening = true;

    cameraViewValue = kDefaultFovDeg;
    counter = enemyComboCounter = randAnimator = hammerAttackCount = comboRandForEnemy = 0;
    comboPerson = "Player";
    setZoom(1);

    if (LevelManager* lm = LevelManager::level_Manager.get()) {
        TempValue1st = lm->playerRand;
        TempValuse2nd = lm->s_playerRand;
        TempValue1st_E = lm->enemyRand_1;
        TempValuse2nd_E = lm->s_enemyRand;
    }
}

// Zoom 1 is used at the start and after a combo, 2 while a combo is staged. The animator is
// enabled first so that the change plays even if it had been switched off.
void ComboManager::setZoom(int zoom) {
    if (Animator* a = animatorOf(cameraPivot)) {
        a->setEnabled(true);
        a->SetInteger("Zoom", zoom);
    }
}

// The watchdog runs last, so an exchange that one of the steps above closes in this frame is not
// also timed out.
void ComboManager::Update() {
    tagSteps();                   // 1: player to corner, partner in, opponent's likewise
    comboControlAvailability();   // 2
    firstContact();               // 3
    enemyComboCounterStep();      // 4
    freeFightTaunts();            // 5
    playerPropCheck();            // 6
    enemyPropCheck();             // 7
    hammerApproachStep();         // 8
    hammerControlAvailability();  // 9
    enemyHammerDecision();        // 10
    roundEndSettleCheck();        // 11
    scriptedExchangeWatchdog();
}

void ComboManager::comboControlAvailability() {
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* body = lm ? lm->playerBody() : nullptr;
    // DelayForCombo deactivates the player's free body, so the body test also keeps the controls
    // off while a combo is playing. The button stays visible but dead, whereas fillButton is
    // hidden.
    const bool usable =
        ComboDisabler && body && body->activeInHierarchy() && !(isPlayerInside && isEnemyInside);
    if (playerComboButton)
        if (UiButton* b = playerComboButton->get<UiButton>()) b->interactable = usable;
    if (fillButton) fillButton->SetActive(usable);
}

bool ComboManager::comboRequestAllowed() const {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return false;
    // Both fighters need at least 2 health: at 1 or 0 on either side the request is refused.
    return currentHp(lm->playerBody()) > 1 && currentHp(lm->enemyBody()) > 1 && !isEntryCombo;
}

bool ComboManager::comboSetupPending() const {
    // The set-up counts as pending only while its coroutine frame exists and has not finished, so
    // an early co_return in DelayForCombo lifts the block as well.
    const auto frame = comboSetup_.lock();
    return frame && frame->handle && !frame->handle.done();
}

void ComboManager::OnComboClick(const std::string& side) {
    // The closing scene holds once the round is over.
    if (roundOver_) return;
    // One exchange at a time: a second request inside the set-up window, or one while a move
    // runs, would stage the bodies again under the first and leave its flags behind.
    if (comboSetupPending() || exchange_.running) return;
    if (side == "Player") {
        // The prop test comes before the health test, so near a prop the request goes to
        // ChairTableAttack whatever comboRequestAllowed would answer.
        if (isChairNear || isTableNear || isStairNear) {
            ChairTableAttack("Player");
            return;
        }
        if (!comboRequestAllowed() || (isPlayerInside && isEnemyInside)) return;
        // The handle is kept so that comboSetupPending can refuse a second request and RoundEnd
        // can stop a set-up that is still waiting.
        comboSetup_ = StartCoroutine(DelayForCombo("Player"));
    } else if (side == "Enemy") {
        // The opponent's request: the same exchange with the halves swapped, no prop redirect.
        if (!comboRequestAllowed()) return;
        comboSetup_ = StartCoroutine(DelayForCombo("Enemy"));
    }
}

void ComboManager::swapToCombo(Entity* freeBody, Entity* comboBody) {
    if (comboBody) comboBody->SetActive(true);
    if (freeBody) freeBody->SetActive(false);
}

void ComboManager::swapToFree(Entity* freeBody, Entity* comboBody) {
    if (freeBody) freeBody->SetActive(true);
    if (comboBody) comboBody->SetActive(false);
}

void ComboManager::faceEachOther(Entity* a, Entity* b) {
    if (!a || !b) return;
    // Level turns only: a height difference must not tilt the bodies.
    const Vec3 pa = a->transform().position();
    const Vec3 pb = b->transform().position();
    // Each body looks at the other's x and z but at its own height. With a at (0, 0, 0) and b at
    // (2, 1, 0), a looks at (2, 0, 0) and b at (0, 1, 0).
    a->transform().lookAt(Vec3(pb.x, pa.y, pb.z));
    b->transform().lookAt(Vec3(pa.x, pb.y, pa.z));
}

// The side is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary string would dangle after the first wait.
Co ComboManager::DelayForCombo(std::string side) {
    co_await tb::Wait{kComboSetupSec};
    LevelManager* lm = LevelManager::level_Manager.get();
    // A round end inside the set-up window has staged the closing scene, and a move that began
    // meanwhile owns the bodies: the set-up gives way to either.
    if (!lm || roundOver_ || exchange_.running) co_return;
    isComboActive = true;
    hammerAttackHappening = true;
    comboPerson = side;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    // Poses are copied before the swap so that the combo bodies appear where the free ones stood.
    // faceEachOther has to follow the copies, which would otherwise overwrite its turn.
    copyPose(pFree, pCombo);
    copyPose(eFree, eCombo);
    swapToCombo(pFree, pCombo);
    swapToCombo(eFree, eCombo);
    faceEachOther(pCombo, eCombo);
    // One index reads both lists, so the attacking and receiving moves belong together. If either
    // list does not reach that index, both bodies keep their present controllers.
    const ControllerAsset* attacker = pick(comboPlayersAnimator, randAnimator);
    const ControllerAsset* receiver = pick(comboEnemiesAnimator, randAnimator);
    if (attacker && receiver) {
        // The lists go by role, not by side: comboPlayersAnimator holds the attacker's half and
        // comboEnemiesAnimator the receiver's, so an attack by the opponent swaps who gets which.
        if (side == "Player") {
            setController(pCombo, *attacker);
            setController(eCombo, *receiver);
        } else if (side == "Enemy") {
            setController(eCombo, *attacker);
            setController(pCombo, *receiver);
        }
    }
    setZoom(2);
    // The time allowed grows with the longer of the two controllers' clips but never drops below
    // the floor. Without a matching pair the floor alone applies.
    float limitSec = kExchangeLimitFloorSec;
    if (attacker && receiver)
        limitSec = std::max(limitSec, kExchangeClipAllowance * std::max(longestClipSec(*attacker),
                                                                        longestClipSec(*receiver)));
    // The name must equal the one onAnimationComplete passes to endScriptedExchange, or a finished
    // combo would stay open until the watchdog forced it to end. The returned bool can be ignored,
    // as the same conditions were tested after the wait.
    beginScriptedExchange("combo", limitSec, [this] { endComboNow(); });
    engine().emit("combo_start", {{"side", side}, {"pair", randAnimator}});
}

void ComboManager::firstContact() {
    if (!isComboActive) return;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    if (!pCombo || !eCombo) return;
    // While the bodies are farther apart than this, isComboActive stays set and the test repeats
    // each frame, until they touch or the watchdog ends the combo.
    if (distance(pCombo->transform().position(), eCombo->transform().position()) > kContactDistance)
        return;
    // Cleared at once so that one exchange triggers its moves a single time, even though the
    // bodies stay close in the following frames.
    isComboActive = false;
    // Chooses the pair for the next combo; the current one already has its controllers. With three
    // entries the index runs 0, 1, 2, 0, and with an empty list it stays at 0, which pick refuses.
    ++randAnimator;
    if (randAnimator >= static_cast<int>(comboEnemiesAnimator.size())) randAnimator = 0;
    // The animator parameters also name roles: playerCombo starts the attacking half and
    // enemyCombo the receiving half, on whichever body has that part. isPostioned remembers that
    // the player attacked, so that onAnimationComplete can find the receiver.
    if (comboPerson == "Player") {
        setBool(pCombo, "playerCombo", true);
        setBool(eCombo, "enemyCombo", true);
        isPostioned = true;
    } else if (comboPerson == "Enemy") {
        setBool(eCombo, "playerCombo", true);
        setBool(pCombo, "enemyCombo", true);
        isPostioned = false;
    } else {
        return;
    }
    // The slow-down begins 0.6 s after contact, and AnimationSpeedSlower schedules the return to
    // normal speed another 0.6 s later, at 1.2 s.
    Invoke("AnimationSpeedSlower", kSlowdownDelaySec);
}

void ComboManager::AnimationSpeedSlower() {
    if (LevelManager* lm = LevelManager::level_Manager.get()) {
        if (Animator* a = animatorOf(lm->playerComboBody())) a->speed = kSlowdownSpeed;
        if (Animator* a = animatorOf(lm->enemyComboBody())) a->speed = kSlowdownSpeed;
    }
    Invoke("AnimationSpeedFaster", kSlowdownDelaySec);
}

void ComboManager::AnimationSpeedFaster() {
    if (LevelManager* lm = LevelManager::level_Manager.get()) {
        if (Animator* a = animatorOf(lm->playerComboBody())) a->speed = 1.0f;
        if (Animator* a = animatorOf(lm->enemyComboBody())) a->speed = 1.0f;
    }
}

void ComboManager::onAnimationComplete() {
    // A late completion event of a move the round end interrupted: the fighters stay on their
    // round-end moves.
    if (roundOver_) return;
    endScriptedExchange("combo");
    isComboOver = true;
    isComboActive = false;
    cameraViewValue = kDefaultFovDeg;
    setZoom(1);
    LevelManager* lm = LevelManager::level_Manager.get();
    if (lm) {
        Entity* pFree = lm->playerBody();
        Entity* eFree = lm->enemyBody();
        Entity* pCombo = lm->playerComboBody();
        Entity* eCombo = lm->enemyComboBody();
        // With isPostioned set the player attacked, so the opponent's combo body is the receiver.
        // Its height is set before the poses are copied back, so that the free body takes it over
        // too.
        if (Entity* receiver = isPostioned ? eCombo : pCombo) {
            Vec3 p = receiver->transform().position();
            p.y = kReceiverRestHeight;
            receiver->transform().setPosition(p);
        }
        copyPose(pCombo, pFree);
        copyPose(eCombo, eFree);
        swapToFree(pFree, pCombo);
        swapToFree(eFree, eCombo);
    }
    engine().emit("combo_end", {{"side", comboPerson}});
    // Cleared after the event, which still reports the side. From here OnTauntCall finds no body
    // to animate until the next combo names one.
    comboPerson.clear();
    Invoke("WaitForHammer", kHammerBlockAfterComboSec);
}

void ComboManager::WaitForHammer() {
    hammerAttackHappening = false;
}

void ComboManager::resetComboSpeeds() {
    // Both pending calls are cancelled before the speed is restored; otherwise a slow-down already
    // scheduled would set it back to 0.6 afterwards.
    CancelInvoke("AnimationSpeedSlower");
    CancelInvoke("AnimationSpeedFaster");
    AnimationSpeedFaster();
}

// The forced way out of a combo, called by the watchdog. It clears what an unfinished move leaves
// behind, then takes the normal completion path, so the bodies are swapped back just as after a
// finished move.
void ComboManager::endComboNow() {
    LevelManager* lm = LevelManager::level_Manager.get();
    // The damage guard of a move that never reported its end would refuse every later combo's
    // blow on these bodies.
    for (Entity* body : {lm ? lm->playerComboBody() : nullptr, lm ? lm->enemyComboBody() : nullptr})
        if (OnComboEnemy* relay = body ? body->get<OnComboEnemy>() : nullptr)
            relay->isStateGet = false;
    resetComboSpeeds();
    onAnimationComplete();
}

// ---- Scripted exchanges ------------------------------------------------------------------

bool ComboManager::beginScriptedExchange(std::string name, float limitSec,
                                         std::function<void()> forceEnd) {
    // There is one slot for all exchanges. False means that nothing was recorded: the running
    // exchange keeps its own limit and callback, and the watchdog will not time the refused one.
    if (roundOver_ || exchange_.running) return false;
    exchange_.running = true;
    exchange_.name = std::move(name);
    exchange_.startedAt = time().time;
    exchange_.limitSec = limitSec;
    exchange_.forceEnd = std::move(forceEnd);
    return true;
}

void ComboManager::endScriptedExchange(std::string_view name) {
    // A report under another name is ignored, so the late end of one exchange cannot close a
    // different one that has since begun.
    if (!exchange_.running || exchange_.name != name) return;
    exchange_.running = false;
    exchange_.forceEnd = nullptr;
}

void ComboManager::scriptedExchangeWatchdog() {
    if (!exchange_.running || roundOver_) return;
    const double ranSec = time().time - exchange_.startedAt;
    if (ranSec < exchange_.limitSec) return;
    char text[160];
    std::snprintf(text, sizeof text,
                  "fight: the %s exchange has not finished after %.1f s; both fighters go back to "
                  "free fighting",
                  exchange_.name.c_str(), ranSec);
    logInfo(text);
    engine().emit("exchange_timeout", {{"exchange", exchange_.name}, {"seconds", ranSec}});
    // The forced end normally reports the end itself; the exchange is over either way.
    std::function<void()> forceEnd = std::move(exchange_.forceEnd);
    // The slot is emptied before the callback runs. A call to endScriptedExchange from inside it
    // then finds nothing running and returns, and the callback itself lives on in the local copy
    // while it executes.
    exchange_.running = false;
    exchange_.forceEnd = nullptr;
    if (forceEnd) forceEnd();
}

void ComboManager::enemyComboCounterStep() {
    if (enemyComboCounter != 2) return;
    // Reset even when the opponent's free body is hidden, so that chance is dropped rather than
    // saved for later.
    enemyComboCounter = 0;
    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* eFree = lm ? lm->enemyBody() : nullptr;
    if (eFree && eFree->activeInHierarchy()) EnemyComboTurnOn();
}

void ComboManager::EnemyComboTurnOn() {
    // On 0 the opponent asks for a combo; on 1 nothing happens until the counter reaches 2 again.
    comboRandForEnemy = engine().random().rangeInclusive(0, 1);
    if (comboRandForEnemy == 0) OnComboClick("Enemy");
}

void ComboManager::freeFightTaunts() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    if (!pFree || !eFree) return;
    // A taunt requested while the bodies are close is not lost: its flag stays set and the taunt
    // plays once they are more than 1.4 apart.
    if (distance(pFree->transform().position(), eFree->transform().position()) <= kTauntDistance)
        return;
    // The flags work crosswise: tauntOfEnemy plays a taunt on the player's body and tauntOfPlayer
    // one on the opponent's. Only the first sets tauntDelay, which EnemyTaunt clears.
    if (tauntOfEnemy) {
        tauntDelay = true;
        tauntOfEnemy = false;
        if (Animator* a = animatorOf(pFree))
            a->SetInteger("PlayerTaunt", engine().random().rangeInclusive(1, 3));
    }
    if (tauntOfPlayer) {
        tauntOfPlayer = false;
        if (Animator* a = animatorOf(eFree))
            a->SetInteger("EnemyTaunt", engine().random().rangeInclusive(1, 3));
    }
}

void ComboManager::EnemyTaunt() {
    tauntDelay = false;
}
void ComboManager::PlayerTauntDelay() {}
void ComboManager::LookAtTarget() {}

void ComboManager::OnTauntCall() {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* body = comboPerson == "Player"  ? lm->playerComboBody()
                   : comboPerson == "Enemy" ? lm->enemyComboBody()
                                            : nullptr;
    if (Animator* a = animatorOf(body))
        a->SetInteger("Taunt", engine().random().rangeInclusive(1, 3));
}

void ComboManager::PlayerComboButtonNonIteractive(float t) {
    if (playerComboButton)
        if (UiButton* b = playerComboButton->get<UiButton>()) b->interactable = false;
    // This flag is what keeps the button off: comboControlAvailability recomputes interactable
    // every frame and would undo the direct change above.
    ComboDisabler = false;
    StartCoroutine(PlayerComboButtonIteractive(t));
}

Co ComboManager::PlayerComboButtonIteractive(float time) {
    co_await tb::Wait{time};
    ComboDisabler = true;
}

void ComboManager::CameraZoomOut() {
    // The test is made before the step, so a value of 55 still moves to 56 and then stops.
    // CameraZoomIn likewise ends at 44.
    if (cameraViewValue <= 55.0f) cameraViewValue += 1.0f;
}

void ComboManager::CameraZoomIn() {
    if (cameraViewValue >= 45.0f) cameraViewValue -= 1.0f;
}

// ---- Round end --------------------------------------------------------------------------

Entity* ComboManager::winnerComboBody() const {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return nullptr;
    // Any name other than "Player" counts as a win for the opponent, here and in loserComboBody.
    return winnerPerson == "Player" ? lm->playerComboBody() : lm->enemyComboBody();
}

Entity* ComboManager::loserComboBody() const {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return nullptr;
    return winnerPerson == "Player" ? lm->enemyComboBody() : lm->playerComboBody();
}

void ComboManager::RoundEnd(const std::string& w) {
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    // The closing scene replaces whatever exchange was under way, for the rest of the match: a
    // pending combo set-up is dropped, a combo closing in never reaches first contact, its
    // slow-down does not reach the round-end moves, and the watchdog stands down.
    // A tag under way is finished first: each side must have its fighter in the ring to stage.
    finishTagNow();
    roundOver_ = true;
    roundEndAt_ = time().time;
    StopCoroutine(comboSetup_);
    comboSetup_.reset();
    isComboActive = false;
    // The callback is discarded without being run, since running it would swap the bodies back to
    // free fighting in the middle of the closing scene.
    exchange_ = Exchange{};
    Entity* pFree = lm->playerBody();
    Entity* eFree = lm->enemyBody();
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    const bool playerWins = w == "Player";

    for (Entity* point : roundEndPoints) {
        // A usable point needs two children, the loser's spot first and the winner's second;
        // points without them are skipped, as are all points when a free body is missing.
        if (!point || !pFree || !eFree || point->children().size() < 2) continue;
        if (distance(point->transform().position(), pFree->transform().position()) >=
            kRoundEndPointReach)
            continue;
        Entity* loserSpot = point->children()[0];
        Entity* winnerSpot = point->children()[1];
        copyPose(playerWins ? winnerSpot : loserSpot, pFree);
        copyPose(playerWins ? loserSpot : winnerSpot, eFree);
    }
    winnerPerson = w;
    // The combo bodies take their places from the free ones, so this has to follow the move to the
    // spots above.
    copyPose(pFree, pCombo);
    copyPose(eFree, eCombo);
    swapToCombo(pFree, pCombo);
    swapToCombo(eFree, eCombo);
    if (playerWins) {
        setController(eCombo, loser);
        setController(pCombo, winner);
        // Only the winner is turned to face the other fighter; the loser keeps the rotation copied
        // from the free body.
        if (pCombo && eCombo) pCombo->transform().lookAt(eCombo->transform().position());
    } else {
        setController(eCombo, winner);
        setController(pCombo, loser);
        if (pCombo && eCombo) eCombo->transform().lookAt(pCombo->transform().position());
    }
    resetComboSpeeds();
    if (_Camera) {
        // The flight starts where the camera is now, so a second call does not jump.
        if (TweenPosition* tp = _Camera->get<TweenPosition>()) {
            tp->from = _Camera->transform().localPosition;
            tp->to = kRoundEndCameraPos;
            tp->PlayFromStart();
            pos = tp;
        }
        if (TweenRotation* tr = _Camera->get<TweenRotation>()) {
            // Stored angles wrap at 360: start from the equivalent nearest the target so the
            // flight turns the short way.
            const Vec3 now = _Camera->transform().localEulerAngles();
            for (int i = 0; i < 3; ++i) {
                // For a stored angle of 350 and a target of 16.726, d is 333.274, and less 360 it
                // is -26.726. The flight then starts from -10, the same angle, and turns 26.726
                // degrees instead of 333. fmod keeps d within one turn, so a single correction is
                // enough.
                float d = std::fmod(now[i] - kRoundEndCameraEuler[i], 360.0f);
                if (d > 180.0f) d -= 360.0f;
                if (d < -180.0f) d += 360.0f;
                tr->from[i] = kRoundEndCameraEuler[i] + d;
            }
            tr->to = kRoundEndCameraEuler;
            tr->PlayFromStart();
            rot = tr;
        }
    }
    lastRot = kRoundEndCameraEuler;
    lastPos = kRoundEndCameraPos;
    // Arms roundEndSettleCheck. settled clears this flag again but leaves roundOver_ set, so
    // combos stay refused after the celebration has begun.
    isRoundEned = true;
    engine().emit("round_end", {{"winner", w}});
}

void ComboManager::roundEndSettleCheck() {
    if (!isRoundEned) return;
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return;
    Entity* pCombo = lm->playerComboBody();
    Entity* eCombo = lm->enemyComboBody();
    if (!pCombo || !eCombo) return;
    // Normally the closing moves bring the bodies within 1.0 of each other; failing that, the time
    // limit below lets the scene go on.
    if (distance(pCombo->transform().position(), eCombo->transform().position()) <
        kSettleDistance) {
        settled();
        return;
    }
    // Bodies that never come together must not hold back the celebration and the pin count.
    const double waitedSec = time().time - roundEndAt_;
    if (waitedSec < kSettleGiveUpSec) return;
    char text[128];
    std::snprintf(text, sizeof text,
                  "fight: the round-end bodies did not settle within %.1f s (%.2f apart); going on",
                  waitedSec,
                  distance(pCombo->transform().position(), eCombo->transform().position()));
    logInfo(text);
    settled();
}

void ComboManager::settled() {
    // Cleared first so that the check in the next frame does not schedule WaitForLoser again.
    isRoundEned = false;
    setBool(winnerComboBody(), "Idle", true);
    // If the bodies settle right after the round end, WaitForLoser runs 3 s in and the count takes
    // 3.5 s more, ending at about 6.5 s, shortly before UI raises its panel at 7 s.
    Invoke("WaitForLoser", kWaitForLoserSec);
}

void ComboManager::WaitForLoser() {
    // The HUD is optional: without it the win and lose moves still play, but the music is left
    // alone and there is no count.
    UI* hud = UI::ui_Intance.get();
    if (hud && hud->music)
        if (AudioSource* src = hud->music->get<AudioSource>()) src->setEnabled(false);
    setBool(winnerComboBody(), "Win", true);
    setBool(loserComboBody(), "Lose", true);
    if (hud) hud->LastCounter();
}

}  // namespace tb

/*
 * Runs the fight scene as a fixed chain of steps per frame that talk to each other through flags
 * and timers. The wait timer in roundBookkeeping starts a round, roundGate acts on that one frame
 * later, and downCheck raises RoundEnded for the next frame's bookkeeping. Fighter data is reached
 * through player() and opponent(), which can return null, so the steps check before use. The touch
 * actions write straight into the player's User_Stats, and punch and kick share onHitClick as a
 * lock.
 */
#include "FKManage.h"

#include <cctype>
#include <cmath>

#include "AIControlInput.h"
#include "IKControl.h"
#include "LeftAndroidController.h"
#include "User_Stats.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioOut.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "presentation/CameraRig.h"

namespace tb {

namespace {
constexpr float kReleaseSec = 0.5f;  // a new strike press is taken this long after a release
constexpr float kCineStepSec = 3.0f;
constexpr float kCineFovDeg = 35.0f;
constexpr float kGameFovDeg = 45.0f;
constexpr float kEndFovDeg = 40.0f;
// Share of the remaining way covered per call, not per second: after 100 calls about 37 percent is
// left (0.99 to the power 100), so the pace follows the frame rate.
constexpr float kHolderEasePerFrame = 0.01f;
constexpr float kTurnRatePerSec = 5.0f;
constexpr float kBarMax = 100.0f;
constexpr float kRoundWaitSec = 5.0f;
constexpr float kClockRestartSec = 59.0f;  // each minute counts down from 59

void setMainFov(Scene& scene, float deg) {
    if (Camera* cam = Camera::main(scene)) cam->fieldOfViewDeg = deg;
}

void setShown(Entity* e, bool on) {
    if (e) e->SetActive(on);
}

// Copies position and rotation but not scale. If either entity is missing the target keeps its
// pose, so callers can pass unset trackers.
void takePose(Entity* to, const Entity* from) {
    if (!to || !from) return;
    to->transform().setPosition(from->transform().position());
    to->transform().setRotation(from->transform().rotation());
}

void fillBars(UiSlider* stamina, UiSlider* health, UiImage* fill, const User_Stats& s) {
    for (UiSlider* bar : {stamina, health}) {
        if (!bar) continue;
        // The range is set before the values below, so they are applied against 0 to 100 and not
        // against whatever range the slider had.
        bar->minValue = 0.0f;
        bar->maxValue = kBarMax;
    }
    if (stamina) stamina->setValue(s.Stamina);
    if (health) health->setValue(s.Health);
    // The image takes a fraction where the sliders take points: a health of 75 fills 0.75 of it.
    if (fill) fill->setFillAmount(s.Health / kBarMax);
}

std::string upper(std::string s) {
    // The cast to unsigned char is required, because toupper is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void setText(UiText* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

std::string FKManage::spaced(const std::string& name) {
    std::string out;
    out.reserve(name.size() * 2);
    for (char c : name) {
        out += c;
        out += ' ';
    }
    return out;
}

// For example, 2 minutes and 6.5 seconds give "2:06": 6.5 rounds to the even 6, which then gets
// its leading zero.
std::string FKManage::clockText(float m, float s) {
    // nearbyint rounds half to even in the default rounding mode. Seconds take two digits:
    // "3:0" reads as a wrong time, "3:00" does not.
    const long secs = static_cast<long>(std::nearbyint(s));
    std::string out = std::to_string(static_cast<long>(std::nearbyint(m)));
    out += secs >= 0 && secs < 10 ? ":0" : ":";
    out += std::to_string(secs);
    return out;
}

// Runs in Start and again on every FixedUpdate, so a body replaced in the level manager is picked
// up here. Without a manager both pointers become null.
void FKManage::readRoster() {
    LevelManager* lm = LevelManager::level_Manager.get();
    Enemy = lm ? lm->enemyBody() : nullptr;
    LocalPlayer = lm ? lm->playerBody() : nullptr;
}

// Null when there is no body or the body has no User_Stats. A non-null result therefore also
// proves that LocalPlayer is set, which fistBump and touchSteering rely on.
User_Stats* FKManage::player() const {
    return LocalPlayer ? LocalPlayer->get<User_Stats>() : nullptr;
}
User_Stats* FKManage::opponent() const {
    return Enemy ? Enemy->get<User_Stats>() : nullptr;
}

void FKManage::Start() {
    readRoster();
    if (playerHealth) playerHealth->setFillAmount(1.0f);
    if (enemyHealth) enemyHealth->setFillAmount(1.0f);
    onHitClick = isPunchAttack = isKickAttack = false;
    if (!OnlineReward) Player1Name = "Player Name Offline";
    if (IntroAct) {
        if (Animator* a = LocalPlayer ? LocalPlayer->get<Animator>() : nullptr)
            a->SetTrigger("Intro2");
        if (Animator* a = Enemy ? Enemy->get<Animator>() : nullptr) a->SetTrigger("Intro");
    }
    // An empty list would make the last index -1, so the name already in Player2Name is kept in
    // that case.
    if (!RandomPlayerName.empty()) {
        const int last = static_cast<int>(RandomPlayerName.size()) - 1;
        Player2Name =
            RandomPlayerName[static_cast<std::size_t>(engine().random().rangeInclusive(0, last))];
    }
    setText(Player1NameBanner, Player1Name);
    setText(Player2NameBanner, Player2Name);
    seconds = 0.0f;
    minutes = static_cast<float>(PerRoundTime);
}

void FKManage::FixedUpdate() {
    readRoster();
}

// The order carries meaning. Bookkeeping must read RoundEnded before downCheck rewrites it, and
// the timer label stops changing while RoundEnded is still set from the previous frame.
void FKManage::Update() {
    cinematicIntro();                                                                     // 1
    bars();                                                                               // 2
    clock();                                                                              // 3
    if (!RoundEnded) setText(Timer, clockText(minutes, seconds));                         // 4
    roundGate();                                                                          // 5
    roundBookkeeping();                                                                   // 6
    downCheck();                                                                          // 7
    if (User_Stats* p = player()) p->SetInput = ControlScheme == ControlSetUp::Keyboard;  // 8
    fistBump();                                                                           // 9
    names();                                                                              // 10
    controlSchemeObjects();                                                               // 11
    if (ControlScheme == ControlSetUp::Mobile) touchSteering();                           // 12
}

// Steps through three shots using the ShowCam flags as its position: the player at once, the
// opponent about 3 seconds later and the game view about 3 seconds after that.
void FKManage::cinematicIntro() {
    if (!CinemeticStart || !MatchStarted) return;
    if (!ShowCam1) {
        Show1();
    } else if (!ShowCam2) {
        Invoke("Show2", kCineStepSec);
    } else {
        // Show2 is requested on every frame until ShowCam2 is set, so requests may still be
        // pending here. One firing later would pull the camera back to the opponent.
        CancelInvoke("Show2");
        if (!ShowCam3)
            Invoke("Show3", kCineStepSec);
        else
            CancelInvoke("Show3");
    }
}

// The flag is set even when the camera or the player is missing, otherwise the sequence would stay
// on this step. The hidden HUD and narrow view last until Show3 undoes both.
void FKManage::Show1() {
    User_Stats* p = player();
    if (CameraScript && p) takePose(CameraScript->GameCamera, p->CineTracker);
    ShowCam1 = true;
    setShown(GameScreenUI, false);
    setMainFov(scene(), kCineFovDeg);
}

void FKManage::Show2() {
    User_Stats* o = opponent();
    if (CameraScript && o) takePose(CameraScript->GameCamera, o->CineTracker);
    ShowCam2 = true;
}

void FKManage::Show3() {
    if (CameraScript) takePose(CameraScript->GameCamera, CameraScript->MainCamHolder);
    ShowCam3 = true;
    setShown(GameScreenUI, true);
    setMainFov(scene(), kGameFovDeg);
}

void FKManage::bars() {
    if (User_Stats* p = player()) fillBars(StaminaBar, HealthBar, playerHealth, *p);
    if (User_Stats* o = opponent()) fillBars(EnemySBar, EnemyHBar, enemyHealth, *o);
}

// Start leaves whole minutes and 0 seconds, so with 3 minutes the first running frame turns 3:00
// into 2:59. Nothing counts before RoundStarted is set.
void FKManage::clock() {
    if (!RoundStarted || !(minutes > 0.0f)) return;
    seconds -= time().deltaTime;
    if (seconds <= 0.0f) {
        seconds = kClockRestartSec;
        minutes -= 1.0f;
    }
}

// Moves the holder a small share of the way on each call, so it must be called every frame to
// arrive. A null rot eases the position only and leaves the rotation as it is.
void FKManage::easeHolder(const Vec3& pos, const Entity* rot) {
    if (!CamStore) return;
    Transform& t = CamStore->transform();
    t.localPosition = glm::mix(t.localPosition, pos, kHolderEasePerFrame);
    if (rot)
        t.localRotation =
            tb::slerp(t.localRotation, rot->transform().rotation(), kHolderEasePerFrame);
}

// Applies RoundStarted to the scene every frame: it switches the opponent's AIControlInput on or
// off and picks the pose the camera holder drifts towards.
void FKManage::roundGate() {
    User_Stats* p = player();
    AIControlInput* ai = Enemy ? Enemy->get<AIControlInput>() : nullptr;
    if (RoundStarted) {
        if (ShowCamboCamera1) easeHolder(Combo1Pos, Combo1Rot);
        if (ShowComboCamera2)
            easeHolder(Combo2Pos, Combo2Rot);
        else
            easeHolder(GamePos, GameRot);
        if (p) p->SetInput = true;
        if (ai) ai->setEnabled(true);
        // This branch runs on every frame of a round, so bellplayed is what keeps the bell from
        // starting again each time.
        if (StartingBell && !bellplayed) {
            playClipAtPoint(engine(), StartingBell, entity().transform().position(), 1.0f);
            bellplayed = true;
        }
    } else {
        if (p) p->SetInput = false;
        if (ai) ai->setEnabled(false);
        easeHolder(StartUp, StartUpRot);
    }
}

void FKManage::roundBookkeeping() {
    if (RoundEnded) {
        if (NumberOfRounds != 0) {
            --NumberOfRounds;
            WaitTimer = kRoundWaitSec;
            RoundEnded = false;
            return;
        }
        // RoundEnded is cleared here, but downCheck sets it again later in the same Update while a
        // fighter is down. That is what brings control back to this branch each frame and lets
        // waitTimer2 run out.
        MatchEnded = true;
        RoundStarted = false;
        RoundEnded = false;
        // playerwon comes from downCheck, which runs after this step, so the reward is handled on
        // a following frame. AddedReward then keeps it from repeating while this branch recurs.
        if (playerwon && !AddedReward) {
            for (bool on : {OfflineReward, OnlineReward})
                if (on) {
                    if (StartingBell)
                        playClipAtPoint(engine(), StartingBell, entity().transform().position(),
                                        1.0f);
                    AddedReward = true;
                }
        }
        waitTimer2 -= time().deltaTime;
        if (waitTimer2 <= 0.0f) {
            waitTimer2 = 0.0f;
            if (OnlineReward) exiting = true;
        }
    } else if (NumberOfRounds != 0) {
        // Once the timer has reached 0 this block sets RoundStarted again on every frame while
        // rounds remain, so clearing that flag alone does not hold a round back; WaitTimer must be
        // raised too.
        WaitTimer -= time().deltaTime;
        if (WaitTimer <= 0.0f) {
            WaitTimer = 0.0f;
            RoundStarted = true;
            if (cage)
                if (Animator* a = cage->get<Animator>()) a->setEnabled(true);
        }
    }
}

// Decides from the two Alive flags whether the fight goes on, and shows either the game or the end
// screen. Without an opponent nothing is decided and the flags stay as they were.
void FKManage::downCheck() {
    User_Stats* o = opponent();
    if (!o) return;
    User_Stats* p = player();
    // A missing player counts as down, unlike a missing opponent, which ends the method above.
    const bool playerAlive = p && p->Alive;
    if (playerAlive && o->Alive) {
        setShown(EndScreenUI, false);
        RoundEnded = false;
        if (RoundStarted) {
            setShown(GameScreenUI, true);
            ComboManager* cm = ComboManager::cm_Instance.get();
            // While the combo camera pivot is active its own view value drives the main camera,
            // reapplied every frame.
            if (cm && cm->cameraPivot && cm->cameraPivot->activeInHierarchy())
                setMainFov(scene(), cm->cameraViewValue);
        }
        return;
    }
    RoundEnded = true;
    setShown(EndScreenUI, true);
    setShown(GameScreenUI, false);
    setMainFov(scene(), kEndFovDeg);
    if (!playerAlive && CameraScript) takePose(CameraScript->GameCamera, o->CineTracker);
    // If both fighters are down this runs after the opponent's shot above, so the camera ends on
    // the player and the player counts as the winner.
    if (!o->Alive) {
        playerwon = true;
        if (CameraScript && p) takePose(CameraScript->GameCamera, p->CineTracker);
    }
}

void FKManage::fistBump() {
    User_Stats* o = opponent();
    User_Stats* p = player();
    if (!RoundStarted || !FriendlyStart || !o || !p) return;
    IKControl* pik = LocalPlayer->get<IKControl>();
    IKControl* oik = Enemy->get<IKControl>();
    // Clearing the targets releases the left hands, since IKControl leaves a hand alone when its
    // target is null.
    if (Fistbumped) {
        if (pik) pik->leftHandObj = nullptr;
        if (oik) oik->leftHandObj = nullptr;
        return;
    }
    // With the default distance of 1.5, fighters 2.0 apart reach out their left hands and at 1.4
    // the greeting is done. A punch or kick from either side ends it early.
    if (distance(LocalPlayer->transform().position(), Enemy->transform().position()) >
        BumpDistance) {
        if (pik) pik->leftHandObj = fistTarget1;
        if (oik) oik->leftHandObj = fistTarget2;
        if (p->Punch || p->Kick || o->Punch || o->Kick) Fistbumped = true;
    } else {
        Fistbumped = true;
    }
}

// Writes the labels once, when nameTimer runs out after the match start. AppliedName blocks later
// runs, so a name changed afterwards does not reach them.
void FKManage::names() {
    if (!MatchStarted || AppliedName) return;
    nameTimer -= time().deltaTime;
    if (nameTimer > 0.0f) return;
    nameTimer = 0.0f;
    if (OnlineReward) {
        if (LocalPlayer) Player1Name = LocalPlayer->name();
        if (Enemy) Player2Name = Enemy->name();
    }
    std::string s1 = spaced(Player1Name);
    std::string s2 = spaced(Player2Name);
    // The mark is added after the spacing so that it stays compact: "Bob" becomes "B O B (AI)"
    // once upper has run.
    if (LocalPlayer && LocalPlayer->get<AIControlInput>()) s1 += "(AI)";
    if (Enemy && Enemy->get<AIControlInput>()) s2 += "(AI)";
    setText(Player1NameUI, upper(s1));
    setText(Player2NameUI, upper(s2));
    setText(Player1NameUI2, upper(Player1Name));
    setText(Player2NameUI2, upper(Player2Name));
    AppliedName = true;
}

// Applied a single time. Changing ControlScheme later leaves these objects as they are unless
// AppliedControlScheme is cleared as well.
void FKManage::controlSchemeObjects() {
    if (AppliedControlScheme) return;
    const bool keyboard = ControlScheme == ControlSetUp::Keyboard;
    setShown(ControlSchemeOBJ, keyboard);
    setShown(MobileControlOBJ, !keyboard);
    AppliedControlScheme = true;
}

// Turns the body towards the opponent, then hands the stick's direction to User_Stats. The turning
// does not depend on RoundStarted; the movement does.
void FKManage::touchSteering() {
    User_Stats* p = player();
    if (!p) return;
    if (Enemy) {
        Transform& t = LocalPlayer->transform();
        const Vec3 to = Enemy->transform().position() - t.position();
        // Bodies on the same spot give no direction to look in, so the current rotation is kept.
        if (glm::dot(to, to) > 0.0f) {
            Quat look = lookRotation(to);
            // Dropping x and z leaves only the turn about the vertical axis, so a height
            // difference does not tilt the body. The result is no longer of unit length and must
            // be normalised before slerp.
            look.x = 0.0f;
            look.z = 0.0f;
            if (glm::dot(look, look) > 0.0f) {
                look = glm::normalize(look);
                t.setRotation(
                    tb::slerp(t.rotation(), look, clamp01(time().deltaTime * kTurnRatePerSec)));
            }
        }
    }
    // Like the keyboard, the stick moves the fighter only while the round runs.
    const LeftAndroidController* stick = LeftAndroidController::LeftController.get();
    const Vec3 dir = stick && RoundStarted ? stick->FinalDirection : Vec3(0.0f);
    // A stick direction of (0.6, 0.8) gives Dir 0.6 and Speed -0.8. A centred or missing stick
    // writes zeros, which stops the fighter.
    p->Speed = -dir.y;
    p->Dir = dir.x;
    if (p->Speed != 0.0f || p->Dir != 0.0f)
        if (Animator* a = LocalPlayer->get<Animator>()) a->SetInteger("PlayerTaunt", 0);
}

bool FKManage::refusesPress(int value) const {
    // The keyboard is shut until the bell; a finger on the screen must not strike first either.
    return value == 1 && !RoundStarted;
}

// Serves punch and kick alike through a pointer to the flag to set. A press is accepted only while
// onHitClick is clear, so holding one strike also blocks the other.
void FKManage::strike(bool User_Stats::*flag, int value) {
    if (refusesPress(value)) return;
    User_Stats* p = player();
    if (value == 1 && !onHitClick) {
        if (p) p->*flag = true;
        onHitClick = true;
        return;
    }
    // Reached by a release and by a press while locked. Press at 0, release at 0.2 seconds, and
    // the next press counts from 0.7.
    if (p) p->*flag = false;
    Invoke("WaitForWhile", kReleaseSec);
}

void FKManage::PunchFunc(int value) {
    strike(&User_Stats::Punch, value);
}
void FKManage::KickFunc(int value) {
    strike(&User_Stats::Kick, value);
}

// Block follows the finger, with no lock or delay: 1 raises it and any other value drops it.
void FKManage::BlockFunc(int value) {
    if (refusesPress(value)) return;
    if (User_Stats* p = player()) p->Block = value == 1;
}

void FKManage::DodgeFunc(int value) {
    if (refusesPress(value)) return;
    if (User_Stats* p = player()) p->Dodge = value == 1;
}

// Ends the punch flag without touching onHitClick, so the press lock still waits for its own
// release.
void FKManage::DelayForAttackPunch() {
    if (User_Stats* p = player()) p->Punch = false;
}

void FKManage::DelayForAttackKick() {
    if (User_Stats* p = player()) p->Kick = false;
}

// Opens the lock that strike closed. It is scheduled by name, so the string there and the TB_OPS
// entry must match this method.
void FKManage::WaitForWhile() {
    onHitClick = false;
}

}  // namespace tb

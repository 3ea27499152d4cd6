#include "AutoPlayer.h"

#include <cmath>
#include <vector>

#include "content/fight/HudTagControl.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/LeftAndroidController.h"
#include "fight/freefight/User_Stats.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiRect.h"

namespace tb::app {

namespace {
constexpr float kStrikeReach = 1.1f;  // closer than this a swing is worth throwing
constexpr float kCloseInDistance = 0.9f;
constexpr float kTooCloseDistance = 0.55f;
constexpr int kTapFrames = 3;            // a tap lasts a few frames, as a finger does
constexpr float kStrikeRestSec = 0.55f;  // the controls take a new press 0.5 s after a release
// After a weapon attack the player waits as long as the opponent must between its own: a fighter
// who stands at a prop and throws it again and again wins any level, however hard.
constexpr float kWeaponRestSec = 30.0f;
// A walk to a prop: it ends there (the prop controls show within 1 m), or gives up.
constexpr float kOnPropM = 0.45f;
constexpr float kTripLimitSec = 7.0f;
constexpr float kFirstTripSec[2] = {4.0f, 12.0f};
constexpr float kTripGapSec[2] = {6.0f, 16.0f};
constexpr float kSideCheckSec = 0.6f;
constexpr float kSideProgressM = 0.05f;
constexpr float kSidePace = 0.5f;
// Some players tag out early, some hold on until they are nearly down.
constexpr float kTagBelowHealth[2] = {20.0f, 45.0f};
constexpr float kTagThinkSec = 0.8f;
constexpr float kTagChance = 0.5f;
constexpr float kTagFresherBy = 20.0f;

bool shown(const Entity* e) {
    return e && e->activeInHierarchy();
}

Vec3 flat(Vec3 v) {
    return Vec3(v.x, 0.0f, v.z);
}

}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed) : rng_(seed ^ 0xA070F1A7ull) {
    // From a hesitant beginner to a quick, busy fighter: across seeds some lose.
    const float skill = rng_.value01();
    aggression_ = 0.08f + 0.87f * skill;
    blockChance_ = rng_.range(0.0f, 0.6f) * skill;
    comboChance_ = rng_.range(0.05f, 0.4f);
    reachSec_ = 1.1f - 0.95f * skill;
    nextTripSec_ = rng_.range(kFirstTripSec[0], kFirstTripSec[1]);
    // Drawn apart from the fighting's draws, so a one-on-one match plays as it always has.
    Random tagRng(seed ^ 0x7A6C0DE5ull);
    tagBelowHealth_ = tagRng.range(kTagBelowHealth[0], kTagBelowHealth[1]);
}

void AutoPlayer::releaseAll(Engine& e) {
    for (Finger* f : {&stick_, &strike_, &guard_, &comboTap_, &weaponTap_, &hammerTap_, &tagTap_})
        f->release(e);
}

bool AutoPlayer::propPush(Entity& me, Entity& them, float dt, Vec2& push) {
    if (!propTrip_) return false;
    tripLeftSec_ -= dt;
    if (!shown(propTrip_) || tripLeftSec_ <= 0.0f) {
        propTrip_ = nullptr;
        nextTripSec_ = rng_.range(kTripGapSec[0], kTripGapSec[1]);
        return false;
    }
    const Vec3 toProp = flat(propTrip_->transform().position() - me.transform().position());
    const Vec3 toThem = flat(them.transform().position() - me.transform().position());
    const float dist = glm::length(toProp);
    if (glm::length(toThem) < 1e-4f) return false;
    push = Vec2(0.0f);
    if (dist < kOnPropM) return true;  // there: stand still while the control comes up
    // The fighter faces the opponent: the stick's horizontal walks along that facing, its
    // vertical across it.
    const Vec3 fwd = glm::normalize(toThem);
    const Vec3 side(-fwd.z, 0.0f, fwd.x);
    const float along = glm::dot(toProp, fwd) / dist;
    const float across = glm::dot(toProp, side) / dist;
    sideCheckSec_ -= dt;
    if (sideCheckSec_ <= 0.0f) {
        // Mostly sideways and no nearer than a moment ago: the stick's vertical runs the
        // other way round.
        if (std::fabs(across) > 0.5f && dist > sideCheckDist_ - kSideProgressM)
            sideSign_ = -sideSign_;
        sideCheckSec_ = kSideCheckSec;
        sideCheckDist_ = dist;
    }
    // Across at half pace: a quick circle round the opponent outruns the camera, which then
    // looks along the fighters' line with one hiding the other.
    push = Vec2(along, kSidePace * sideSign_ * across);
    return true;
}

void AutoPlayer::pressWeaponControls(Engine& e, const OnScreenControls& c, Vec2 screen) {
    if (weaponRestSec_ > 0.0f || weaponTap_.down || hammerTap_.down) return;
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (c.weapon) {
        weaponTap_.press(e, OnScreenControls::centerOf(c.weapon, screen));
        weaponRestSec_ = kWeaponRestSec;
    } else if (c.hammer && cm && cm->isComboOver && !cm->hammerAttackHappening) {
        // The hammer waits for the first finished combo and for no other hammer blow.
        hammerTap_.press(e, OnScreenControls::centerOf(c.hammer, screen));
        weaponRestSec_ = kWeaponRestSec;
    }
}

void AutoPlayer::pressTagControl(Engine& e, const Entity& me, Vec2 screen, float dt) {
    tagThinkSec_ -= dt;
    // The partner is saved for when the fighter in the ring is nearly spent, once a match: he
    // comes in fresh, and a player who cycles the two wins any level, however hard.
    if (tagTap_.down || tagThinkSec_ > 0.0f || tagged_) return;
    tagThinkSec_ = kTagThinkSec;
    // The tag control shows under the partner's portrait while a tag would be taken.
    Scene* scene = e.scene();
    if (scene && (!tagControl_.get() || tagSceneSeen_ != scene->serial())) {
        tagSceneSeen_ = scene->serial();
        Entity* found = scene->findAny(content::fight::kTagControlName);
        tagControl_ = found ? found->ref() : Ref<Entity>();
    }
    Entity* control = tagControl_.get();
    if (!control || !control->activeInHierarchy()) return;
    const User_Stats* mine = me.get<User_Stats>();
    if (!mine || mine->Health > tagBelowHealth_) return;
    // The partner is the one waiting on the apron; he is worth calling only when he is fresher,
    // as the player saw him when he last left the ring.
    const LevelManager* lm = LevelManager::level_Manager.get();
    const User_Stats* waiting = nullptr;
    if (lm)
        for (std::size_t i = 0; i < lm->s_Player.size(); ++i)
            if (shown(lm->s_Player[i]))
                if (const Entity* body = LevelManager::at(lm->players, static_cast<int>(i)))
                    waiting = body->get<User_Stats>();
    if (!waiting || waiting->Health < mine->Health + kTagFresherBy) return;
    if (rng_.value01() >= kTagChance) return;
    tagTap_.press(e, OnScreenControls::centerOf(control, screen));
    tagged_ = true;
}

void AutoPlayer::beforeFrame(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene->serial() != sceneSeen_) {
        sceneSeen_ = scene->serial();
        tagged_ = false;
        stick_.down = strike_.down = guard_.down = comboTap_.down = false;
        weaponTap_.down = hammerTap_.down = tagTap_.down = false;
        propTrip_ = nullptr;
        nextTripSec_ = rng_.range(kFirstTripSec[0], kFirstTripSec[1]);
    }
    const float dt =
        engine.time().unscaledDeltaTime > 0.0f ? engine.time().unscaledDeltaTime : 1.0f / 60.0f;
    for (Finger* f : {&stick_, &strike_, &guard_, &comboTap_, &weaponTap_, &hammerTap_, &tagTap_})
        if (f->down) ++f->framesHeld;
    strikeCooldownSec_ -= dt;
    weaponRestSec_ -= dt;

    // Taps end after a few frames, whatever else happens.
    if (strike_.down && strike_.framesHeld >= kTapFrames) {
        strike_.release(engine);
        strikeCooldownSec_ = kStrikeRestSec + reachSec_;
    }
    for (Finger* f : {&comboTap_, &weaponTap_, &hammerTap_, &tagTap_})
        if (f->down && f->framesHeld >= kTapFrames) f->release(engine);

    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* me = lm ? lm->playerBody() : nullptr;
    Entity* them = lm ? lm->enemyBody() : nullptr;
    if (engine.timeScale() == 0.0f || !me || !them || !me->activeInHierarchy() ||
        !them->activeInHierarchy()) {
        // A scripted move or the end of the match: hands off the controls.
        releaseAll(engine);
        return;
    }
    const Vec2 screen = engine.module<Input>().screenSize();
    const OnScreenControls c = controls_.current(*scene);
    const Vec3 toThem = them->transform().position() - me->transform().position();
    const float d = glm::length(Vec2(toThem.x, toThem.z));

    pressWeaponControls(engine, c, screen);
    pressTagControl(engine, *me, screen, dt);

    // Now and then a walk to one of the props still lying in the ring.
    ComboManager* cm = ComboManager::cm_Instance.get();
    if (!propTrip_ && cm && weaponRestSec_ <= 0.0f) {
        nextTripSec_ -= dt;
        if (nextTripSec_ <= 0.0f) {
            std::vector<Entity*> lying;
            for (Entity* p :
                 {cm->chairOnGround, cm->tableOnGround, cm->stairOnGround, cm->hammerOnGround})
                if (shown(p)) lying.push_back(p);
            if (!lying.empty()) {
                propTrip_ = lying[static_cast<std::size_t>(
                    rng_.rangeInclusive(0, static_cast<int>(lying.size()) - 1))];
                tripLeftSec_ = kTripLimitSec;
                sideCheckSec_ = kSideCheckSec;
                sideCheckDist_ = 1e9f;
            } else {
                nextTripSec_ = rng_.range(kTripGapSec[0], kTripGapSec[1]);
            }
        }
    }

    // Steering: the joystick's right pushes towards the opponent the body faces, left away.
    if (c.joystick) {
        const Vec2 centre = c.stickPressAt(screen);
        Vec2 push(0.0f);
        if (!propPush(*me, *them, dt, push)) {
            if (d > kCloseInDistance) push.x = 1.0f;
            if (d < kTooCloseDistance) push.x = -0.6f;
        }
        if (push != Vec2(0.0f)) {
            if (glm::length(push) > 1.0f) push = glm::normalize(push);
            stick_.press(engine, centre);
            // The stick's reach is in screen pixels: a push of the same share of it steers the
            // same at every window size.
            stick_.move(engine, centre + push * c.stickReachPx(screen));
        } else {
            stick_.release(engine);
        }
    }

    nextDecisionSec_ -= dt;
    if (nextDecisionSec_ > 0.0f) return;
    nextDecisionSec_ = reachSec_;

    const User_Stats* mine = me->get<User_Stats>();
    const Animator* theirAnim = them->get<Animator>();
    const bool theyAttack = theirAnim && theirAnim->GetFloat("Attacking") != 0.0f;

    // Guard up against an incoming strike now and then; down again otherwise.
    if (c.block && theyAttack && d < kStrikeReach + 0.3f && rng_.value01() < blockChance_)
        guard_.press(engine, OnScreenControls::centerOf(c.block, screen));
    else if (guard_.down && !theyAttack)
        guard_.release(engine);

    if (c.combo && d < 2.0f && !comboTap_.down) {
        const UiButton* b = c.combo->get<UiButton>();
        if (b && b->interactable && c.combo->activeInHierarchy() &&
            rng_.value01() < comboChance_ * reachSec_)
            comboTap_.press(engine, OnScreenControls::centerOf(c.combo, screen));
    }

    const bool rested = strikeCooldownSec_ <= 0.0f && !strike_.down && !guard_.down;
    const bool fresh = !mine || mine->Stamina > 10.0f;
    if (rested && fresh && d < kStrikeReach && rng_.value01() < aggression_) {
        Entity* button = rng_.value01() < 0.65f ? c.punch : c.kick;
        strike_.press(engine, OnScreenControls::centerOf(button, screen));
    }
}

}  // namespace tb::app

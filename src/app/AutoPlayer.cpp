#include "AutoPlayer.h"

#include <cmath>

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

}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed) : rng_(seed ^ 0xA070F1A7ull) {
    // From a hesitant beginner to a quick, busy fighter: across seeds some lose.
    const float skill = rng_.value01();
    aggression_ = 0.08f + 0.87f * skill;
    blockChance_ = rng_.range(0.0f, 0.6f) * skill;
    comboChance_ = rng_.range(0.05f, 0.4f);
    reachSec_ = 1.1f - 0.95f * skill;
}

void AutoPlayer::releaseAll(Engine& e) {
    for (Finger* f : {&stick_, &strike_, &guard_, &comboTap_}) f->release(e);
}

void AutoPlayer::beforeFrame(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene->serial() != sceneSeen_) {
        sceneSeen_ = scene->serial();
        stick_.down = strike_.down = guard_.down = comboTap_.down = false;
    }
    const float dt =
        engine.time().unscaledDeltaTime > 0.0f ? engine.time().unscaledDeltaTime : 1.0f / 60.0f;
    for (Finger* f : {&stick_, &strike_, &guard_, &comboTap_})
        if (f->down) ++f->framesHeld;
    strikeCooldownSec_ -= dt;

    // Taps end after a few frames, whatever else happens.
    if (strike_.down && strike_.framesHeld >= kTapFrames) {
        strike_.release(engine);
        strikeCooldownSec_ = kStrikeRestSec + reachSec_;
    }
    if (comboTap_.down && comboTap_.framesHeld >= kTapFrames) comboTap_.release(engine);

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

    // Steering: the joystick's right pushes towards the opponent the body faces, left away.
    if (c.joystick) {
        const Vec2 centre = c.stickPressAt(screen);
        float push = 0.0f;
        if (d > kCloseInDistance) push = 1.0f;
        if (d < kTooCloseDistance) push = -0.6f;
        if (push != 0.0f) {
            stick_.press(engine, centre);
            // The stick's reach is in screen pixels: a push of the same share of it steers the
            // same at every window size.
            stick_.move(engine, centre + Vec2(push * c.stickReachPx(screen), 0.0f));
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

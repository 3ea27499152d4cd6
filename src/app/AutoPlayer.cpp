#include "AutoPlayer.h"

#include <cmath>

#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/LeftAndroidController.h"
#include "fight/freefight/User_Stats.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UiButton.h"
#include "platform/UiEventTrigger.h"
#include "platform/UiRect.h"

namespace tb::app {

namespace {
constexpr float kStrikeReach = 1.1f;    // closer than this a swing is worth throwing
constexpr float kCloseInDistance = 0.9f;
constexpr float kTooCloseDistance = 0.55f;
constexpr int kTapFrames = 3;             // a tap lasts a few frames, as a finger does
constexpr float kStrikeRestSec = 0.55f;   // the controls take a new press 0.5 s after a release

bool boundTo(const UiEventTrigger& t, const char* op) {
    for (const UiBinding& b : t.pointerDown.calls)
        if (b.op == op) return true;
    return false;
}
}  // namespace

AutoPlayer::AutoPlayer(std::uint64_t seed) : rng_(seed ^ 0xA070F1A7ull) {
    // From a hesitant beginner to a quick, busy fighter: across seeds some lose.
    const float skill = rng_.value01();
    aggression_ = 0.08f + 0.87f * skill;
    blockChance_ = rng_.range(0.0f, 0.6f) * skill;
    comboChance_ = rng_.range(0.05f, 0.4f);
    reachSec_ = 1.1f - 0.95f * skill;
}

AutoPlayer::Controls AutoPlayer::findControls(Scene& scene) const {
    Controls c;
    if (LeftAndroidController* j = LeftAndroidController::LeftController.get()) c.joystick = &j->entity();
    for (const auto& e : scene.entities()) {
        if (!e->activeInHierarchy()) continue;
        if (const UiEventTrigger* t = e->get<UiEventTrigger>()) {
            if (boundTo(*t, "PunchFunc")) c.punch = e.get();
            if (boundTo(*t, "KickFunc")) c.kick = e.get();
            if (boundTo(*t, "BlockFunc")) c.block = e.get();
        }
    }
    if (ComboManager* cm = ComboManager::cm_Instance.get()) c.combo = cm->playerComboButton;
    return c;
}

Vec2 AutoPlayer::centerOf(Entity* widget, Vec2 screen) const {
    if (!widget) return Vec2(-1.0f);
    const UiRect* r = widget->get<UiRect>();
    return r ? r->screenRect(screen).center() : Vec2(-1.0f);
}

void AutoPlayer::press(Engine& e, Finger& f, Vec2 at) {
    if (f.down || at.x < 0.0f) return;
    e.module<Input>().touchBegan(f.id, at);
    f.down = true;
    f.framesHeld = 0;
    f.pos = at;
}

void AutoPlayer::move(Engine& e, Finger& f, Vec2 to) {
    if (!f.down || glm::length(to - f.pos) < 0.5f) return;
    e.module<Input>().touchMoved(f.id, to);
    f.pos = to;
}

void AutoPlayer::release(Engine& e, Finger& f) {
    if (!f.down) return;
    e.module<Input>().touchEnded(f.id, f.pos);
    f.down = false;
}

void AutoPlayer::releaseAll(Engine& e) {
    release(e, stick_);
    release(e, strike_);
    release(e, guard_);
    release(e, comboTap_);
}

void AutoPlayer::beforeFrame(Engine& engine) {
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene != sceneSeen_) {
        sceneSeen_ = scene;
        stick_.down = strike_.down = guard_.down = comboTap_.down = false;
    }
    const float dt = engine.time().unscaledDeltaTime > 0.0f ? engine.time().unscaledDeltaTime : 1.0f / 60.0f;
    for (Finger* f : {&stick_, &strike_, &guard_, &comboTap_})
        if (f->down) ++f->framesHeld;
    strikeCooldownSec_ -= dt;

    // Taps end after a few frames, whatever else happens.
    if (strike_.down && strike_.framesHeld >= kTapFrames) {
        release(engine, strike_);
        strikeCooldownSec_ = kStrikeRestSec + reachSec_;
    }
    if (comboTap_.down && comboTap_.framesHeld >= kTapFrames) release(engine, comboTap_);

    LevelManager* lm = LevelManager::level_Manager.get();
    Entity* me = lm ? lm->playerBody() : nullptr;
    Entity* them = lm ? lm->enemyBody() : nullptr;
    if (engine.timeScale() == 0.0f || !me || !them || !me->activeInHierarchy() || !them->activeInHierarchy()) {
        // A scripted move or the end of the match: hands off the controls.
        releaseAll(engine);
        return;
    }
    const Vec2 screen = engine.module<Input>().screenSize();
    const Controls c = findControls(*scene);
    const Vec3 toThem = them->transform().position() - me->transform().position();
    const float d = glm::length(Vec2(toThem.x, toThem.z));

    // Steering: the joystick's right pushes towards the opponent the body faces, left away.
    if (c.joystick) {
        const Vec2 centre = centerOf(c.joystick, screen);
        float push = 0.0f;
        if (d > kCloseInDistance) push = 1.0f;
        if (d < kTooCloseDistance) push = -0.6f;
        if (push != 0.0f) {
            press(engine, stick_, centre);
            // The stick's reach is in screen pixels: a push of the same share of it steers the
            // same at every window size.
            const LeftAndroidController* stick = c.joystick->get<LeftAndroidController>();
            const float radius = stick ? stick->MaxStickDistance : 90.0f * screen.y / 1080.0f;
            move(engine, stick_, centre + Vec2(push * radius, 0.0f));
        } else {
            release(engine, stick_);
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
        press(engine, guard_, centerOf(c.block, screen));
    else if (guard_.down && !theyAttack)
        release(engine, guard_);

    if (c.combo && d < 2.0f && !comboTap_.down) {
        const UiButton* b = c.combo->get<UiButton>();
        if (b && b->interactable && c.combo->activeInHierarchy() && rng_.value01() < comboChance_ * reachSec_)
            press(engine, comboTap_, centerOf(c.combo, screen));
    }

    const bool rested = strikeCooldownSec_ <= 0.0f && !strike_.down && !guard_.down;
    const bool fresh = !mine || mine->Stamina > 10.0f;
    if (rested && fresh && d < kStrikeReach && rng_.value01() < aggression_) {
        Entity* button = rng_.value01() < 0.65f ? c.punch : c.kick;
        press(engine, strike_, centerOf(button, screen));
    }
}

}  // namespace tb::app

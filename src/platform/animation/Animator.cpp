/*
 * Plays an AnimatorController's states on an entity: advance() moves time, fires clip events and
 * applies root motion, while pose() blends the bones only when asked. Two Playback slots carry the
 * state: current_, and next_ during a fade; state -1 marks an empty slot. params_ is shared by
 * callers, blends, conditions and curves, and lies index for index with the controller's parameter
 * list. An advance steps the clocks first, then tests transitions, writes curves, moves the
 * entity, sends events and eases the IK weights. Anything that changes the mix sets poseDirty_, so
 * the next pose() rebuilds.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/animation/AnimatorSystem.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/Scene.h"
#include "platform/scene/UnansweredNames.h"

namespace tb {
namespace {

// Also stands in for a blended length of zero, because step() divides by the state's length.
constexpr float kEmptyStateLengthSec = 1.0f;  // a state without motion still has a clock

// Crossings of the points k + e (k = 0, 1, ...) in the step from `prev` to `cur`; the start of
// the step is included only on a state's first advance. Without looping only k = 0 exists.
void crossings(double prev, double cur, double e, bool loop, bool includeStart, long long* kMin,
               long long* kMax) {
    // An empty range is written as kMin 0, kMax -1, so a caller looping from kMin to kMax does
    // nothing.
    if (!loop) {
        // An event at e = 0 needs the inclusive start: a state entered at 0 first steps from prev
        // = 0, and 0 < 0 would miss it. Later steps are strict, so a point landed on exactly by
        // one step is not counted again by the next.
        const bool hit = (includeStart ? prev <= e : prev < e) && e <= cur;
        *kMin = 0;
        *kMax = hit ? 0 : -1;
        return;
    }
    // Example: prev 0.9, cur 2.3, e 0.25 gives lo = floor(0.65) + 1 = 1 and kMax = floor(2.05) =
    // 2, so the points 1.25 and 2.25 are crossed. The clamp to 0 matters for e = 1 on a first step
    // from 0: ceil(-1) = -1 would count a lap before the state began.
    long long lo = includeStart ? static_cast<long long>(std::ceil(prev - e))
                                : static_cast<long long>(std::floor(prev - e)) + 1;
    *kMin = std::max(lo, 0LL);
    *kMax = static_cast<long long>(std::floor(cur - e));
}

}  // namespace

// Returns a reference, so the stateless case needs a string that outlives the call.
const std::string& AnimatorStateInfo::name() const {
    static const std::string none;
    return stateName ? *stateName : none;
}

// Linear search by name; -1 means that the pose has no bone list or the bone is not in it.
int AnimatorPose::boneIndex(std::string_view bone) const {
    if (!boneNames) return -1;
    for (std::size_t i = 0; i < boneNames->size(); ++i)
        if ((*boneNames)[i] == bone) return static_cast<int>(i);
    return -1;
}

// The pointer refers into this pose's own vector, so it must not be kept across a rebuild of the
// pose.
const Quat* AnimatorPose::rotationOf(std::string_view bone) const {
    const int i = boneIndex(bone);
    return i < 0 || static_cast<std::size_t>(i) >= rotations.size()
               ? nullptr
               : &rotations[static_cast<std::size_t>(i)];
}

void Animator::Awake() {
    scene().system<AnimatorSystem>().add(*this);
}

// Drops playback, fade and parameter values and starts the new controller in its default state. A
// null controller leaves both slots at -1, which the other methods take as nothing playing.
void Animator::setController(ControllerPtr controller) {
    controller_ = std::move(controller);
    inTransition_ = false;
    fadeElapsedSec_ = fadeDurationSec_ = 0.0f;
    next_.state = -1;
    current_.state = -1;
    params_.clear();
    poseDirty_ = true;
    // A restart jumps the pose anyway; a hold left from the last move must not drift in.
    ikApplied_[0] = ikApplied_[1] = 0.0f;
    if (!controller_) return;
    // Pushed in the controller's order, so a parameter's index in parameters() is also its index
    // in params_; blends, conditions and curves address it by that index alone.
    for (const auto& p : controller_->parameters())
        params_.push_back(ParamValue{p.defaultBool, p.defaultInt, p.defaultFloat});
    // Must follow the parameter defaults: entering a state works out its blend weights and speed
    // from params_.
    enter(current_, controller_->defaultState(), 0.0);
}

// --- parameters ------------------------------------------------------------------------------

Animator::ParamValue* Animator::param(std::string_view name, AnimatorParamType a,
                                      AnimatorParamType b) {
    // The const overload does the search; casting its result back is sound because this object is
    // not const here.
    return const_cast<ParamValue*>(std::as_const(*this).param(name, a, b));
}

// Null for a missing controller, an unknown name or a parameter of neither accepted type. Setters
// then do nothing and getters return false or 0.
const Animator::ParamValue* Animator::param(std::string_view name, AnimatorParamType a,
                                            AnimatorParamType b) const {
    if (!controller_) return nullptr;
    const auto& ps = controller_->parameters();
    for (std::size_t i = 0; i < ps.size(); ++i)
        if ((ps[i].type == a || ps[i].type == b) && ps[i].name == name) return &params_[i];
    return nullptr;
}

// Triggers and bools share the field b. A trigger stays raised until a transition that tests it
// with If starts, or until ResetTrigger.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = param(name, AnimatorParamType::Trigger, AnimatorParamType::Bool)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = param(name, AnimatorParamType::Trigger, AnimatorParamType::Bool)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = param(name, AnimatorParamType::Bool, AnimatorParamType::Trigger)) p->b = value;
}
// On a trigger this tells whether it is still waiting to be consumed.
bool Animator::GetBool(std::string_view name) const {
    const auto* p = param(name, AnimatorParamType::Bool, AnimatorParamType::Trigger);
    return p && p->b;
}
// Int and Float values are held apart with no conversion: setting a Float parameter through here
// changes nothing.
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = param(name, AnimatorParamType::Int, AnimatorParamType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = param(name, AnimatorParamType::Int, AnimatorParamType::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    // A parameter driven by clip curves keeps a value set here only until the next advance, where
    // driveCurves rewrites it.
    if (auto* p = param(name, AnimatorParamType::Float, AnimatorParamType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = param(name, AnimatorParamType::Float, AnimatorParamType::Float);
    return p ? p->f : 0.0f;
}

// --- states ----------------------------------------------------------------------------------

const AnimatorController::State& Animator::stateOf(const Playback& p) const {
    // Needs a controller and p.state >= 0; callers check both first.
    return controller_->states()[static_cast<std::size_t>(p.state)];
}

// Puts a playback at the start of a state or at a given point in it. The weights are refreshed at
// once, so state queries and pose() have valid numbers before the first step.
void Animator::enter(Playback& p, int state, double normalized) {
    p.state = state;
    p.normalized = p.previous = normalized;
    // Makes the first moving step count its own starting point, so an event at exactly that time
    // fires.
    p.fresh = true;
    refreshWeights(p);
    poseDirty_ = true;
}

// Works out the clip weights (one per child, summing to 1), the speed and the blended length from
// the present parameters. It runs on entry and before each step, so a changed blend parameter
// takes effect at the next step.
void Animator::refreshWeights(Playback& p) const {
    const auto& s = stateOf(p);
    const std::size_t n = s.children.size();
    p.weights.assign(n, 0.0f);
    // A negative speedParameter means the state has none, and its own speed is used unscaled.
    p.stateSpeed =
        s.speed *
        (s.speedParameter >= 0 ? params_[static_cast<std::size_t>(s.speedParameter)].f : 1.0f);
    if (n == 0) {
        p.lengthSec = kEmptyStateLengthSec;
        return;
    }
    // Thresholds must ascend. With thresholds 0, 2, 6 and v = 3, the pair (2, 6) gives t = 0.25
    // and weights 0, 0.75, 0.25. Values beyond either end give that end clip full weight.
    if (s.motion == MotionKind::Blend1D && n > 1) {
        const float v = params_[static_cast<std::size_t>(s.blendX)].f;
        if (v <= s.children.front().threshold) {
            p.weights.front() = 1.0f;
        } else if (v >= s.children.back().threshold) {
            p.weights.back() = 1.0f;
        } else {
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const float a = s.children[i].threshold, b = s.children[i + 1].threshold;
                // The half-open test also rules out a pair of equal thresholds, which would divide
                // by zero below.
                if (v >= a && v < b) {
                    const float t = (v - a) / (b - a);
                    p.weights[i] = 1.0f - t;
                    p.weights[i + 1] = t;
                    break;
                }
            }
        }
    } else if (s.motion == MotionKind::Blend2D && n > 1) {
        // Gradient bands: each clip's influence falls linearly from 1 at its own position to 0 at
        // every other clip's, so a clip has weight 1 where it sits and the weights sum to 1.
        const Vec2 v(params_[static_cast<std::size_t>(s.blendX)].f,
                     params_[static_cast<std::size_t>(s.blendY)].f);
        // Example: clips at (0,0), (1,0), (0,1) and v = (0.25, 0.5) give influences 0.5, 0.25 and
        // 0.5. Their sum is 1.25, so the weights become 0.4, 0.2 and 0.4.
        float sum = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 pi = s.children[i].position;
            float h = 1.0f;
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                const Vec2 d = s.children[j].position - pi;
                const float dd = glm::dot(d, d);
                // Two clips at the same position have no direction between them; skipping the pair
                // avoids a division by zero and leaves both with equal influence.
                if (dd <= 0.0f) continue;
                h = std::min(h, 1.0f - glm::dot(v - pi, d) / dd);
            }
            // Past another clip's position the influence goes negative; it is cut to 0 so that no
            // clip is subtracted from the mix.
            p.weights[i] = std::max(h, 0.0f);
            sum += p.weights[i];
        }
        // When no clip has influence there is nothing to normalise, and the clip nearest to v
        // takes the whole weight; on a tie the earlier one wins.
        if (sum > 0.0f) {
            for (float& w : p.weights) w /= sum;
        } else {
            std::size_t best = 0;
            float bestD = glm::dot(v - s.children[0].position, v - s.children[0].position);
            for (std::size_t i = 1; i < n; ++i) {
                const float d = glm::dot(v - s.children[i].position, v - s.children[i].position);
                if (d < bestD) bestD = d, best = i;
            }
            p.weights[best] = 1.0f;
        }
    } else {
        // A plain motion, or a blend with one child, plays its first clip alone.
        p.weights.front() = 1.0f;
    }
    float len = 0.0f;
    // Blended clips share one normalised clock, so the cycle lasts the weighted mean of their
    // lengths: 1 s and 2 s at half weight each give 1.5 s, and the clips stay in phase.
    for (std::size_t i = 0; i < n; ++i) len += p.weights[i] * s.children[i].clip->lengthSec;
    p.lengthSec = len > 0.0f ? len : kEmptyStateLengthSec;
}

// Turns the normalised clock into seconds within one clip. Normalised 2.25 in a looping state is
// 0.25 of a play, or 0.2 s in a 0.8 s clip; a state that does not loop holds its last frame from 1
// on.
double Animator::clipTime(const Playback& p, const AnimationClip& clip) const {
    const double n =
        stateOf(p).loop ? p.normalized - std::floor(p.normalized) : std::min(p.normalized, 1.0);
    return n * clip.lengthSec;
}

// Moves one playback on, queues the events it crossed in pending_ and adds its root motion. The
// fade share scales only the root motion: a clip fading in or out still fires its events in full.
void Animator::step(Playback& p, double stepSec, float share) {
    refreshWeights(p);
    const auto& s = stateOf(p);
    // Time counts in plays of the state: 0.1 s at speed 2 in a state of 0.5 s adds 0.4. A negative
    // state speed holds the clock still instead of running it backwards.
    const double delta = std::max(0.0, stepSec * p.stateSpeed / p.lengthSec);
    p.previous = p.normalized;
    p.normalized += delta;
    p.stepIncludedStart = false;
    // Returns before fresh is cleared, so a state held at speed 0 still counts its starting point
    // when it first moves.
    if (delta <= 0.0) return;
    const bool includeStart = p.fresh;
    p.fresh = false;
    p.stepIncludedStart = includeStart;
    const double prev = p.previous, cur = p.normalized;
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        if (p.weights[i] <= 0.0f) continue;
        const AnimationClip& clip = *s.children[i].clip;
        for (const auto& ev : clip.events) {
            // Event times are scaled by the clip's own length, not the blended one, so an event
            // fires as that clip's pose reaches it.
            const double e = ev.timeSec / clip.lengthSec;
            long long k0, k1;
            crossings(prev, cur, e, s.loop, includeStart, &k0, &k1);
            // The order is the fraction of the step at which the event fell, comparable between
            // both playbacks. With prev 0.9, delta 0.4, e 0.1 and k = 1 it is (1.1 - 0.9) / 0.4 =
            // 0.5. A long step over several loops queues the event once per crossing.
            for (long long k = k0; k <= k1; ++k)
                pending_.push_back(PendingEvent{&ev, (static_cast<double>(k) + e - prev) / delta});
        }
        // A looping state moves the body for the whole step, while one that does not loop moves it
        // only within its single play: a step from 0.9 to 1.2 yields 0.1 of the clip's
        // displacement, and later steps yield nothing.
        if (applyRootMotion && clip.hasRootMotion()) {
            const double moved =
                s.loop ? delta : std::clamp(cur, 0.0, 1.0) - std::clamp(prev, 0.0, 1.0);
            const float w = p.weights[i] * share * static_cast<float>(moved);
            rootDelta_ += clip.rootMotionPosition * w;
            rootYawDeg_ += clip.rootMotionYawDeg * w;
        }
    }
}

// Weight of the incoming state, rising linearly from 0 to 1 over the fade; the outgoing state has
// the rest. Outside a transition it is 0, which gives current_ full weight.
float Animator::nextShare() const {
    if (!inTransition_) return 0.0f;
    return fadeDurationSec_ > 0.0f ? clamp01(fadeElapsedSec_ / fadeDurationSec_) : 1.0f;
}

float Animator::transitionProgress() const {
    return nextShare();
}

// Conditions are joined by AND; an empty list holds, which leaves such a transition to its exit
// time.
bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
        const bool isInt = controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
                           AnimatorParamType::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case ConditionMode::Less:
                ok = x < c.threshold;
                break;
            // Equality is tested on whole numbers, with the threshold rounded first: 2.5 compares
            // as 3.
            case ConditionMode::Equals:
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case ConditionMode::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorController::Transition& t) const {
    if (!t.hasExitTime) return true;
    const auto& s = stateOf(current_);
    // A looping state offers an exit below 1 once per loop, in the step that crosses it.
    if (s.loop && t.exitTime < 1.0f) {
        // A clock that did not move crosses nothing. Otherwise, for an exit time of 0.75, the step
        // from 0.7 to 0.8 offers the exit; if the conditions fail in that step, the next offer
        // comes at 1.75.
        if (current_.normalized <= current_.previous) return false;
        long long k0, k1;
        crossings(current_.previous, current_.normalized, t.exitTime, true,
                  current_.stepIncludedStart, &k0, &k1);
        return k1 >= k0;
    }
    // Here the clock counts total plays, so an exit time of 2.5 in a looping state is reached
    // after two and a half plays and stays reached.
    return current_.normalized >= t.exitTime;
}

// Lowers the triggers that this transition tested with If, so one SetTrigger starts one
// transition; bools keep their value. Triggers tested only by transitions that were not chosen
// stay raised.
void Animator::startTransition(int index) {
    const auto& t = controller_->transitions()[static_cast<std::size_t>(index)];
    for (const auto& c : t.conditions)
        if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParamType::Trigger &&
            c.mode == ConditionMode::If)
            params_[static_cast<std::size_t>(c.parameter)].b = false;
    // Without a duration the new state replaces the current one at once and no fade is opened.
    if (t.durationSec <= 0.0f) {
        enter(current_, t.to, 0.0);
        return;
    }
    enter(next_, t.to, 0.0);
    inTransition_ = true;
    fadeElapsedSec_ = 0.0f;
    fadeDurationSec_ = t.durationSec;
}

// Jumps to a state, dropping any fade; naming the state already playing restarts it. An unknown
// name leaves playback as it was. In a looping state, a normalizedTime of 1.5 starts halfway
// through the second play.
void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return;
    const int idx = controller_->stateIndex(state);
    if (idx < 0) return;
    inTransition_ = false;
    next_.state = -1;
    enter(current_, idx, std::max(0.0f, normalizedTime));
}

void Animator::CrossFade(std::string_view state, float durationSec) {
    if (!controller_) return;
    const int idx = controller_->stateIndex(state);
    if (idx < 0) return;
    // There are only two slots, so a fade in progress is settled first: its incoming state becomes
    // current_ at full weight, its outgoing state is dropped, and the new fade starts from there.
    if (inTransition_) {
        std::swap(current_, next_);
        inTransition_ = false;
    }
    if (durationSec <= 0.0f) {
        Play(state);
        return;
    }
    enter(next_, idx, 0.0);
    inTransition_ = true;
    fadeElapsedSec_ = 0.0f;
    fadeDurationSec_ = durationSec;
}

// Every clip that sounds in this frame's mix, with its weight (blend weight times its state's
// share of the fade) and its time: the one walk that curves and poses share.
template <class Fn>
void Animator::forEachPlayingClip(Fn&& fn) const {
    auto visit = [&](const Playback& p, float share) {
        // Guards stateOf() against an empty slot and skips a side of the fade that has no share.
        if (p.state < 0 || share <= 0.0f) return;
        const auto& st = stateOf(p);
        for (std::size_t i = 0; i < st.children.size(); ++i) {
            const float w = p.weights[i] * share;
            if (w <= 0.0f) continue;
            const AnimationClip& clip = *st.children[i].clip;
            fn(st.children[i], clip, w, static_cast<float>(clipTime(p, clip)));
        }
    };
    const float ns = nextShare();
    visit(current_, 1.0f - ns);
    if (inTransition_) visit(next_, ns);
}

// Rewrites the curve-driven parameters from the clips now playing. It runs after the transition
// tests, so conditions and blend weights see the values that the previous advance left.
void Animator::driveCurves() {
    const auto& driven = controller_->drivenParameters();
    if (driven.empty()) return;
    // The sum below starts from zero, so a clip without the curve counts as 0 for its share: a
    // curve at 1.0 in a clip of weight 0.25 gives 0.25.
    for (int idx : driven) params_[static_cast<std::size_t>(idx)].f = 0.0f;
    forEachPlayingClip(
        [&](const AnimatorController::Child& child, const AnimationClip& clip, float w, float t) {
            for (std::size_t j = 0; j < clip.curves.size(); ++j) {
                const int idx = child.curveParams[j];
                if (idx >= 0)
                    params_[static_cast<std::size_t>(idx)].f += w * clip.curves[j].evaluate(t);
            }
        });
}

void Animator::applyRootMotionStep() {
    if (!applyRootMotion || (rootDelta_ == Vec3(0.0f) && rootYawDeg_ == 0.0f)) return;
    Transform& tr = entity().transform();
    const Quat rot = tr.rotation();
    // The displacement is in the body's frame, so it is turned by the rotation held before this
    // step's yaw; the yaw is then applied about the body's own vertical axis.
    tr.setPosition(tr.position() + rot * rootDelta_);
    if (rootYawDeg_ != 0.0f)
        tr.setRotation(rot * tb::angleAxis(rootYawDeg_ * kDegToRad, Vec3(0, 1, 0)));
}

// One tick. A zero, negative or NaN step changes nothing: no events, no transition tests and no IK
// call, and the cached pose stands.
void Animator::advance(float dtSec) {
    const double stepSec = static_cast<double>(dtSec) * speed;
    if (!controller_ || current_.state < 0 || !(stepSec > 0.0)) return;
    pending_.clear();
    rootDelta_ = Vec3(0.0f);
    rootYawDeg_ = 0.0f;

    // The fade clock follows the animator's speed but not the speeds of the two states, and it
    // moves before the share is read, so both steps use the share at the end of this tick.
    if (inTransition_) fadeElapsedSec_ += static_cast<float>(stepSec);
    const float ns = nextShare();
    step(current_, stepSec, 1.0f - ns);
    if (inTransition_) {
        step(next_, stepSec, ns);
        // Tested after both playbacks have stepped, so events crossed by the outgoing state in the
        // last tick are still sent. The swap keeps the incoming state's clock running.
        if (fadeElapsedSec_ >= fadeDurationSec_) {
            std::swap(current_, next_);
            next_.state = -1;
            inTransition_ = false;
        }
    }
    // Transitions are not tested during a fade; a trigger raised meanwhile waits for its end. A
    // fade that closed just above allows a new transition in this same tick.
    if (!inTransition_) {
        auto allowed = [&](int ti) {
            const auto& t = controller_->transitions()[static_cast<std::size_t>(ti)];
            // A negative from marks a transition open to any state. Unless it allows itself as
            // target, it is barred while its target plays; otherwise a condition that stays true
            // would restart that state tick after tick.
            if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) return false;
            return conditionsHold(t) && exitTimeReached(t);
        };
        int chosen = -1;
        // Any-state transitions take precedence over the state's own, and within each list the
        // first allowed one wins.
        for (int ti : controller_->anyStateTransitions())
            if (allowed(ti)) {
                chosen = ti;
                break;
            }
        if (chosen < 0)
            for (int ti : stateOf(current_).transitions)
                if (allowed(ti)) {
                    chosen = ti;
                    break;
                }
        if (chosen >= 0) startTransition(chosen);
    }
    driveCurves();
    applyRootMotionStep();
    // Set before the events go out, so a handler that asks for the pose gets this tick's.
    poseDirty_ = true;

    if (!pending_.empty()) {
        // Handlers may swap the controller or restart states: keep the clips alive and work
        // from a copy of what was crossed.
        const ControllerPtr keep = controller_;
        std::vector<PendingEvent> fire;
        fire.swap(pending_);
        // Puts the events of both playbacks in the order they were crossed. Being stable, the sort
        // keeps ties as queued: those of the playback stepped first come first.
        std::stable_sort(
            fire.begin(), fire.end(),
            [](const PendingEvent& a, const PendingEvent& b) { return a.order < b.order; });
        for (const auto& pe : fire) {
            // An event is content asking for an answer; a handler of an earlier one may have
            // turned the entity off, so "answered by none" is judged by the names alone.
            if (entity().SendMessage(pe.event->name, pe.event->arg) == 0 &&
                !entity().answers(pe.event->name))
                reportUnanswered(entity(), "Animator clip event", &entity(), pe.event->name);
        }
        // The emptied buffer goes back to pending_ to reuse its storage, unless a handler has
        // caused new events to be queued there.
        fire.clear();
        if (pending_.empty()) pending_.swap(fire);
    }
    if (controller_ && controller_->ikPass()) {
        // Goals are cleared before the call, so OnAnimatorIK has to state its wishes anew each
        // tick; a handler that stops doing so lets the arm ease back to the clip.
        ik_[0] = ik_[1] = IkGoal{};
        lookAtWeight_ = 0.0f;
        entity().SendMessage("OnAnimatorIK", OpArg::ofInt(0));
    }
    easeIk(stepSec);
}

void Animator::easeIk(double stepSec) {
    // Limits the change per tick so that an arm takes kIkEaseSec to go from free to fully held: a
    // step of a quarter of that time moves the weight by at most 0.25.
    const float most = static_cast<float>(stepSec) / kIkEaseSec;
    for (int g = 0; g < 2; ++g)
        ikApplied_[g] = clamp01(moveTowards(ikApplied_[g], ik_[g].positionWeight, most));
}

// --- queries ---------------------------------------------------------------------------------

void Animator::boundNames(BoundNames& out) const {
    if (controller_) eventNamesOf(*controller_, entity(), out);
}

// Lists the operation names that the controller's clips will call on the entity, each with the
// state and clip it comes from. A clip used by several states is listed for each use.
void Animator::eventNamesOf(const AnimatorController& controller, const Entity& on,
                            BoundNames& out) {
    for (const auto& state : controller.states())
        for (const auto& child : state.children) {
            if (!child.clip) continue;
            for (const AnimationEvent& ev : child.clip->events)
                out.push_back(BoundName{&on,
                                        "Animator controller '" + controller.name() + "' state '" +
                                            state.name + "' clip '" + child.clip->name + "'",
                                        &on, ev.name});
        }
}

// The argument is ignored. During a fade this is still the outgoing state. stateName points into
// the controller, so the result must not outlive it.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller_ || current_.state < 0) return info;
    const auto& s = stateOf(current_);
    info.stateName = &s.name;
    // Not wrapped: 2.25 means a quarter into the third play.
    info.normalizedTime = static_cast<float>(current_.normalized);
    info.lengthSec = current_.lengthSec;
    info.speed = current_.stateSpeed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller_ || !inTransition_) return info;
    const auto& s = stateOf(next_);
    info.stateName = &s.name;
    info.normalizedTime = static_cast<float>(next_.normalized);
    info.lengthSec = next_.lengthSec;
    info.speed = next_.stateSpeed;
    info.loop = s.loop;
    return info;
}

// Weights include the fade share, so the current and next lists together describe the whole mix.
// The clip pointers do not own their clips.
void Animator::fillClipInfo(const Playback& p, float share,
                            std::vector<AnimatorClipInfo>& out) const {
    const auto& s = stateOf(p);
    for (std::size_t i = 0; i < s.children.size(); ++i)
        if (p.weights[i] > 0.0f)
            out.push_back(AnimatorClipInfo{s.children[i].clip.get(), p.weights[i] * share});
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int) const {
    std::vector<AnimatorClipInfo> out;
    if (controller_ && current_.state >= 0) fillClipInfo(current_, 1.0f - nextShare(), out);
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int) const {
    std::vector<AnimatorClipInfo> out;
    if (controller_ && inTransition_) fillClipInfo(next_, nextShare(), out);
    return out;
}

// --- IK and pose -----------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& worldPos) {
    // ikHeld_ keeps the position after the per-tick reset of ik_, so an arm being released eases
    // away from its last target.
    const int g = static_cast<int>(goal);
    ik_[g].position = worldPos;
    // Compared before the old value is overwritten; a rebuild is needed only if the target moved
    // and the arm is already partly held.
    if (ikHeld_[g] != worldPos && ikApplied_[g] > 0.0f) poseDirty_ = true;
    ikHeld_[g] = worldPos;
}
void Animator::setIkChain(AvatarIKGoal goal, IkChain chain) {
    chains_[static_cast<int>(goal)] = std::move(chain);
    poseDirty_ = true;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& worldRot) {
    ik_[static_cast<int>(goal)].rotation = worldRot;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Sets where the weight is heading; the pose uses ikApplied_, which easeIk brings towards it.
    ik_[static_cast<int>(goal)].positionWeight = clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<int>(goal)].rotationWeight = clamp01(weight);
}

// Rebuilds at most once per change and otherwise returns the cached result. The reference is to
// pose_, whose contents the next rebuild replaces.
const AnimatorPose& Animator::pose() {
    if (!poseDirty_) return pose_;
    poseDirty_ = false;
    if (!controller_ || current_.state < 0) {
        pose_ = AnimatorPose{};
        return pose_;
    }
    const auto& bones = controller_->boneNames();
    const std::size_t n = bones.size();
    pose_.boneNames = &bones;
    // All-zero quaternions are accumulators for the weighted sum, not rotations; the loop over the
    // bones afterwards makes them unit length.
    pose_.rotations.assign(n, Quat(0.0f, 0.0f, 0.0f, 0.0f));
    pose_.offsets.assign(n, Vec3(0.0f));
    poseWeight_.assign(n, 0.0f);
    forEachPlayingClip(
        [&](const AnimatorController::Child& child, const AnimationClip& clip, float w, float t) {
            for (std::size_t j = 0; j < clip.tracks.size(); ++j) {
                const BoneTrack& tr = clip.tracks[j];
                const auto slot = static_cast<std::size_t>(child.trackSlots[j]);
                if (!tr.rotations.empty()) {
                    Quat q = tr.sampleRotation(t);
                    // q and -q are the same rotation, but adding opposite signs would cancel out;
                    // flipping q to the side of the running sum blends along the shorter way.
                    if (glm::dot(pose_.rotations[slot], q) < 0.0f) q = -q;
                    pose_.rotations[slot] += q * w;
                    poseWeight_[slot] += w;
                }
                if (!tr.positions.empty())
                    pose_.offsets[slot] += tr.samplePosition(t) * (w * rigScale);
            }
        });
    for (std::size_t b = 0; b < n; ++b) {
        // Clips that leave a bone unkeyed hold it at the bind pose for their share.
        Quat& q = pose_.rotations[b];
        // Example: a bone keyed only by a clip of weight 0.25 gets 0.75 of the identity, signed to
        // match the sum.
        const float rest = 1.0f - poseWeight_[b];
        if (rest > 0.0f) q += (q.w < 0.0f ? -identityQuat() : identityQuat()) * rest;
        // A weighted sum of differing unit quaternions is shorter than 1, so it is rescaled; a sum
        // that almost cancels has no usable direction and becomes the identity.
        const float len = glm::length(q);
        q = len > 1e-6f ? q / len : identityQuat();
    }
    // The arms are solved on the blended pose, which the joints above them read back from
    // pose_ while this runs (the pose is no longer dirty).
    for (int g = 0; g < 2; ++g)
        if (ikApplied_[g] > 0.0f) applyIk(g);
    return pose_;
}

namespace {

// The joint entity of `bone` posed by `a`: the nearest one under `root` whose Renderable names
// the bone.
Entity* jointOf(Entity& root, const std::string& bone, const Animator* a) {
    // Depth first: a match below an earlier child is found before a later sibling of that child.
    for (Entity* c : root.children()) {
        if (const Renderable* r = c->get<Renderable>();
            r && r->bone == bone && Renderable::animatorFor(*c) == a)
            return c;
        if (c->get<Animator>()) continue;  // another rig
        if (Entity* found = jointOf(*c, bone, a)) return found;
    }
    return nullptr;
}

// An elbow folded further would put the forearm through the upper arm.
constexpr float kMostBendRad = 150.0f * kDegToRad;

Quat rotationOf(const Mat4& m) {
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        // Each column's length is the scale along that axis; quat_cast needs a pure rotation, so
        // the scale is divided out. A collapsed axis is left alone to avoid dividing by zero.
        const float len = glm::length(r[i]);
        if (len > 1e-12f) r[i] /= len;
    }
    return glm::normalize(glm::quat_cast(r));
}

// The shortest turn taking unit vector `from` onto unit vector `to`.
Quat turnBetween(const Vec3& from, const Vec3& to) {
    const float c = glm::dot(from, to);
    // For nearly parallel vectors the cross product vanishes and gives no axis to turn about.
    if (c > 1.0f - 1e-7f) return identityQuat();
    Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Opposite: any axis across `from` will do.
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    return angleAxis(dmath::acos(std::clamp(c, -1.0f, 1.0f)), glm::normalize(axis));
}

// The pose is applied on top of the transform's own values: a zero offset with an identity
// rotation gives back the plain local matrix.
Mat4 localMatrix(const Transform& t, const Vec3& offset, const Quat& rot) {
    Mat4 m = glm::translate(Mat4(1.0f), t.localPosition + offset);
    m *= glm::mat4_cast(t.localRotation * rot);
    return glm::scale(m, t.localScale);
}

}  // namespace

// The world matrix of a joint under this animator's entity as the pose being built puts it.
// Not Renderable::posedWorldMatrix: the renderer may be inside that very call, asking for this
// pose.
Mat4 Animator::rigWorld(const Entity& e) const {
    // Recursion climbs to the animator's entity, whose world matrix is used as it stands. Joints
    // on the way without a posed bone contribute their plain local matrix.
    if (&e == &entity() || !e.parent()) return e.transform().worldMatrix();
    const Renderable* r = e.get<Renderable>();
    const int i = r && !r->bone.empty() ? pose_.boneIndex(r->bone) : -1;
    const Mat4 local = i < 0 ? e.transform().localMatrix()
                             : localMatrix(e.transform(), pose_.offsets[static_cast<std::size_t>(i)],
                                           pose_.rotations[static_cast<std::size_t>(i)]);
    return rigWorld(*e.parent()) * local;
}

// Two-bone reach: first the elbow opens or closes about its hinge until the hand is as far from
// the shoulder as the target, then the whole arm swings about the shoulder onto it. The hinge
// keeps the bend on the side the clips bend it, and the smallest swing keeps the elbow where
// the clip points it.
void Animator::applyIk(int g) {
    const IkChain& chain = chains_[g];
    Entity* upper = jointOf(entity(), chain.upperBone, this);
    Entity* lower = upper ? jointOf(*upper, chain.lowerBone, this) : nullptr;
    // A chain whose joints cannot be found leaves the blended pose as it is.
    if (!upper || !lower || !upper->parent()) return;
    const int ui = pose_.boneIndex(chain.upperBone);
    const int li = pose_.boneIndex(chain.lowerBone);
    if (ui < 0 || li < 0) return;
    const auto us = static_cast<std::size_t>(ui), ls = static_cast<std::size_t>(li);
    const Transform& ut = upper->transform();
    const Transform& lt = lower->transform();
    // With no hand point given, the hand is taken to lie from the elbow as the elbow lies from the
    // shoulder, each in its parent joint's frame.
    const Vec3 hand = chain.hand == Vec3(0.0f) ? lt.localPosition : chain.hand;

    const Mat4 parentW = rigWorld(*upper->parent());
    const Quat parentRot = rotationOf(parentW);
    const Mat4 upperW = parentW * localMatrix(ut, pose_.offsets[us], pose_.rotations[us]);
    const Mat4 lowerW = upperW * localMatrix(lt, pose_.offsets[ls], pose_.rotations[ls]);
    const Vec3 s(upperW[3]), e(lowerW[3]);
    const Vec3 h(lowerW * Vec4(hand, 1.0f));
    // The eased weight acts on the target, not on the joint angles: at 0.5 the arm reaches for the
    // point halfway between the clip's hand and the held position.
    const Vec3 target = glm::mix(h, ikHeld_[g], ikApplied_[g]);

    // Elbow: about the hinge through e, the hand's distance to the shoulder is
    // |u + R f| with u = e - s and f = h - e; split both along and across the hinge.
    const Quat upperRot = parentRot * ut.localRotation * pose_.rotations[us];
    const Quat lowerRot = upperRot * lt.localRotation * pose_.rotations[ls];
    const Vec3 axis = glm::normalize(lowerRot * chain.bendAxis);
    const Vec3 u = e - s, f = h - e;
    const float ua = glm::dot(u, axis), fa = glm::dot(f, axis);
    const Vec3 uc = u - axis * ua, fc = f - axis * fa;
    const float ul = glm::length(uc), fl = glm::length(fc);
    // If either segment lies along the hinge, turning about it cannot change the reach, so the
    // elbow stays and only the swing below acts.
    if (ul > 1e-5f && fl > 1e-5f) {
        const float d = glm::length(target - s);
        // The law of cosines solved for the cosine of the bend. With both segments 0.3 across the
        // hinge and d = 0.3 it is (0.09 - 0.18) / 0.18 = -0.5, a bend of 120 degrees.
        const float want = (d * d - glm::dot(u, u) - glm::dot(f, f) - 2.0f * ua * fa) / (2.0f * ul * fl);
        // The bend now: the turn from u's across part to f's about the hinge, 0 when straight.
        const float now = dmath::atan2(glm::dot(glm::cross(uc, fc), axis), glm::dot(uc, fc));
        // A target out of reach gives a cosine above 1, clamped to a straight arm. One that is too
        // near is limited by the greatest bend, and the hand then stops short of it.
        const float bend = std::min(dmath::acos(std::clamp(want, -1.0f, 1.0f)), kMostBendRad);
        const Quat turn = angleAxis(bend - now, axis);
        // The lower joint turns in the world about e: fold that into its local rotation.
        const Quat lowerParent = upperRot * lt.localRotation;
        // The turn is in world axes, while the pose rotation sits under lowerParent; conjugating
        // by that parent gives the local rotation with the same effect in the world.
        pose_.rotations[ls] =
            glm::normalize(glm::inverse(lowerParent) * turn * lowerParent * pose_.rotations[ls]);
    }

    // Swing: the new hand onto the target, about the shoulder.
    const Mat4 lowerW2 = upperW * localMatrix(lt, pose_.offsets[ls], pose_.rotations[ls]);
    const Vec3 toHand = Vec3(lowerW2 * Vec4(hand, 1.0f)) - s;
    const Vec3 toTarget = target - s;
    // A hand or target at the shoulder has no direction to swing along, so the arm keeps the bend
    // just solved.
    if (glm::length(toHand) < 1e-5f || glm::length(toTarget) < 1e-5f) return;
    const Quat swing = turnBetween(glm::normalize(toHand), glm::normalize(toTarget));
    const Quat upperParent = parentRot * ut.localRotation;
    // The same change of frame as at the elbow. The lower joint needs no update, because it
    // follows its parent.
    pose_.rotations[us] =
        glm::normalize(glm::inverse(upperParent) * swing * upperParent * pose_.rotations[us]);
}

}  // namespace tb

/*
 * Takes a built controller apart into a description, scales strike damage and state speed on the
 * way, and builds a new controller from the result. A built controller refers to states and
 * parameters by index while a description names them, so the indices are turned back into names.
 * StrikeStyles keeps one result per wrestler for the base it last saw, so the work is repeated
 * only when the base changes.
 */
#include "StrikeStyle.h"

#include <map>

namespace tb::content {

namespace {
// An index outside the list, such as -1, gives the empty name. That string is static because a
// reference to it is returned.
const std::string& parameterName(const AnimatorController& c, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(c.parameters().size())
               ? c.parameters()[static_cast<std::size_t>(index)].name
               : none;
}

// A clip whose swing damage is scaled; clips without a "SetDamage" are shared as they are.
ClipPtr withPower(const ClipPtr& clip, float power, std::map<const AnimationClip*, ClipPtr>& made) {
    if (!clip) return clip;
    // Remembered by address, so a clip used in two states gets one copy. The base keeps the
    // originals alive meanwhile, so no address is reused.
    if (auto it = made.find(clip.get()); it != made.end()) return it->second;
    bool strikes = false;
    for (const AnimationEvent& e : clip->events) strikes = strikes || e.name == "SetDamage";
    ClipPtr out = clip;
    if (strikes && power != 1.0f) {
        // The base controller still plays this clip, so the damage is changed in a copy: 10 at
        // power 1.2 becomes 12.
        auto copy = std::make_shared<AnimationClip>(*clip);
        for (AnimationEvent& e : copy->events)
            if (e.name == "SetDamage") e.arg = OpArg::ofFloat(e.arg.f * power);
        out = copy;
    }
    made.emplace(clip.get(), out);
    return out;
}
}  // namespace

ControllerPtr strikeStyle(const ControllerPtr& base, const FightValues& values) {
    if (!base) return base;
    const AnimatorController& c = *base;
    std::map<const AnimationClip*, ClipPtr> made;
    AnimatorControllerDesc d;
    d.name = c.name();
    d.parameters = c.parameters();
    d.ikPass = c.ikPass();
    d.defaultState = c.states()[static_cast<std::size_t>(c.defaultState())].name;
    for (const AnimatorController::State& s : c.states()) {
        AnimatorStateDesc sd;
        sd.name = s.name;
        sd.motion = s.motion;
        sd.speed = s.speed * values.pace;
        sd.speedParameter = parameterName(c, s.speedParameter);
        sd.blendParameterX = parameterName(c, s.blendX);
        sd.blendParameterY = parameterName(c, s.blendY);
        if (s.motion == MotionKind::Clip && !s.children.empty())
            sd.clip = withPower(s.children.front().clip, values.strikePower, made);
        else
            for (const AnimatorController::Child& ch : s.children)
                sd.children.push_back(
                    {withPower(ch.clip, values.strikePower, made), ch.threshold, ch.position});
        d.states.push_back(std::move(sd));
    }
    for (const AnimatorController::Transition& t : c.transitions()) {
        AnimatorTransitionDesc td;
        // A negative source index belongs to no state, so the description's default is left in
        // place.
        if (t.from >= 0) td.from = c.states()[static_cast<std::size_t>(t.from)].name;
        td.to = c.states()[static_cast<std::size_t>(t.to)].name;
        for (const AnimatorController::Condition& k : t.conditions)
            td.conditions.push_back({parameterName(c, k.parameter), k.mode, k.threshold});
        if (t.hasExitTime) td.exitTime = t.exitTime;
        td.durationSec = t.durationSec;
        td.canTransitionToSelf = t.canTransitionToSelf;
        d.transitions.push_back(std::move(td));
    }
    // Built from a controller that compiled, so it compiles; should it not, the plain one
    // still fights.
    ControllerPtr out = AnimatorController::build(d);
    return out ? out : base;
}

ControllerPtr StrikeStyles::of(const ControllerPtr& base, int wrestlerIndex) {
    if (!wrestlerAt(wrestlerIndex) || !base) return base;
    // Styles made from another base would carry its states and clips, so they are all dropped and
    // rebuilt as they are asked for.
    if (base != base_) {
        base_ = base;
        styles_.fill(nullptr);
    }
    ControllerPtr& style = styles_[static_cast<std::size_t>(wrestlerIndex)];
    if (!style) style = strikeStyle(base, fightValues(wrestlerIndex));
    return style;
}

}  // namespace tb::content

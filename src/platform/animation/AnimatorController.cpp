/*
 * Resolves the names in an authored description to integer indices, refusing the whole description
 * at the first fault found. Parameters are read first, because states look them up for speeds,
 * blends and clip curves; states come next, because the default state and the transitions refer to
 * them by index. Bones and curve-driven parameters are gathered while the states are compiled.
 * Once every transition is stored, a depth-first search looks for rings that would be taken
 * without waiting. The half-built controller is local until the end, so a failed build returns
 * null and leaves nothing behind.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace tb {
namespace {

const char* typeName(AnimatorParamType t) {
    switch (t) {
        case AnimatorParamType::Trigger:
            return "trigger";
        case AnimatorParamType::Bool:
            return "bool";
        case AnimatorParamType::Int:
            return "int";
        case AnimatorParamType::Float:
            return "float";
    }
    return "?";
}

const char* modeName(ConditionMode m) {
    switch (m) {
        case ConditionMode::If:
            return "If";
        case ConditionMode::IfNot:
            return "IfNot";
        case ConditionMode::Greater:
            return "Greater";
        case ConditionMode::Less:
            return "Less";
        case ConditionMode::Equals:
            return "Equals";
        case ConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// Keeps conditions to comparisons their parameter type supports. A float takes only Greater and
// Less, so an Equals test on one is refused at build time, while an int takes all four numeric
// modes.
bool modeFits(ConditionMode m, AnimatorParamType t) {
    switch (m) {
        case ConditionMode::If:
        case ConditionMode::IfNot:
            return t == AnimatorParamType::Bool || t == AnimatorParamType::Trigger;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return t == AnimatorParamType::Int || t == AnimatorParamType::Float;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            return t == AnimatorParamType::Int;
    }
    return false;
}

// Always returns false, so a bool helper can return the call directly. In build() the comma
// operator discards that false and yields the null pointer instead. A null error pointer just
// drops the text.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

// Linear search, -1 when absent. build() also calls this on the partly filled list, where it finds
// only the parameters accepted so far; that is how duplicates are detected.
int AnimatorController::parameterIndex(std::string_view n) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

ControllerPtr AnimatorController::build(const AnimatorControllerDesc& desc, std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = desc.name;
    c->ikPass_ = desc.ikPass;
    if (desc.states.empty()) return fail(error, "has no states"), nullptr;

    for (std::size_t i = 0; i < desc.parameters.size(); ++i) {
        const auto& p = desc.parameters[i];
        if (p.name.empty())
            return fail(error, "parameter " + std::to_string(i) + " has no name"), nullptr;
        if (c->parameterIndex(p.name) >= 0)
            return fail(error, "parameter '" + p.name + "' is declared twice"), nullptr;
        c->parameters_.push_back(p);
        // A trigger must start unset whatever the description says, so its default is overwritten
        // in the stored copy.
        if (p.type == AnimatorParamType::Trigger) c->parameters_.back().defaultBool = false;
    }
    // Writes the index through out only on success, so a speed or blend field that is never
    // resolved keeps its initial -1. On failure the message is already set and the caller only has
    // to return null.
    auto floatParam = [&](const std::string& pname, const std::string& where, int* out) {
        const int idx = c->parameterIndex(pname);
        if (idx < 0) return fail(error, where + " uses unknown parameter '" + pname + "'");
        if (c->parameters_[static_cast<std::size_t>(idx)].type != AnimatorParamType::Float)
            return fail(error, where + " needs a float parameter, but '" + pname + "' is " +
                                   typeName(c->parameters_[static_cast<std::size_t>(idx)].type));
        *out = idx;
        return true;
    };
    // Fills a child's two lookup tables, one entry per track and per curve in clip order, so both
    // stay parallel to the clip. Clips that animate the same bone share one slot: with bones hip
    // and knee known, a knee track gets 1 and a new foot track is appended and gets 2. The clip
    // must already have passed checkClip, since it is dereferenced here.
    auto addBones = [&](Child& ch) {
        for (const auto& t : ch.clip->tracks) {
            auto it = std::find(c->boneNames_.begin(), c->boneNames_.end(), t.bone);
            if (it == c->boneNames_.end()) it = c->boneNames_.insert(c->boneNames_.end(), t.bone);
            ch.trackSlots.push_back(static_cast<int>(it - c->boneNames_.begin()));
        }
        for (const auto& cv : ch.clip->curves) {
            const int idx = c->parameterIndex(cv.name);
            const bool drives = idx >= 0 && c->parameters_[static_cast<std::size_t>(idx)].type ==
                                                AnimatorParamType::Float;
            // Unmatched curves, and those whose parameter is not a float, still get an entry of
            // -1; skipping them would shift the later ones. A parameter driven by several clips is
            // listed once in drivenParams_.
            ch.curveParams.push_back(drives ? idx : -1);
            if (drives && std::find(c->drivenParams_.begin(), c->drivenParams_.end(), idx) ==
                              c->drivenParams_.end())
                c->drivenParams_.push_back(idx);
        }
    };

    for (const auto& sd : desc.states) {
        const std::string where = "state '" + sd.name + "'";
        if (sd.name.empty()) return fail(error, "a state has no name"), nullptr;
        if (c->stateIndex(sd.name) >= 0) return fail(error, where + " is declared twice"), nullptr;
        State s;
        s.name = sd.name;
        s.motion = sd.motion;
        s.speed = sd.speed;
        // Rejects infinities as well as NaN. Zero and negative speeds pass.
        if (!std::isfinite(sd.speed))
            return fail(error, where + " has a speed that is not a number"), nullptr;
        if (!sd.speedParameter.empty() &&
            !floatParam(sd.speedParameter, where + " speed", &s.speedParameter))
            return nullptr;
        // Tests for null before validating, and prefixes the clip's own fault text with the state
        // and clip names.
        auto checkClip = [&](const ClipPtr& clip) {
            if (!clip) return fail(error, where + " has no clip");
            const std::string fault = clip->validate();
            if (!fault.empty()) return fail(error, where + ": clip '" + clip->name + "': " + fault);
            return true;
        };
        switch (sd.motion) {
            case MotionKind::None:
                break;
            case MotionKind::Clip:
                if (!checkClip(sd.clip)) return nullptr;
                // A single clip is stored as one child with neutral blend values, so the code
                // below handles clip and blend states alike.
                s.children.push_back(Child{sd.clip, 0.0f, Vec2(0.0f), {}, {}});
                break;
            case MotionKind::Blend1D:
            case MotionKind::Blend2D:
                if (sd.children.empty())
                    return fail(error, where + " is a blend without clips"), nullptr;
                if (!floatParam(sd.blendParameterX, where + " blend", &s.blendX)) return nullptr;
                if (sd.motion == MotionKind::Blend2D &&
                    !floatParam(sd.blendParameterY, where + " blend", &s.blendY))
                    return nullptr;
                for (const auto& ch : sd.children) {
                    if (!checkClip(ch.clip)) return nullptr;
                    s.children.push_back(Child{ch.clip, ch.threshold, ch.position, {}, {}});
                }
                // Orders the children along the blend axis; the stable sort keeps authoring order
                // for equal thresholds. This has to precede the loop flag below, which is read
                // from the first child: clips authored at thresholds 1 and 0 take the flag of the
                // one at 0. A 2-D blend keeps its authored order.
                if (sd.motion == MotionKind::Blend1D)
                    std::stable_sort(
                        s.children.begin(), s.children.end(),
                        [](const Child& a, const Child& b) { return a.threshold < b.threshold; });
                break;
        }
        for (auto& ch : s.children) addBones(ch);
        // A state without motion has no children, so the emptiness test guards front() and leaves
        // the state not looping.
        s.loop = !s.children.empty() && s.children.front().clip->loop;
        c->states_.push_back(std::move(s));
    }

    if (desc.defaultState.empty()) {
        c->defaultState_ = 0;
    } else {
        c->defaultState_ = c->stateIndex(desc.defaultState);
        if (c->defaultState_ < 0)
            return fail(error, "default state '" + desc.defaultState + "' is not a state"), nullptr;
    }

    // All states exist by now, so a transition may name a state declared later than its source.
    for (std::size_t i = 0; i < desc.transitions.size(); ++i) {
        const auto& td = desc.transitions[i];
        const std::string where =
            "transition " + std::to_string(i) + " (" +
            (td.from.empty() ? std::string("any state") : "'" + td.from + "'") + " -> '" + td.to +
            "')";
        Transition t;
        t.from = -1;
        if (!td.from.empty()) {
            t.from = c->stateIndex(td.from);
            if (t.from < 0)
                return fail(error, where + " leaves missing state '" + td.from + "'"), nullptr;
        }
        if (td.to.empty())
            return fail(error, where + " goes nowhere: it has no destination"), nullptr;
        t.to = c->stateIndex(td.to);
        if (t.to < 0) return fail(error, where + " goes to missing state '" + td.to + "'"), nullptr;
        for (const auto& cd : td.conditions) {
            const int idx = c->parameterIndex(cd.parameter);
            if (idx < 0)
                return fail(error, where + " tests unknown parameter '" + cd.parameter + "'"),
                       nullptr;
            const auto type = c->parameters_[static_cast<std::size_t>(idx)].type;
            if (!modeFits(cd.mode, type))
                return fail(error, where + " tests " + typeName(type) + " parameter '" +
                                       cd.parameter + "' with " + modeName(cd.mode)),
                       nullptr;
            t.conditions.push_back(Condition{idx, cd.mode, cd.threshold});
        }
        // Presence is stored apart from the value because an exit time of 0 is legal and differs
        // from having none; the cycle search below depends on that difference.
        t.hasExitTime = td.exitTime.has_value();
        t.exitTime = td.exitTime.value_or(0.0f);
        if (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0.0f))
            return fail(error, where + " has a negative exit time"), nullptr;
        t.durationSec = td.durationSec;
        if (!std::isfinite(t.durationSec) || t.durationSec < 0.0f)
            return fail(error, where + " has a negative cross-fade duration"), nullptr;
        t.canTransitionToSelf = td.canTransitionToSelf;
        // The index is taken before the push, so it is the slot the transition is about to occupy.
        // After the move t is no longer read; the source comes from the stored element.
        const int ti = static_cast<int>(c->transitions_.size());
        c->transitions_.push_back(std::move(t));
        // A transition is listed in exactly one place, either the any-state list or its source
        // state's list, both in authoring order.
        if (c->transitions_.back().from < 0)
            c->anyState_.push_back(ti);
        else
            c->states_[static_cast<std::size_t>(c->transitions_.back().from)].transitions.push_back(
                ti);
    }

    // Transitions with neither conditions nor exit time are taken at once; a ring of them
    // would hop from state to state for ever and never play anything.
    const std::size_t n = c->states_.size();
    std::vector<std::vector<int>> instant(n);
    for (const auto& t : c->transitions_) {
        if (!t.conditions.empty() || t.hasExitTime) continue;
        if (t.from >= 0) {
            instant[static_cast<std::size_t>(t.from)].push_back(t.to);
        } else {
            // An any-state transition counts as an edge out of every state. With three states and
            // destination 1 it adds 0 to 1 and 2 to 1; canTransitionToSelf also adds 1 to 1, which
            // is a ring by itself.
            for (std::size_t s = 0; s < n; ++s)
                if (static_cast<int>(s) != t.to || t.canTransitionToSelf)
                    instant[s].push_back(t.to);
        }
    }
    std::vector<int> mark(n, 0);  // 0 unseen, 1 on the current path, 2 done
    std::vector<int> path;
    std::string cycle;
    // Depth-first search that returns true once a ring is found. The lambda receives itself as
    // self because it cannot name itself inside its own initializer. On success path and mark are
    // left as they stand, as the search ends there.
    auto visit = [&](auto&& self, int s) -> bool {
        mark[static_cast<std::size_t>(s)] = 1;
        path.push_back(s);
        for (int nx : instant[static_cast<std::size_t>(s)]) {
            // Reaching a state on the current path closes a ring, which starts at that state and
            // not at the root of the search. With path A, B, C and an edge from C to B, the text
            // reads 'B' -> 'C' -> 'B'.
            if (mark[static_cast<std::size_t>(nx)] == 1) {
                auto from = std::find(path.begin(), path.end(), nx);
                for (auto it = from; it != path.end(); ++it)
                    cycle += "'" + c->states_[static_cast<std::size_t>(*it)].name + "' -> ";
                cycle += "'" + c->states_[static_cast<std::size_t>(nx)].name + "'";
                return true;
            }
            // States marked 2 are skipped: everything reachable from them has been explored
            // without finding a ring, so each state is expanded only once.
            if (mark[static_cast<std::size_t>(nx)] == 0 && self(self, nx)) return true;
        }
        path.pop_back();
        mark[static_cast<std::size_t>(s)] = 2;
        return false;
    };
    // Starts from each unseen state, since a ring may be unreachable from the first one.
    for (std::size_t s = 0; s < n; ++s)
        if (mark[s] == 0 && visit(visit, static_cast<int>(s)))
            return fail(error,
                        "transitions without conditions or exit time form a cycle: " + cycle),
                   nullptr;

    return c;
}

}  // namespace tb

#pragma once
// An immutable animation state machine: parameters with defaults, states playing a clip or a
// 1-D/2-D blend of clips, transitions with conditions, exit time and cross-fade, any-state
// transitions, a default state. Authored as an AnimatorControllerDesc (in code or from JSON by
// AnimationAssets), checked and compiled once by build(), then shared as
// std::shared_ptr<const AnimatorController> by every Animator that plays it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Math.h"

namespace tb {

enum class AnimatorParamType : unsigned char { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Float;
    bool defaultBool = false;  // bools; triggers always start unset
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

// If/IfNot test bools and triggers; Greater/Less ints and floats; Equals/NotEqual ints.
enum class ConditionMode : unsigned char { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorConditionDesc {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct BlendChildDesc {
    ClipPtr clip;
    float threshold = 0.0f;  // 1-D blends
    Vec2 position{0.0f};     // 2-D blends
};

enum class MotionKind : unsigned char { None, Clip, Blend1D, Blend2D };

struct AnimatorStateDesc {
    std::string name;
    MotionKind motion = MotionKind::None;  // None: plays nothing for a nominal second
    ClipPtr clip;
    std::string blendParameterX, blendParameterY;  // float parameters of a blend
    std::vector<BlendChildDesc> children;
    float speed = 1.0f;
    std::string speedParameter;  // optional float parameter multiplying `speed`
};

struct AnimatorTransitionDesc {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorConditionDesc> conditions;
    std::optional<float> exitTime;     // normalized time of the source state
    float durationSec = 0.0f;          // cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorControllerDesc {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
    std::string defaultState;  // empty: the first state
    bool ikPass = false;       // call OnAnimatorIK(layer) on the entity every update
};

class AnimatorController;
using ControllerPtr = std::shared_ptr<const AnimatorController>;

class AnimatorController {
  public:
    struct Condition {
        int parameter;
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float durationSec;
        bool canTransitionToSelf;
    };
    struct Child {
        ClipPtr clip;
        float threshold;
        Vec2 position;
        std::vector<int> trackSlots;   // per clip track: index into boneNames()
        std::vector<int> curveParams;  // per clip curve: driven float parameter or -1
    };
    struct State {
        std::string name;
        MotionKind motion;
        std::vector<Child> children;  // one for a clip state, sorted by threshold for 1-D
        int blendX = -1, blendY = -1;
        float speed = 1.0f;
        int speedParameter = -1;
        bool loop = false;             // a blend loops as its first clip does
        std::vector<int> transitions;  // indices into transitions(), authoring order
    };

    // Checks a description and compiles it; null with `error` set (naming the fault) when it
    // cannot be played. `source` names the file or code that made it, for the message.
    static ControllerPtr build(const AnimatorControllerDesc& desc, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    bool ikPass() const { return ikPass_; }
    // Every bone any clip of this controller animates; poses are indexed the same way.
    const std::vector<std::string>& boneNames() const { return boneNames_; }
    // Float parameters that a clip curve of the same name drives.
    const std::vector<int>& drivenParameters() const { return drivenParams_; }

    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

  private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::string> boneNames_;
    std::vector<int> drivenParams_;
    int defaultState_ = 0;
    bool ikPass_ = false;
};

}  // namespace tb

#pragma once
// The per-entity runtime of an animation controller: parameters, current and next state,
// cross-fades, clip events, curves, root motion, hand IK goals and the blended pose the renderer
// draws. The scene's AnimatorSystem advances every active, enabled animator once a frame,
// after the updates (Engine::runFrame), by the frame's game time × `speed`.
//
// Rules the game relies on:
// - Triggers stay set until a transition that tests them starts; that consumes them.
// - At most one transition starts per advance; any-state transitions are tried first, then
//   the current state's, each in authoring order.
// - A running cross-fade is never interrupted by another automatic transition; the next one
//   can start in the advance that completes the fade. During the fade the state being left is
//   the current state and the entered one the next state.
// - A clip's weight is its weight in its blend times its state's share of the fade.
// - Events fire once per crossing of their time, in the order they were crossed, including
//   loop wraps and several loops in one long step; a state's start point counts as crossed on
//   its first advance. Events of clips with a blend weight of zero do not fire.
// - Unknown parameter and state names are ignored, as are parameters of the wrong kind (bool
//   and trigger setters and getters accept each other).
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

struct AnimatorStateInfo {
    const std::string* stateName = nullptr;  // null: no state (no controller, or no next state)
    float normalizedTime =
        0.0f;                // whole plays since entering, plus the fraction of the current one
    float lengthSec = 0.0f;  // of one play at speed 1 (blends: the weighted clip length)
    float speed = 0.0f;      // the state's own speed multiplier, parameter included
    bool loop = false;

    bool valid() const { return stateName != nullptr; }
    bool IsName(std::string_view n) const { return stateName && *stateName == n; }
    const std::string& name() const;
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;  // blend weight × the state's share of the fade
    float lengthSec() const { return clip ? clip->lengthSec : 0.0f; }
    float frameRate() const { return clip ? clip->frameRate : 0.0f; }
};

enum class AvatarIKGoal : unsigned char { LeftHand, RightHand };

struct IkGoal {
    Vec3 position{0.0f};
    Quat rotation = identityQuat();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

// The two joints a hand goal bends (the bones' joint entities under the animator, found by
// their Renderable bone names) and where the hand sits in the lower joint's frame. The elbow
// bends about `bendAxis` (lower joint's frame, positive angles bend it further), the way the
// clips bend it; it is never bent past straight the other way.
struct IkChain {
    std::string upperBone;
    std::string lowerBone;
    Vec3 hand{0.0f};  // zero: as far below the elbow as the elbow is below the shoulder
    Vec3 bendAxis{-1.0f, 0.0f, 0.0f};
};

// Local rotation and bind-pose offset of every bone the controller's clips animate, in the
// order of AnimatorController::boneNames().
struct AnimatorPose {
    const std::vector<std::string>* boneNames = nullptr;
    std::vector<Quat> rotations;
    std::vector<Vec3> offsets;

    int boneIndex(std::string_view bone) const;
    const Quat* rotationOf(std::string_view bone) const;
};

class Animator : public Component {
  public:
    // Playback rate of the whole animator (1 = authored speed); fades scale with it too.
    float speed = 1.0f;
    // Moves the entity by the clips' root motion.
    bool applyRootMotion = false;
    // This rig's size against the one the clips were keyed on: the bones' position keys (the
    // hips dropping to the mat, rising into a lift) are drawn this much larger. Root motion,
    // which moves the entity, is not scaled.
    float rigScale = 1.0f;

    void Awake() override;

    // Restarts at the new controller's default state with its parameter defaults (also when
    // it is the controller already playing: the game reloads assets to restart moves).
    void setController(ControllerPtr controller);
    const ControllerPtr& controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to a state (cancelling a fade) at a normalized time.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Fades from the current state into `state`; a fade already running is completed first.
    void CrossFade(std::string_view state, float durationSec);

    bool IsInTransition() const { return inTransition_; }
    float transitionProgress() const;  // 0 to 1 while fading, 0 otherwise
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    // Clips of the state with a non-zero weight, in authoring order.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer = 0) const;

    // Hand IK goals, applied to the drawn pose only (pose()): the arm's two joints are turned
    // so the hand reaches the goal's position, blended with the clips' hand by the position
    // weight. The weight in use follows the weight set at no more than one per kIkEaseSec of
    // animation time, so a goal that appears or is dropped eases in or out instead of popping;
    // a dropped goal eases out from where it was last set. The rig has no wrist: rotation goals
    // are kept for the callers but do not turn anything. With the controller's IK pass on the
    // goals are cleared before every advance and then set by components answering
    // OnAnimatorIK(int layer); without it they hold until set again.
    static constexpr float kIkEaseSec = 0.12f;
    void SetIKPosition(AvatarIKGoal goal, const Vec3& worldPos);
    void SetIKRotation(AvatarIKGoal goal, const Quat& worldRot);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetLookAtPosition(const Vec3& worldPos) { lookAtPosition_ = worldPos; }
    void SetLookAtWeight(float weight) { lookAtWeight_ = clamp01(weight); }
    const IkGoal& ikGoal(AvatarIKGoal goal) const { return ik_[static_cast<int>(goal)]; }
    // The position weight the drawn pose applies now (eased towards the goal's).
    float appliedIkWeight(AvatarIKGoal goal) const { return ikApplied_[static_cast<int>(goal)]; }
    // Defaults: "LeftUpperArm"/"LeftLowerArm" and "RightUpperArm"/"RightLowerArm".
    void setIkChain(AvatarIKGoal goal, IkChain chain);
    const IkChain& ikChain(AvatarIKGoal goal) const { return chains_[static_cast<int>(goal)]; }
    Vec3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

    // The blended pose of the latest advance, evaluated when first asked for after it.
    const AnimatorPose& pose();

    // One advance by `dtSec` of game time (before `speed`); the AnimatorSystem calls it.
    void advance(float dtSec);

    // Every clip event of the playing controller, each bound to this entity (which is where
    // an event is sent). A controller that game code swaps in later is checked with
    // eventNamesOf.
    void boundNames(BoundNames& out) const override;
    // The events of every clip of `controller`, bound to `on` as if it played there.
    static void eventNamesOf(const AnimatorController& controller, const Entity& on,
                             BoundNames& out);

  private:
    struct ParamValue {
        bool b = false;
        int i = 0;
        float f = 0.0f;
    };
    struct Playback {
        int state = -1;
        double normalized = 0.0;
        double previous = 0.0;           // normalized time before the latest advance
        bool fresh = true;               // the start point has not been crossed yet
        bool stepIncludedStart = false;  // the latest advance crossed the start point
        float lengthSec = 1.0f;
        float stateSpeed = 1.0f;
        std::vector<float> weights;  // per child of the state
    };
    struct PendingEvent {
        const AnimationEvent* event;
        double order;  // when in the step it was crossed, 0 to 1
    };

    const AnimatorController::State& stateOf(const Playback& p) const;
    ParamValue* param(std::string_view name, AnimatorParamType a, AnimatorParamType b);
    const ParamValue* param(std::string_view name, AnimatorParamType a, AnimatorParamType b) const;
    void enter(Playback& p, int state, double normalized);
    void refreshWeights(Playback& p) const;
    void step(Playback& p, double stepSec, float share);
    bool conditionsHold(const AnimatorController::Transition& t) const;
    bool exitTimeReached(const AnimatorController::Transition& t) const;
    void startTransition(int index);
    template <class Fn>
    void forEachPlayingClip(Fn&& fn) const;
    void driveCurves();
    void applyRootMotionStep();
    void easeIk(double stepSec);
    void applyIk(int goal);
    Mat4 rigWorld(const Entity& e) const;
    double clipTime(const Playback& p, const AnimationClip& clip) const;
    void fillClipInfo(const Playback& p, float share, std::vector<AnimatorClipInfo>& out) const;
    float nextShare() const;

    ControllerPtr controller_;
    std::vector<ParamValue> params_;
    Playback current_, next_;
    bool inTransition_ = false;
    float fadeElapsedSec_ = 0.0f;
    float fadeDurationSec_ = 0.0f;
    std::vector<PendingEvent> pending_;
    Vec3 rootDelta_{0.0f};
    float rootYawDeg_ = 0.0f;
    IkGoal ik_[2];
    IkChain chains_[2] = {{"LeftUpperArm", "LeftLowerArm"}, {"RightUpperArm", "RightLowerArm"}};
    float ikApplied_[2] = {0.0f, 0.0f};
    Vec3 ikHeld_[2] = {Vec3(0.0f), Vec3(0.0f)};  // the latest position set, kept to ease out
    Vec3 lookAtPosition_{0.0f};
    float lookAtWeight_ = 0.0f;
    AnimatorPose pose_;
    std::vector<float> poseWeight_;
    bool poseDirty_ = true;
};

}  // namespace tb

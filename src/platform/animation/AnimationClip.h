#pragma once
// An immutable animation clip: key poses of the shared humanoid rig, root motion, float curves
// that drive animator parameters, and events that call component operations by name. Built in
// code or by AnimationAssets from JSON, then shared as std::shared_ptr<const AnimationClip>.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Op.h"

namespace tb {

// Keys of one bone. Times are seconds from the clip start, ascending; between keys rotations
// are blended along the shorter arc and positions linearly; outside the keyed range the first
// or last key holds. Position keys are offsets from the rig's bind pose (usually the root only).
struct BoneTrack {
    std::string bone;
    std::vector<float> rotationTimesSec;
    std::vector<Quat> rotations;
    std::vector<float> positionTimesSec;
    std::vector<Vec3> positions;

    BoneTrack& rotationKey(float timeSec, const Quat& q);
    BoneTrack& rotationKeyDeg(float timeSec, const Vec3& eulerDeg);
    BoneTrack& positionKey(float timeSec, const Vec3& offset);
    Quat sampleRotation(float timeSec) const;
    Vec3 samplePosition(float timeSec) const;
};

// A named float over the clip, linear between keys, held outside them.
struct FloatCurve {
    std::string name;
    std::vector<float> timesSec;
    std::vector<float> values;

    FloatCurve& key(float timeSec, float value);
    float evaluate(float timeSec) const;
};

// Fired when playback crosses timeSec; reaches every component of the animated entity that
// answers `name` (see Entity::SendMessage), with the optional argument.
struct AnimationEvent {
    std::string name;
    float timeSec = 0.0f;
    OpArg arg;
};

class AnimationClip {
  public:
    std::string name;
    float lengthSec = 1.0f;   // > 0
    float frameRate = 30.0f;  // frames per second, > 0
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<FloatCurve> curves;
    std::vector<AnimationEvent> events;  // ascending by time after sortKeys()
    // Displacement of the body over one full play of the clip, in the body's own frame at the
    // start of the clip; spread evenly over the clip's length.
    Vec3 rootMotionPosition{0.0f};
    float rootMotionYawDeg = 0.0f;

    BoneTrack& track(const std::string& bone);  // finds or adds
    FloatCurve& curve(const std::string& curveName);
    AnimationClip& event(std::string eventName, float timeSec, OpArg arg = {});
    // Puts keys and events in time order (stable), so authoring order does not matter.
    void sortKeys();
    // Empty when the clip is playable; otherwise the first fault, in words.
    std::string validate() const;
    bool hasRootMotion() const {
        return rootMotionPosition != Vec3(0.0f) || rootMotionYawDeg != 0.0f;
    }
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace tb

#pragma once
// The combo bodies' hold on each other. The paired moves are posed on the average build, two
// bodies meeting as far apart as the move was posed for; on other builds, or when the bodies
// met nearer, the attacker's fists would stop short of the receiver or sink into him. Through
// each grip window of the move playing, this aims the gripping hand's IK goal at the point of
// the receiver's posed body the clip holds (the grips the clips were solved for, written with
// them to grips.json), moved out to his build. The weight ramps in before a window and out
// after it. It also scales the clips' hips keys to the body's hips height, so a tall man lies
// on the mat rather than above it and a short one not in it. Only the drawn pose moves:
// colliders, hit points, root motion and the exchange read none of it.
//
// Rides on every combo body; the one whose current clip has grips is the attacker, and the
// other side's combo body in the roster is the one he holds.
#include <map>
#include <string>
#include <vector>

#include "WrestlerModel.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tb::content {

struct ComboGripWindow {
    float fromSec = 0.0f;  // clip time
    float toSec = 0.0f;
    bool left = false;  // the attacker's hand
    std::string joint;  // the receiver's joint
    Vec3 point{0.0f};   // in that joint's frame, on the average build
};

// grips.json, loaded once per engine: the windows of every attacking clip by clip name.
class ComboGrips : public EngineModule {
  public:
    ComboGrips();
    explicit ComboGrips(const std::string& path);

    const std::vector<ComboGripWindow>* of(const std::string& clip) const;
    // What was wrong with the file; empty when it loaded.
    const std::string& fault() const { return fault_; }

  private:
    std::map<std::string, std::vector<ComboGripWindow>, std::less<>> clips_;
    std::string fault_;
};

class ComboGrip : public Component {
  public:
    BodyBuild build;  // this body's

    // A window's weight climbs over this much clip time before it and falls over as much
    // after: slower than the animator's own easing, so that follows it without lag.
    static constexpr float kRampSec = 0.15f;
    // The fist's centre below the elbow, in heights: where the clips put it on a grip point.
    static constexpr float kFistBelowElbow = 0.315f;
    // The Hips joint above the soles on the rig the clips were keyed on: a body whose hips
    // stand higher drops them further to lie on the mat (the animator's rigScale).
    static constexpr float kClipHipsM = 1.03f;

    // The point of `joint` on a body of `b` that `average` is on the average build: lengths
    // along the joint go with height, widths with bulk, and the belly pushes the trunk's front
    // and sides out.
    static Vec3 pointOnBuild(const std::string& joint, const Vec3& average, const BodyBuild& b);

    void Start() override;
    void LateUpdate() override;

  private:
    void release();
    bool holding_ = false;
};

}  // namespace tb::content

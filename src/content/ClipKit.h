#pragma once
// The few steps every controller built in code takes: a clip to key, sorted once keyed, a
// controller built from its description (a refusal logged with who asked), and the transition
// that follows a clip played to its end.
#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"

namespace tb::content::clipkit {

using ClipBuild = std::shared_ptr<AnimationClip>;

inline ClipBuild newClip(const char* name, float sec, bool loop = false, Vec3 root = Vec3(0.0f)) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->lengthSec = sec;
    c->loop = loop;
    c->rootMotionPosition = root;
    return c;
}

inline ClipPtr done(ClipBuild c) {
    c->sortKeys();
    return c;
}

inline ControllerPtr buildController(const AnimatorControllerDesc& d, const char* who) {
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    if (!c) logInfo(std::string(who) + ": the " + d.name + " controller is refused: " + error);
    return c;
}

inline AnimatorTransitionDesc afterPlay(const char* from, const char* to) {
    return {from, to, {}, 1.0f, 0.1f, false};
}

}  // namespace tb::content::clipkit

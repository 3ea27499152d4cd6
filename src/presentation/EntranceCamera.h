#pragma once
// The camera flights the entrance cut-scenes share: a keyframe is a local position, local Euler
// angles and a field of view; a move adds a rotation and a position tween to the camera and
// retargets the field-of-view tween it carries from the scene. The moves an entrance adds end
// and are removed: a finished one at the next prune, all of them when the entrance is left,
// so an entrance hidden in the middle of a flight leaves no tween behind on its camera.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tb {

class Entity;
class Tween;
class TweenFOV;
class TweenPosition;
class TweenRotation;

struct CameraKey {
    Vec3 pos{0.0f};
    Vec3 rot{0.0f};  // Euler degrees
    float fov = 60.0f;
};

// The targets of the camera's scene-set tweens (the first of each kind); a kind it does not
// carry reads from the camera's own local pose or lens.
CameraKey sceneTweenTargets(const Entity& camera);

class EntranceCamera {
  public:
    struct Move {
        Ref<TweenRotation> rot;
        Ref<TweenPosition> pos;
        Ref<TweenFOV> fov;  // the scene's own, retargeted
    };
    // From `from` to `to` over `sec`; `holdRotation` snaps the rotation to `to.rot` and keeps
    // it while the position and the lens still travel. A flight still under way is removed.
    Move move(Entity& camera, const CameraKey& from, const CameraKey& to, float sec,
              bool holdRotation = false);
    // Removes the moves that have reached their targets.
    void prune();
    // Removes every move still on a camera.
    void clear();
    // Moves added and not yet removed.
    std::size_t live() const;

  private:
    std::vector<Ref<Tween>> added_;
};

}  // namespace tb

#pragma once
// A side-view camera that follows the player's wrestler (and anything else tagged "Player")
// with damped motion, its x kept inside two bounds. The first frame after it starts snaps.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class BoxCollider;

class CameraFollow : public Component {
  public:
    Vec3 MiddlePosition{0.0f};  // average of the live targets, recomputed every frame
    std::vector<Ref<Entity>> targets;
    float distanceToTarget = 10.0f;  // metres: camera z, absolute or added to the targets' z
    float heightOffset = -2.0f;      // metres: the camera sits at the targets' height minus this
    float viewAngle = -6.0f;         // raw z of the view quaternion (see Update)
    Vec3 AdditionalOffset{0.0f};
    bool FollowZAxis = false;
    float DampX = 3.0f;  // per second
    float DampY = 2.0f;
    float DampZ = 3.0f;
    float MinLeft = 0.0f;   // upper bound of the camera x
    float MaxRight = 0.0f;  // lower bound of the camera x, tested first
    bool UseWaveAreaCollider = false;
    Ref<BoxCollider> CurrentAreaCollider;  // the area box; reads empty once destroyed
    float AreaColliderViewOffset = 0.0f;
    bool firstFrameActive = false;

    void Start() override;
    void Update() override;
    void UpdatePlayerTargets();
    // The camera's fixed rotation for a view angle.
    static Quat viewRotation(float viewAngle);

    TB_OPS(Component, CameraFollow, t.add("UpdatePlayerTargets", &Self::UpdatePlayerTargets);)
};

}  // namespace tb

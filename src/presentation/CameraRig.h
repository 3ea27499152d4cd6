#pragma once
// The fight camera rig: eases towards the fighters' midpoint and then the player's wrestler;
// during an exchange on the combo bodies it frames them and turns towards the defender.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class CameraRig : public Component {
  public:
    Entity* Player = nullptr;  // the player's free-fight body, refreshed every frame
    Entity* Enemy = nullptr;   // the first opponent's free-fight body
    float MoveSpeed = 0.2f;    // per-frame easing factor, used clamped to [0, 1]
    // Written by hits and ShakeCamera; no shake is drawn yet, and nothing counts it down.
    float ShakeTimer = 0.0f;  // seconds
    float ShakeAmount = 0.0f;
    Entity* GameCamera = nullptr;
    Entity* MainCamHolder = nullptr;  // child of the rig: the main camera's rest pose
    bool isRotate = false;            // while set, a chair attack does not turn the rig

    void Update() override;
    Co WaitForWhile();
    void ShakeCamera(float ShakePwr, float ShakeDur);

    TB_OPS(Component, CameraRig, t.add("WaitForWhile", &Self::WaitForWhile);)

  private:
    void easeTowards(const Vec3& target, float t);
    void turnTowards(const Entity& target);
};

}  // namespace tb

#pragma once
// The fight camera rig: eases towards the fighters' midpoint and then the player's wrestler;
// during an exchange on the combo bodies it frames them and turns towards the defender.
#include "platform/Component.h"
#include "platform/Entity.h"

namespace tb {

class CameraRig : public Component {
public:
    Entity* Player = nullptr;
    Entity* Enemy = nullptr;
    float MoveSpeed = 0.2f;  // per-frame easing factor, used clamped to [0, 1]
    float ShakeTimer = 0.0f;
    float ShakeAmount = 0.0f;
    Entity* GameCamera = nullptr;
    Entity* MainCamHolder = nullptr;
    bool isRotate = false;

    void Update() override;
    Co WaitForWhile();
    void ShakeCamera(float ShakePwr, float ShakeDur);

    TB_OPS(Component, CameraRig, t.add("WaitForWhile", &Self::WaitForWhile);)
};

}  // namespace tb

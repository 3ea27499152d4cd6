#pragma once
// A free orbit camera: keeps a focus entity in view at a distance, re-aligns behind the
// focus's direction of travel, and pulls in when geometry blocks the view. It runs on
// unscaled time, so it keeps working while the game is paused.
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class Camera;

class OrbitCamera : public Component {
  public:
    Entity* focus = nullptr;
    float distance = 5.0f;            // metres from the focus point
    float focusRadius = 5.0f;         // metres the focus may move before the point is dragged
    float focusCentering = 0.5f;      // share of the focus offset removed per unscaled second
    float rotationSpeed = 90.0f;      // degrees per second of automatic alignment
    float minVerticalAngle = -45.0f;  // degrees of pitch
    float maxVerticalAngle = 45.0f;
    float alignDelay = 5.0f;         // seconds after the last manual rotation
    float alignSmoothRange = 45.0f;  // degrees over which the alignment speed eases
    unsigned obstructionMask = PhysicsWorld::kAllLayers;
    Camera* regularCamera = nullptr;
    Vec3 focusPoint{0.0f};
    Vec3 previousFocusPoint{0.0f};
    Vec2 orbitAngles{45.0f, 0.0f};  // pitch, yaw in degrees
    // Unscaled seconds; no manual rotation input exists, so it stays 0.
    float lastManualRotationTime = 0.0f;

    void Awake() override;
    void LateUpdate() override;

    // Half the near-clip rectangle: the box swept towards the camera for obstructions.
    Vec3 CameraHalfExtends() const;
    void UpdateFocusPoint();
    bool AutomaticRotation();
    void ConstrainAngles();
    // Heading in degrees [0, 360) of a unit 2-vector (x, z): 0 along +z, 90 along +x.
    static float GetAngle(Vec2 direction);
    // What an edited set of limits becomes: a maximum below the minimum is raised to it.
    void OnValidate();
};

}  // namespace tb

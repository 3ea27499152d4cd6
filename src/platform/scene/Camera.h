#pragma once
// A camera's lens and its pose (the entity's transform, looking down its local +Z). The
// renderer reads it; the game sets the field of view.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace tb {

class Camera;

// The scene's live cameras, kept by the cameras themselves.
class CameraSet : public SceneSystem {
  public:
    std::vector<Camera*> live;
};

class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfViewDeg = 60.0f;  // vertical
    float aspect = 16.0f / 9.0f;   // width / height; the front-end sets it from the window
    float nearClip = 0.3f;         // metres
    float farClip = 1000.0f;

    // A portrait camera: with a sprite name it draws into that sprite (square) instead of the
    // screen, and draws only the subtree of its parent entity, which it sits in, whether that is
    // active or not; so a studio of models kept under an inactive root is seen by nothing else.
    // The sprite is drawn when first met and again after each change of `revision`.
    std::string targetSprite;
    Vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};  // the sprite's background
    int revision = 0;

    // The first live camera (active and enabled, in the order they came live) on an entity
    // tagged "MainCamera", or null. Portrait cameras never are. Several things ask every frame,
    // so it looks through the scene's live cameras, not through its entities.
    static Camera* main(const Scene& scene);

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tb

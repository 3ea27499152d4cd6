#pragma once
// A camera's lens and its pose (the entity's transform, looking down its local +Z). The
// renderer reads it; the game sets the field of view.
#include "Component.h"
#include "Math.h"

namespace tb {

class Scene;

class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfViewDeg = 60.0f;  // vertical
    float aspect = 16.0f / 9.0f;   // width / height; the front-end sets it from the window
    float nearClip = 0.3f;         // metres
    float farClip = 1000.0f;

    // The enabled camera on the first active entity tagged "MainCamera", or null.
    static Camera* main(const Scene& scene);

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
};

}  // namespace tb

#pragma once
// The car entrance: the player's wrestler (and partner) ride in on a car that sets off half a
// second after the entrance shows, the camera sweeping round it through six keyframes; then
// the opponents, the camera flight starting over, and two fades, the second of which ends the
// entrance. The entrance's content (the car's path, its animations) calls the steps in the
// order it chooses.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "presentation/EntranceCamera.h"

namespace tb {

class TweenFOV;
class TweenPosition;
class TweenRotation;

class CutSceneManager : public Component {
  public:
    static constexpr int kKeyframes = 6;
    static constexpr float kMoveSec = 2.0f;
    static constexpr float kSetOffSec = 0.5f;
    static constexpr float kFinishAfterFadeSec = 2.0f;
    static constexpr float kFadeSec = 3.0f;
    // Local position, local Euler degrees and field of view of each keyframe.
    static const std::array<CameraKey, kKeyframes> kCameraKeys;

    std::vector<Entity*> Enemy;   // opponent models, found by name
    std::vector<Entity*> Player;  // player-side models, by wrestler index
    Entity* EP1 = nullptr;        // second opponent
    Entity* EP2 = nullptr;        // first opponent
    Entity* PP1 = nullptr;        // partner
    Entity* PP2 = nullptr;        // the player's wrestler
    Entity* fade = nullptr;
    Entity* car = nullptr;      // its path follower drives it once enabled
    Entity* _Camera = nullptr;  // carries the scene-set position, rotation and lens tweens
    Vec3 lastToPos{0.0f};
    Vec3 lastToRot{0.0f};
    float lastFOV = 60.0f;
    int counter = -1;
    int count = 0;
    Ref<TweenRotation> rot;
    Ref<TweenPosition> pos;
    Ref<TweenFOV> fov;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void YouEntry();
    void EnemyEntry();
    void CameraMovementManager();
    void Fade();
    void WaitingForOn();
    void Wait();
    void WaitForPlay();

    // Camera moves added and not yet removed.
    std::size_t liveCameraMoves() const { return flights_.live(); }

    TB_OPS(Component, CutSceneManager, t.add("YouEntry", &Self::YouEntry);
           t.add("EnemyEntry", &Self::EnemyEntry);
           t.add("CameraMovementManager", &Self::CameraMovementManager); t.add("Fade", &Self::Fade);
           t.add("WaitingForOn", &Self::WaitingForOn); t.add("Wait", &Self::Wait);
           t.add("WaitForPlay", &Self::WaitForPlay);)

  private:
    void snapshotCamera();
    EntranceCamera flights_;
};

}  // namespace tb

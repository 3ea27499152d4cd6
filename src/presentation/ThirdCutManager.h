#pragma once
// The walk-in entrance: the player's wrestler (and partner) walk down to the ring with a camera
// riding along, then the opponents do the same with a second camera; the walk's trigger
// volumes (read by each model's Victory) move the cameras, lift the wrestlers into the ring
// and end each side. Every wait has an end: a side whose lead wrestler never reaches the end
// of the walk is ended for him, and a first opponent the scene holds no model for ends the
// entrance instead of leaving it waiting.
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

class ThirdCutManager : public Component {
  public:
    static constexpr int kKeyframes = 6;
    static constexpr float kMoveSec = 3.0f;
    static constexpr float kUnfreezeSec = 0.1f;
    static constexpr float kFinishAfterFadeSec = 2.0f;
    static constexpr float kFadeSec = 3.0f;
    // After the walk's end: the fade, then the side switch (player side); the finish
    // (opponents).
    static constexpr float kFadeAfterEndSec = 5.0f;
    static constexpr float kSwitchAfterFadeSec = 2.0f;
    static constexpr float kFinishAfterEndSec = 5.0f;
    // Longer than any walk the entrance lays out; a side still walking then is ended for it.
    static constexpr float kWalkLimitSec = 30.0f;
    // No model for the first opponent: the entrance ends this long after the switch, under
    // the fade.
    static constexpr float kNoOpponentFinishSec = 1.0f;
    // Keyframes 0 to 2 of the first camera hold this rotation.
    static constexpr int kHeldKeyframes = 3;
    static const std::array<CameraKey, kKeyframes> kPlayerCameraKeys;
    static const std::array<CameraKey, kKeyframes> kEnemyCameraKeys;

    static constexpr const char* kTagPlayer = "P1";
    static constexpr const char* kTagPartner = "P2";
    static constexpr const char* kTagEnemy = "E1";
    static constexpr const char* kTagEnemyPartner = "E2";

    std::vector<Entity*> Enemy;   // opponent models, found by name
    std::vector<Entity*> Player;  // player-side models, by wrestler index
    Entity* EP1 = nullptr;
    Entity* EP2 = nullptr;
    Entity* PP1 = nullptr;
    Entity* PP2 = nullptr;
    Entity* fade = nullptr;
    Entity* _Camera = nullptr;   // rides with the player's wrestler
    Entity* _camera2 = nullptr;  // rides with the first opponent
    Vec3 lastToPos{0.0f};
    Vec3 lastToRot{0.0f};
    float lastFOV = 60.0f;
    int counter = -1;
    int count = 0;
    Ref<TweenRotation> rot;
    Ref<TweenPosition> pos;
    Ref<TweenFOV> fov;

    static Ref<ThirdCutManager> t_Instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void YouEntry();
    void EnemyEntry();
    void CameraMovementManagerPlayer();
    void CameraMovementManagerEnemy();
    void Fade();
    void Wait();
    void WaitForPlay();
    void WaitingforCall();

    // Victory reports the end of a side's walk, so the watchdog stands down for it.
    enum class Side : unsigned char { Player, Enemy };
    void sideReachedEnd(Side side);
    // Whether the opponents' side is on.
    bool opponentsShown() const { return enemySide_; }
    std::size_t liveCameraMoves() const { return playerFlights_.live() + enemyFlights_.live(); }

    TB_OPS(Component, ThirdCutManager, t.add("YouEntry", &Self::YouEntry);
           t.add("EnemyEntry", &Self::EnemyEntry);
           t.add("CameraMovementManagerPlayer", &Self::CameraMovementManagerPlayer);
           t.add("CameraMovementManagerEnemy", &Self::CameraMovementManagerEnemy);
           t.add("Fade", &Self::Fade); t.add("Wait", &Self::Wait);
           t.add("WaitForPlay", &Self::WaitForPlay);
           t.add("WaitingforCall", &Self::WaitingforCall);)

  private:
    void snapshot(const Entity* camera);
    void freeze(bool frozen);
    void cameraMove(Entity* camera, const std::array<CameraKey, kKeyframes>& keys,
                    EntranceCamera& flights, int heldKeyframes);
    Co endSideForIt(Side side);

    EntranceCamera playerFlights_;
    EntranceCamera enemyFlights_;
    bool enemySide_ = false;
    bool sideEnded_ = false;  // the side shown has reached the end of its walk
    float sideSec_ = 0.0f;    // since the side shown set off
};

}  // namespace tb

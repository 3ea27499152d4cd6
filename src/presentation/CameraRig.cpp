#include "CameraRig.h"

#include "CameraWeaponView.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/core/Math.h"

namespace tb {

namespace {
constexpr float kTurnFactorPerFrame = 0.015f;  // share of the remaining turn taken each frame
constexpr float kRotateHoldStartSec = 1.0f;
constexpr float kRotateHoldSec = 3.0f;

// Easing is per frame, not per second: the rig's feel is tied to the frame, as it was tuned.
Vec3 ease(const Vec3& from, const Vec3& to, float t) {
    return from + (to - from) * t;
}

// Normalised linear interpolation along the shorter arc.
Quat nlerp(const Quat& from, Quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

Vec3 midpoint(const Entity& a, const Entity& b) {
    return (a.transform().position() + b.transform().position()) * 0.5f;
}
}  // namespace

void CameraRig::easeTowards(const Vec3& target, float t) {
    Transform& rig = entity().transform();
    rig.setPosition(ease(rig.position(), target, t));
}

void CameraRig::turnTowards(const Entity& target) {
    Transform& rig = entity().transform();
    rig.setRotation(nlerp(rig.rotation(), target.transform().rotation(), kTurnFactorPerFrame));
}

void CameraRig::Update() {
    const float t = clamp01(MoveSpeed);
    const LevelManager* lm = LevelManager::level_Manager.get();
    const ComboManager* cm = ComboManager::cm_Instance.get();

    if (!Player || !Enemy) {
        // The first frame only picks up the bodies; the rig starts moving on the next one.
        if (lm) {
            if (!Player) Player = lm->playerBody();
            if (!Enemy) Enemy = lm->enemyBody();
        }
    } else if (lm) {
        // Re-read every frame: a tag swaps the wrestler in the ring.
        if (Entity* p = lm->playerBody()) Player = p;
        if (Entity* e = lm->enemyBody()) Enemy = e;
        Entity* playerCombo = lm->playerComboBody();
        Entity* enemyCombo = lm->enemyComboBody();
        const bool combosPresent = playerCombo && enemyCombo;

        if (cm && cm->isHammerAttackHappend) {
            if (combosPresent) easeTowards(midpoint(*playerCombo, *enemyCombo), t);
        } else if (cm && cm->tauntDelay) {
            // A taunt only follows the player.
        } else if (Player->activeInHierarchy()) {
            easeTowards(midpoint(*Player, *Enemy), t);
        } else {
            // An exchange on the combo bodies: face the defender.
            if (cm && cm->comboPerson == "Enemy") {
                if (playerCombo) turnTowards(*playerCombo);
            } else if (cm && cm->chairAttackPressed) {
                if (!isRotate) {
                    StartCoroutine(WaitForWhile());
                    if (Entity* target = propAttackCameraTarget()) turnTowards(*target);
                }
            } else if (enemyCombo) {
                turnTowards(*enemyCombo);
            }
            if (combosPresent) easeTowards(midpoint(*playerCombo, *enemyCombo), t);
        }
        easeTowards(Player->transform().position(), t);
    }

    if (ShakeTimer < 0.0f && MainCamHolder) {
        Transform& holder = MainCamHolder->transform();
        holder.localPosition = ease(holder.localPosition, Vec3(0.0f), t);
    }
}

Co CameraRig::WaitForWhile() {
    co_await Wait{kRotateHoldStartSec};
    isRotate = true;
    co_await Wait{kRotateHoldSec};
    isRotate = false;
}

void CameraRig::ShakeCamera(float ShakePwr, float ShakeDur) {
    ShakeTimer = ShakeDur;
    ShakeAmount = ShakePwr;
}

}  // namespace tb

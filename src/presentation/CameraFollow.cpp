/*
 * Moves its entity every frame after the average position of its targets. Start collects the
 * active tagged entities; Update then points slot 0 at the roster's current player body, averages
 * the live targets, eases toward them, clamps x and writes the pose. Collecting also arms a snap,
 * so the next Update that has targets jumps instead of easing.
 */
#include "presentation/CameraFollow.h"

#include "fight/core/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"

namespace tb {

void CameraFollow::Start() {
    UpdatePlayerTargets();
}

void CameraFollow::UpdatePlayerTargets() {
    targets.clear();
    for (const auto& e : scene().entities())
        if (e->tag() == "Player" && e->activeInHierarchy()) targets.push_back(e->ref());
    firstFrameActive = true;
}

void CameraFollow::Update() {
    if (targets.empty()) return;
    // The wrestler in front is always the player's current body; without a roster the tagged
    // entity found at start stays.
    if (LevelManager* roster = LevelManager::level_Manager.get()) {
        Entity* body = roster->playerBody();
        // Without a body the slot becomes an empty Ref, which the averaging below skips.
        targets[0] = body ? body->ref() : Ref<Entity>();
    }

    MiddlePosition = Vec3(0.0f);
    if (targets.size() == 1) {
        if (targets[0]) MiddlePosition = targets[0]->transform().position();
    } else {
        Vec3 sum(0.0f);
        int live = 0;
        for (const auto& t : targets)
            if (t) {
                sum += t->transform().position();
                ++live;
            }
        if (live > 0) MiddlePosition = sum / static_cast<float>(live);
    }

    const float dt = time().deltaTime;
    // At DampX 3 a 0.1 s frame covers 0.3 of the remaining distance; the clamp keeps frames over a
    // third of a second from overshooting.
    const float dx = clamp01(DampX * dt);
    const float dy = clamp01(DampY * dt);
    const float dz = clamp01(DampZ * dt);
    Transform& tr = entity().transform();
    const Vec3 c = tr.position();

    float x, y;
    float z =
        FollowZAxis ? c.z + (MiddlePosition.z + distanceToTarget - c.z) * dz : distanceToTarget;
    if (firstFrameActive) {
        x = MiddlePosition.x;
        // Subtracting the default -2 puts the camera 2 m above the targets.
        y = MiddlePosition.y - heightOffset;
        z = FollowZAxis ? MiddlePosition.z + distanceToTarget : distanceToTarget;
        firstFrameActive = false;
    } else {
        x = c.x + (MiddlePosition.x - c.x) * dx;
        y = c.y + (MiddlePosition.y - heightOffset - c.y) * dy;
    }

    float lower = MaxRight;
    if (!CurrentAreaCollider) {
        // Losing the box clears the flag too, so a new box has no effect until the flag is set
        // again.
        UseWaveAreaCollider = false;
    } else if (UseWaveAreaCollider) {
        lower = CurrentAreaCollider->entity().transform().position().x + AreaColliderViewOffset;
    }
    if (x < lower)
        x = lower;
    else if (x > MinLeft)
        x = MinLeft;

    tr.setPosition(Vec3(x, y, z) + AdditionalOffset);
    tr.setRotation(viewRotation(viewAngle));
}

// The default -6 against 180 tips the view down by about 3.8 degrees, twice atan(6/180).
Quat CameraFollow::viewRotation(float viewAngle) {
    // Raw components, not Euler angles: a half turn about a nearly vertical axis, so the
    // camera looks along -z, tipped down a little by viewAngle.
    return glm::normalize(Quat(0.0f, 0.0f, 180.0f, viewAngle));
}

}  // namespace tb

/*
 * Places marker entities under the given root: a trigger box in one corner, five round-end points
 * with two spots each, and two opposite corners. The points and corners come back in RingMarks;
 * the trigger box does not.
 */
#include "content/fight/RingMarks.h"

#include <string>

#include "content/fight/FightRing.h"
#include "fight/combat/InsideManager.h"
#include "platform/physics/BoxCollider.h"

namespace tb::content::fight {

namespace {
constexpr float kCornerZoneM = 1.2f;
constexpr float kRoundEndSpotHalfM = 0.35f;  // winner and loser 0.7 apart: settled at once
}  // namespace

RingMarks buildRingMarks(SceneBuilder& b, Entity& root) {
    // Half the zone's width in from the ring's edge, so the outer sides of the 1.2 square lie on
    // kRingHalfM.
    const float corner = kRingHalfM - 0.5f * kCornerZoneM;
    auto inside = b.entity("InsideZone", &root).at({corner, 1.0f, corner});
    inside.with<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.size = Vec3(kCornerZoneM, 2.0f, kCornerZoneM);
    });
    inside.with<InsideManager>();

    RingMarks out;
    const Vec3 points[] = {{0.0f, 0.0f, 0.0f},
                           {-1.5f, 0.0f, 0.0f},
                           {1.5f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 1.5f},
                           {0.0f, 0.0f, -1.5f}};
    for (std::size_t i = 0; i < std::size(points); ++i) {
        // LoserSpot has to be made before WinnerSpot, as RingMarks gives them as child 0 and child
        // 1. For the second point, at x -1.5, they stand at -1.15 and -1.85.
        auto p = b.entity("RoundEndPoint" + std::to_string(i + 1), &root).at(points[i]);
        // Side by side across the round-end camera's view, so it sees both and not a back.
        p.child("LoserSpot").at({kRoundEndSpotHalfM, 0.0f, 0.0f}).euler({0.0f, -90.0f, 0.0f});
        p.child("WinnerSpot").at({-kRoundEndSpotHalfM, 0.0f, 0.0f}).euler({0.0f, 90.0f, 0.0f});
        out.roundEndPoints.push_back(&p.entity());
    }
    out.playerCorner =
        &b.entity("PlayerCorner", &root).at({-kRingHalfM, 0.0f, -kRingHalfM}).entity();
    out.enemyCorner = &b.entity("EnemyCorner", &root).at({kRingHalfM, 0.0f, kRingHalfM}).entity();
    return out;
}

}  // namespace tb::content::fight

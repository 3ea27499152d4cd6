/*
 * Builds all wrestlers for both sides, then the two components that correct where the free bodies
 * stand. The order of creation matters: wrestlers, bounds, spacing, and the camera's framing after
 * them.
 */
#include "content/fight/FightFighters.h"

#include <vector>

#include "content/BodySpacing.h"
#include "content/RingBounds.h"
#include "content/WrestlerBuilder.h"
#include "content/fight/FightRing.h"
#include "fight/core/LevelManager.h"

namespace tb::content::fight {

void buildFighters(SceneBuilder& b, Entity& root, LevelManager& roster, const FightAssets& assets,
                   const FightSounds& sounds, Entity& cameraRig, int playerWrestler) {
    WrestlerContext ctx;
    ctx.assets = &assets;
    ctx.sounds = &sounds;
    ctx.cameraRig = &cameraRig;
    ctx.parent = &root;
    ctx.playerWrestler = playerWrestler;
    std::vector<Entity*> freeBodies, comboBodies;
    // Every list gets one entry per wrestler in index order, so index i means the same wrestler in
    // the selector, free, combo and standby lists of a side. Skipping an entry in one list would
    // shift it against the others.
    for (FightSide side : {FightSide::Player, FightSide::Enemy})
        for (int i = 0; i < kWrestlerCount; ++i) {
            const WrestlerBodies w = buildWrestler(b, ctx, side, i);
            const bool player = side == FightSide::Player;
            (player ? roster.playerSelector : roster.enemySelector).push_back(w.selector);
            (player ? roster.players : roster.enemy).push_back(w.freeBody);
            (player ? roster.comboPlayers : roster.comboEnemy).push_back(w.comboBody);
            (player ? roster.s_Player : roster.s_Enemy).push_back(w.standby);
            freeBodies.push_back(w.freeBody);
            comboBodies.push_back(w.comboBody);
        }
    // After the wrestlers, so it holds them where their own steps and animators left them.
    const float ringHoldM = kRingHalfM - kBodyRadiusM;
    b.entity("RingBounds", &root).with<RingBounds>([&](RingBounds& r) {
        r.halfM = ringHoldM;
        r.setBodies(freeBodies, comboBodies);
    });
    // After the bounds, so it knows who the ropes hold; before the camera, which frames them.
    b.entity("BodySpacing", &root).with<BodySpacing>([&](BodySpacing& s) {
        // Two bodies of equal radius just touch when their centres are two radii apart. The
        // spacing shares the bounds' limit, so both components work to the same edge.
        s.minM = 2.0f * kBodyRadiusM;
        s.halfM = ringHoldM;
        s.setBodies(freeBodies);
    });
}

}  // namespace tb::content::fight

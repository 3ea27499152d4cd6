/*
 * Puts up the arena with its crowd, then the ring with four box walls and its art, and returns the
 * pointers that the scene's sound and camera builders take.
 */
#include "content/fight/FightRing.h"

#include "content/ArenaArt.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/OnStart.h"

namespace tb::content::fight {

namespace {
constexpr float kRopeHalfM = 0.1f;
}

FightRing buildRing(SceneBuilder& b, Entity& root, OnStart& startSwitch) {
    FightRing out;
    Entity& arena = b.entity("Arena", &root).entity();
    out.arena = &arena;
    out.crowd = &ArenaArt::build(EntityBuilder(b, arena));
    auto ring = b.entity("Ring", &root);
    // Each wall's centre lies half its thickness outside the ring, so its inner face falls exactly
    // on the ring's edge: centred at 3.1 and 0.2 thick, it starts at 3.0.
    const struct {
        const char* name;
        Vec3 centre, size;
    } ropes[] = {{"RopeNorth",
                  {0.0f, 1.0f, kRingHalfM + kRopeHalfM},
                  {2.0f * kRingHalfM, 2.0f, 2.0f * kRopeHalfM}},
                 {"RopeSouth",
                  {0.0f, 1.0f, -kRingHalfM - kRopeHalfM},
                  {2.0f * kRingHalfM, 2.0f, 2.0f * kRopeHalfM}},
                 {"RopeEast",
                  {kRingHalfM + kRopeHalfM, 1.0f, 0.0f},
                  {2.0f * kRopeHalfM, 2.0f, 2.0f * kRingHalfM}},
                 {"RopeWest",
                  {-kRingHalfM - kRopeHalfM, 1.0f, 0.0f},
                  {2.0f * kRopeHalfM, 2.0f, 2.0f * kRingHalfM}}};
    for (const auto& r : ropes)
        ring.child(r.name).at(r.centre).with<BoxCollider>([&](BoxCollider& c) { c.size = r.size; });
    out.art = RingArt::build(ring);
    // The cage comes with the ring's art, so this lookup has to follow RingArt::build.
    startSwitch.cage = ring.entity().find("Cage");
    return out;
}

}  // namespace tb::content::fight

// The inside zone marks each side's fighter while it stands in the trigger volume.
#include <gtest/gtest.h>

#include "fight/combat/InsideManager.h"
#include "fight/freefight/FreeFightFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace tb;
using namespace tb::test;

TEST(InsideZone, FlagsFollowEachSideInAndOut) {
    FreeFightFixture f;
    f.playerAt = {10, 0, 0};
    f.enemyAt = {10, 0, 3};
    Entity* visitor = nullptr;
    // The builder callback looks up "Ace" and "Bob", so it has to run once both fighters exist. It
    // also sets visitor, which stays null until f.build() has run.
    f.extra = [&](SceneBuilder& b) {
        auto zone = b.entity("InsideZone").at({0, 0, 0});
        zone.with<BoxCollider>([](BoxCollider& c) {
            c.size = {2, 2, 2};
            c.isTrigger = true;
        });
        zone.with<InsideManager>();
        for (const char* n : {"Ace", "Bob"}) {
            Entity* body = b.scene().findAny(n);
            body->add<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
            // Kinematic and free of gravity, the bodies stay where the test puts them, so a flag
            // changes only because of a setPosition call.
            body->add<Rigidbody>([](Rigidbody& r) {
                r.isKinematic = true;
                r.useGravity = false;
            });
        }
        auto v = b.entity("Referee").at({10, 0, -3});
        v.with<SphereCollider>([](SphereCollider& c) { c.radius = 0.3f; });
        visitor = &v.entity();
    };
    f.build();
    f.fk->setEnabled(false);
    f.enemy->get<User_Stats>()->DistanceToStay = 0.0f;  // no backing away in this test

    f.player->transform().setPosition({0, 0, 0});
    // The visitor enters along with the player, so a zone that took every non-player for the enemy
    // would fail here.
    visitor->transform().setPosition({0, 0, 0.5f});
    f.frames(3);
    EXPECT_TRUE(f.cm->isPlayerInside);
    EXPECT_FALSE(f.cm->isEnemyInside) << "an untagged entity marks nobody";

    f.enemy->transform().setPosition({0.5f, 0, 0});
    f.frames(3);
    EXPECT_TRUE(f.cm->isEnemyInside);

    // Only the player leaves. The enemy's flag must survive, which proves that an exit clears just
    // its own side.
    f.player->transform().setPosition({10, 0, 0});
    f.frames(3);
    EXPECT_FALSE(f.cm->isPlayerInside);
    EXPECT_TRUE(f.cm->isEnemyInside);
}

// The puppet follows the body: harder to topple and woken by static contacts while it
// attacks, dead once the fighter is out.
#include <gtest/gtest.h>

#include "fight/freefight/FreeFightFixture.h"

using namespace tb;
using namespace tb::test;

TEST(PuppetBridge, SettingsFollowAttackingAndAlive) {
    FreeFightFixture f;
    f.build();
    f.fk->setEnabled(false);
    f.ph().setEnabled(false);  // keeps Alive as set here
    RagdollPuppet* puppet = f.player->getInChildren<RagdollPuppet>(true);
    ASSERT_NE(puppet, nullptr);
    struct Case {
        float attacking;
        bool alive;
        float knockOut;
        bool onStatic;
        RagdollPuppet::State state;
    };
    const Case cases[] = {
        {0.0f, true, 5.0f, false, RagdollPuppet::State::Alive},
        {0.4f, true, 15.0f, true, RagdollPuppet::State::Alive},
        {-1.0f, false, 15.0f, true, RagdollPuppet::State::Dead},
        {0.0f, false, 5.0f, false, RagdollPuppet::State::Dead},
    };
    for (const Case& c : cases) {
        f.pa().SetFloat("Attacking", c.attacking);
        f.ps().Alive = c.alive;
        f.frames(1);
        EXPECT_EQ(puppet->mode, RagdollPuppet::Mode::Kinematic);
        EXPECT_FLOAT_EQ(puppet->knockOutDistance, c.knockOut) << c.attacking;
        EXPECT_EQ(puppet->activateOnStaticCollisions, c.onStatic) << c.attacking;
        EXPECT_EQ(puppet->state, c.state) << c.alive;
    }
}

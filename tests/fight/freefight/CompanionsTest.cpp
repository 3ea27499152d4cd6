// The two companions on a free-fight body: targeting weights and the sound events.
#include <gtest/gtest.h>

#include "FreeFightFixture.h"
#include "fight/freefight/AudioControl.h"

using namespace tb;
using namespace tb::test;

// The weight grows by 0.02 a frame and falls by 0.4: 10 frames give 0.2, and 60 more would give
// 1.4 but stop at 1. On the way out two frames leave 0.2, and the third would reach -0.2 but stops
// at 0.
TEST(Targeting, BlendsInSlowlyOutFastAndSetsTheGoals) {
    FreeFightFixture f;
    f.build();
    // The manager hands out left-hand targets of its own for the fist bump, so it stays off here.
    f.fk->setEnabled(false);
    IKControl& ik = *f.player->get<IKControl>();
    Entity& hand = f.engine.scene()->create("HandTarget");
    hand.transform().setPosition({1, 2, 3});
    ik.leftHandObj = &hand;
    ik.lookObj = &hand;
    ik.ikActive = true;
    f.frames(10);
    EXPECT_NEAR(ik.WeightValue, 0.2f, 1e-5f);
    f.frames(60);
    EXPECT_FLOAT_EQ(ik.WeightValue, 1.0f) << "held at 1";

    // Called by hand to copy the current weight into the goals. The look weight ends at 0.3 even
    // though the blend is at 1.
    ik.OnAnimatorIK(0);
    const IkGoal& goal = f.pa().ikGoal(AvatarIKGoal::LeftHand);
    EXPECT_EQ(goal.position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(goal.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(goal.rotationWeight, 1.0f);
    EXPECT_FLOAT_EQ(f.pa().lookAtWeight(), 0.3f);
    EXPECT_FLOAT_EQ(f.pa().ikGoal(AvatarIKGoal::RightHand).positionWeight, 0.0f)
        << "no right-hand target";

    ik.ikActive = false;
    f.frames(2);
    EXPECT_FLOAT_EQ(ik.WeightValue, 0.2f);
    f.frames(1);
    EXPECT_FLOAT_EQ(ik.WeightValue, 0.0f) << "never below 0";
}

TEST(BodySounds, EachEventPlaysItsClipOnlyWithItsSwitch) {
    FreeFightFixture f;
    // The component keeps plain pointers to these locals, so they must outlive the messages sent
    // below.
    AudioClip swish{"swish", 0.2f}, getup{"getup", 0.5f}, pain2{"pain2", 0.4f};
    f.build();
    AudioControl& ac = f.player->add<AudioControl>([&](AudioControl& a) {
        a.swishSFX = &swish;
        a.getupSFX = &getup;
        a.pain2 = &pain2;
    });
    f.clearHeard();
    for (const char* op : {"SwishSFX", "GetUpSFX", "PainSFX2"}) f.player->SendMessage(op);
    EXPECT_TRUE(f.heard().empty()) << "all switches off";

    ac.WeaponSounds = ac.MovementSounds = ac.PainSounds = true;
    // PainSFX3 has its switch on but no clip assigned, so four messages give three sounds, in the
    // order sent.
    for (const char* op : {"SwishSFX", "GetUpSFX", "PainSFX2", "PainSFX3"})
        f.player->SendMessage(op);
    const auto heard = f.heard();
    ASSERT_EQ(heard.size(), 3u) << "no clip, no sound";
    EXPECT_EQ(heard[0].clip, &swish);
    EXPECT_FLOAT_EQ(heard[0].volume, 0.8f);
    EXPECT_EQ(heard[1].clip, &getup);
    EXPECT_FLOAT_EQ(heard[1].volume, 0.8f);
    EXPECT_EQ(heard[2].clip, &pain2);
    EXPECT_FLOAT_EQ(heard[2].volume, 1.0f);
    EXPECT_EQ(heard[2].position, f.player->transform().position());
}

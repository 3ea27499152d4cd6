// Hand IK goals on a small arm rig: the drawn hand reaches the goal, the elbow bends the way the
// clip bends it, the weight blends and eases, and only the pose changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

constexpr float kUpperM = 0.3f;
constexpr float kLowerM = 0.3f;  // elbow to hand: the default hand point mirrors the elbow's
const Vec3 kShoulder(-0.3f, 1.4f, 0.0f);

struct ArmRig : ::testing::Test {
    Engine engine;
    Entity* body = nullptr;
    Entity* upper = nullptr;
    Entity* lower = nullptr;
    Entity* fist = nullptr;  // a part hanging off the forearm, as the renderer reads one
    Animator* anim = nullptr;

    // The clip holds the arm forward with the elbow bent, as a guard does.
    void SetUp() override {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "guard";
        clip->lengthSec = 1.0f;
        clip->loop = true;
        clip->frameRate = 30.0f;
        clip->track("RightUpperArm").rotationKeyDeg(0, Vec3(-40, 0, 0));
        clip->track("RightLowerArm").rotationKeyDeg(0, Vec3(-70, 0, 0));
        clip->sortKeys();
        AnimatorControllerDesc d;
        AnimatorStateDesc s;
        s.name = "Guard";
        s.motion = MotionKind::Clip;
        s.clip = clip;
        d.states = {s};
        std::string error;
        ControllerPtr c = AnimatorController::build(d, &error);
        ASSERT_TRUE(c) << error;
        auto joint = [](EntityBuilder parent, const char* bone, Vec3 at) {
            auto j = parent.child(bone).at(at);
            j.with<Renderable>([&](Renderable& r) {
                r.shape = Renderable::Shape::None;
                r.bone = bone;
            });
            return j;
        };
        engine.registerScene("t", [&](Scene& sc) {
            SceneBuilder b(sc);
            auto e = b.entity("Body");
            anim = &e.add<Animator>([&](Animator& a) { a.setController(c); });
            auto chest = joint(e, "Chest", Vec3(0.0f, 1.4f, 0.0f));
            auto u = joint(chest, "RightUpperArm", Vec3(-0.3f, 0.0f, 0.0f));
            auto l = joint(u, "RightLowerArm", Vec3(0.0f, -kUpperM, 0.0f));
            fist = &l.child("Fist").at(Vec3(0.0f, -kLowerM, 0.0f)).entity();
            body = &e.entity();
            upper = &u.entity();
            lower = &l.entity();
        });
        ASSERT_TRUE(engine.loadSceneNow("t"));
        anim->advance(0.01f);
    }

    Vec3 hand() const { return Vec3(Renderable::posedWorldMatrix(*fist)[3]); }
    Vec3 elbow() const { return Vec3(Renderable::posedWorldMatrix(*lower)[3]); }
    // Positive while the forearm folds forward off the upper arm, as the clip folds it.
    float bendForward() {
        const Quat* q = anim->pose().rotationOf("RightLowerArm");
        return q ? (*q * Vec3(0.0f, -1.0f, 0.0f)).z : 0.0f;
    }
    void aim(Vec3 at, float weight) {
        anim->SetIKPosition(AvatarIKGoal::RightHand, at);
        anim->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
    }
    // Long enough for the weight in use to reach the weight set.
    void settle() {
        for (int i = 0; i < 30; ++i) anim->advance(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(ArmRig, TheHandReachesGoalsInReachWithTheElbowBentForward) {
    const Vec3 clipHand = hand();
    struct Case {
        const char* label;
        Vec3 target;
    };
    const Case cases[] = {
        {"near, in front of the chest", kShoulder + Vec3(0.1f, -0.1f, 0.3f)},
        {"almost at full stretch ahead", kShoulder + Vec3(0.0f, 0.0f, 0.57f)},
        {"out to the side and low", kShoulder + Vec3(-0.35f, -0.3f, 0.1f)},
        {"overhead", kShoulder + Vec3(0.0f, 0.45f, 0.15f)},
        {"close to the shoulder", kShoulder + Vec3(0.05f, -0.1f, 0.15f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        aim(c.target, 1.0f);
        settle();
        // Read through a part under the forearm first: the renderer asks for the pose that way.
        EXPECT_LT(glm::length(hand() - c.target), 1e-3f);
        EXPECT_NEAR(glm::length(elbow() - kShoulder), kUpperM, 1e-4f) << "the upper arm kept its length";
        EXPECT_GT(bendForward(), 0.0f) << "the elbow bent backwards";
    }
    aim(Vec3(0.0f), 0.0f);
    settle();
    EXPECT_LT(glm::length(hand() - clipHand), 1e-4f) << "without a goal the clip's hand";
}

TEST_F(ArmRig, AGoalOutOfReachStretchesTheArmStraightAtIt) {
    const Vec3 far = kShoulder + Vec3(0.3f, -0.2f, 1.5f);
    aim(far, 1.0f);
    settle();
    const Vec3 toFar = glm::normalize(far - kShoulder);
    EXPECT_NEAR(glm::length(hand() - kShoulder), kUpperM + kLowerM, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(hand() - kShoulder), toFar), 0.9999f);
    EXPECT_GE(bendForward(), -1e-4f);
}

TEST_F(ArmRig, TheWeightBlendsTheHandBetweenTheClipAndTheGoal) {
    const Vec3 clipHand = hand();
    const Vec3 target = kShoulder + Vec3(-0.2f, -0.25f, 0.25f);
    aim(target, 0.5f);
    settle();
    EXPECT_FLOAT_EQ(anim->appliedIkWeight(AvatarIKGoal::RightHand), 0.5f);
    EXPECT_LT(glm::length(hand() - glm::mix(clipHand, target, 0.5f)), 1e-3f);
}

TEST_F(ArmRig, AGoalThatAppearsOrIsDroppedEasesInsteadOfPopping) {
    const Vec3 clipHand = hand();
    const Vec3 target = kShoulder + Vec3(0.2f, 0.2f, 0.35f);
    const float span = glm::length(target - clipHand);
    const float dt = 1.0f / 60.0f;
    // Most a hand may move in one frame: its share of the way at the easing's rate, and a
    // little for the arc the joints swing it along.
    const float mostStep = 1.3f * span * dt / Animator::kIkEaseSec;
    aim(target, 1.0f);
    Vec3 last = hand();
    int frames = 0;
    while (anim->appliedIkWeight(AvatarIKGoal::RightHand) < 1.0f && frames < 100) {
        anim->advance(dt);
        ++frames;
        EXPECT_LT(glm::length(hand() - last), mostStep) << "frame " << frames;
        last = hand();
    }
    EXPECT_NEAR(static_cast<float>(frames) * dt, Animator::kIkEaseSec, 1.5f * dt);
    EXPECT_LT(glm::length(hand() - target), 1e-3f);
    // Dropped: the weight set falls to nothing at once; the hand leaves the last goal gently.
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    frames = 0;
    while (anim->appliedIkWeight(AvatarIKGoal::RightHand) > 0.0f && frames < 100) {
        anim->advance(dt);
        ++frames;
        EXPECT_LT(glm::length(hand() - last), mostStep) << "frame " << frames;
        last = hand();
    }
    EXPECT_LT(glm::length(hand() - clipHand), 1e-4f);
}

TEST_F(ArmRig, MovingTheGoalAfterThePoseWasReadReachesTheNewGoal) {
    aim(kShoulder + Vec3(0.0f, -0.2f, 0.3f), 1.0f);
    settle();
    (void)hand();
    const Vec3 moved = kShoulder + Vec3(-0.1f, 0.1f, 0.35f);
    anim->SetIKPosition(AvatarIKGoal::RightHand, moved);
    EXPECT_LT(glm::length(hand() - moved), 1e-3f);
}

TEST_F(ArmRig, OnlyTheDrawnPoseMoves) {
    const Quat upperLocal = upper->transform().localRotation;
    const Vec3 bodyAt = body->transform().position();
    aim(kShoulder + Vec3(0.1f, 0.1f, 0.4f), 1.0f);
    settle();
    (void)hand();
    EXPECT_EQ(upper->transform().localRotation, upperLocal);
    EXPECT_EQ(lower->transform().localRotation, identityQuat());
    EXPECT_EQ(body->transform().position(), bodyAt);
}

TEST_F(ArmRig, ARestartDropsAHoldAtOnce) {
    aim(kShoulder + Vec3(0.1f, 0.1f, 0.4f), 1.0f);
    settle();
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    anim->setController(anim->controller());
    EXPECT_EQ(anim->appliedIkWeight(AvatarIKGoal::RightHand), 0.0f);
}

// Drawables on a rig: a bone joint turns and moves by its animator's pose and carries its
// children with it; joints without a pose stay on their transforms. Meshes registered by the
// content are checked before the renderer trusts their indices.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/MeshRegistry.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// One held pose: the arm raised 90° about z, the hips lowered 0.1 m.
ControllerPtr raisedArm() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Raise";
    clip->lengthSec = 1.0f;
    clip->loop = true;
    clip->track("Arm").rotationKeyDeg(0.0f, {0, 0, 90});
    clip->track("Hips").positionKey(0.0f, {0, -0.1f, 0});
    clip->sortKeys();
    AnimatorStateDesc s;
    s.name = "Raise";
    s.motion = MotionKind::Clip;
    s.clip = clip;
    AnimatorControllerDesc d;
    d.states.push_back(s);
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

Vec3 worldOf(const Entity& e) {
    return Vec3(Renderable::posedWorldMatrix(e) * Vec4(0, 0, 0, 1));
}

}  // namespace

TEST(Renderable, BoneJointsFollowTheNearestAnimatorPose) {
    Engine engine;
    ControllerPtr controller = raisedArm();
    engine.registerScene("Rig", [&](Scene& s) {
        SceneBuilder b(s);
        auto body = b.entity("Body").at({5, 0, 0});
        body.with<Animator>([&](Animator& a) { a.setController(controller); });
        auto hips = body.child("Hips").at({0, 1, 0});
        hips.with<Renderable>([](Renderable& r) {
            r.bone = "Hips";
            r.shape = Renderable::Shape::None;
        });
        auto arm = hips.child("Arm").at({0.3f, 0.5f, 0});
        arm.with<Renderable>([](Renderable& r) { r.bone = "Arm"; });
        // Hangs 0.6 m down the arm: (0, -0.6, 0) turned +90° about z is (+0.6, 0, 0).
        arm.child("Hand").at({0, -0.6f, 0}).with<Renderable>([](Renderable& r) {
            r.shape = Renderable::Shape::Box;
            r.offset = {0, -0.05f, 0};
            r.size = {0.1f, 0.1f, 0.1f};
        });
        arm.child("Band").at({0, -0.3f, 0}).with<Renderable>([](Renderable& r) {
            r.bone = "NoSuchBone";
        });
        b.entity("Loose").at({1, 2, 3}).with<Renderable>([](Renderable& r) { r.bone = "Arm"; });
    });
    engine.loadSceneNow("Rig");
    Scene& s = *engine.scene();
    Entity& body = *s.find("Body");
    Entity& hand = *body.findDeep("Hand");

    engine.runFrame(kHeadlessFrameSec);
    EXPECT_LT(glm::distance(worldOf(*body.findDeep("Hips")), Vec3(5, 0.9f, 0)), 1e-4f)
        << "the offset moves the joint";
    EXPECT_LT(glm::distance(worldOf(*body.findDeep("Arm")), Vec3(5.3f, 1.4f, 0)), 1e-4f)
        << "and its children";
    EXPECT_LT(glm::distance(worldOf(hand), Vec3(5.9f, 1.4f, 0)), 1e-4f)
        << "the arm's turn swings the hand";
    // An unknown bone is a plain joint, still carried by the posed arm.
    EXPECT_LT(glm::distance(worldOf(*body.findDeep("Band")), Vec3(5.6f, 1.4f, 0)), 1e-4f);
    // No animator above: the bone name changes nothing.
    EXPECT_LT(glm::distance(worldOf(*s.find("Loose")), Vec3(1, 2, 3)), 1e-4f);

    // The shape's own offset and size are in the hand's (turned) frame.
    const Mat4 shape = hand.get<Renderable>()->shapeMatrix();
    EXPECT_LT(glm::distance(Vec3(shape * Vec4(0, 0, 0, 1)), Vec3(5.95f, 1.4f, 0)), 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(shape[0])), 0.1f, 1e-5f);
}

TEST(MeshRegistry, RefusesBrokenMeshesAndCountsRevisions) {
    MeshRegistry reg;
    MeshData tri;
    tri.vertices = {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}};
    tri.indices = {0, 1, 2};

    MeshData partial = tri;
    partial.indices = {0, 1};
    MeshData pastEnd = tri;
    pastEnd.indices = {0, 1, 3};
    EXPECT_FALSE(reg.add("Mask", partial));
    EXPECT_FALSE(reg.add("Mask", pastEnd));
    EXPECT_EQ(reg.find("Mask"), nullptr);

    ASSERT_TRUE(reg.add("Mask", tri));
    EXPECT_EQ(reg.find("Mask")->revision, 1);
    EXPECT_EQ(reg.find("Mask")->triangleCount(), 1u);
    ASSERT_TRUE(reg.add("Mask", tri));
    EXPECT_EQ(reg.find("Mask")->revision, 2) << "a replaced mesh is uploaded again";
    EXPECT_FALSE(reg.add("Mask", pastEnd));
    EXPECT_EQ(reg.find("Mask")->revision, 2) << "a refused replacement keeps the old mesh";
}

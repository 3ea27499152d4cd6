// The fight camera and the ring on the real fight scene: the knock-out flies the camera to the
// end shot without a cut, inside the cage, and the bell does not cut it away; a wrestler
// carried through the ropes in one step is back inside before the frame is drawn, and a tag
// partner coming in from the apron is not pulled through the ropes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "FightSceneFixture.h"
#include "content/RingBounds.h"
#include "platform/animation/TweenPosition.h"
#include "platform/scene/Camera.h"
#include "presentation/CameraFraming.h"
#include "fight/freefight/User_Stats.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;
using namespace tb::test;

namespace {

constexpr float kCageHalfM = 3.95f;
constexpr float kCageTopM = 3.2f;
constexpr float kRingHoldM = 2.7f;  // the ropes' inside less a wrestler's radius

bool insideCage(const Vec3& p) {
    return std::abs(p.x) < kCageHalfM && std::abs(p.z) < kCageHalfM && p.y > 0.0f &&
           p.y < kCageTopM;
}

bool onScreen(const Camera& cam, const Vec3& p) {
    const Vec4 c = cam.projectionMatrix() * cam.viewMatrix() * Vec4(p, 1.0f);
    return c.w > 0.0f && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w;
}

}  // namespace

struct KnockOutCase {
    const char* name;
    Vec3 playerAt, enemyAt;  // where the fight ends
    bool playerWins;
};

class FightCameraKnockOut : public ::testing::TestWithParam<KnockOutCase> {};

TEST_P(FightCameraKnockOut, FliesToTheEndShotAndKeepsBothInItThroughTheBell) {
    const KnockOutCase c = GetParam();
    FightSceneFixture f;
    f.preset({});
    f.build();
    f.holdTheBell();
    f.pFree()->transform().setPosition(c.playerAt);
    f.eFree()->transform().setPosition(c.enemyAt);
    f.seconds(1.5f);  // the camera settles on the new places
    const Camera* cam = Camera::main(f.scene());
    ASSERT_NE(cam, nullptr);
    Entity* loser = c.playerWins ? f.eFree() : f.pFree();
    loser->get<User_Stats>()->Health = 0.0f;

    std::vector<Vec3> path;
    std::vector<Quat> turns;
    for (int i = 0; i < 60 * 9; ++i) {  // past the bell (7 s of game time, half of it slowed)
        f.frames(1);
        path.push_back(cam->entity().transform().position());
        turns.push_back(cam->entity().transform().rotation());
    }
    ASSERT_FALSE(f.cm().winnerPerson.empty()) << "the knock-out staged the round end";
    float worstStepM = 0.0f, worstTurnDeg = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_TRUE(insideCage(path[i]))
            << "frame " << i << ": " << path[i].x << " " << path[i].y << " " << path[i].z;
        if (i == 0) continue;
        worstStepM = std::max(worstStepM, distance(path[i], path[i - 1]));
        const float d = std::abs(glm::dot(turns[i], turns[i - 1]));
        worstTurnDeg = std::max(worstTurnDeg, 2.0f * std::acos(std::min(1.0f, d)) * kRadToDeg);
    }
    EXPECT_LT(worstStepM, 0.25f) << "a cut, not a flight";
    EXPECT_LT(worstTurnDeg, 6.0f) << "a cut, not a turn";
    // After the flight it only follows the pair's own moves; the bell adds no cut (the step
    // check above covers every frame).
    const Vec3 landed = path[static_cast<std::size_t>(60 * 2)];
    EXPECT_LT(distance(path.back(), landed), 1.5f);
    EXPECT_GT(glm::length(path.back()), 0.5f) << "not at the world's origin";
    // The whole of both: the one on the mat and the winner up to his raised fists.
    for (Entity* body : {f.pCombo(), f.eCombo()}) {
        const Vec3 feet = body->transform().position();
        for (float up : {0.0f, 1.0f, 2.5f})
            EXPECT_TRUE(onScreen(*cam, feet + Vec3(0.0f, up, 0.0f))) << body->name() << " " << up;
        const float away = distance(feet, path.back());
        EXPECT_GT(away, 2.0f);
        EXPECT_LT(away, 6.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ring, FightCameraKnockOut,
    ::testing::Values(KnockOutCase{"PlayerWinsMidRing", {-0.5f, 0, 0}, {0.5f, 0, 0}, true},
                      KnockOutCase{"EnemyWinsMidRing", {-0.5f, 0, 0}, {0.5f, 0, 0}, false},
                      // Near a round-end point by the south ropes: the close-up's own side
                      // is beyond the cage.
                      KnockOutCase{
                          "PlayerWinsBySouthRopes", {0.2f, 0, -1.4f}, {1.0f, 0, -1.4f}, true},
                      // Far from every round-end point: the fighters stay where they fell.
                      KnockOutCase{"EnemyWinsInACorner", {2.4f, 0, 2.4f}, {2.6f, 0, 1.6f}, false}),
    [](const auto& knockOut) { return std::string(knockOut.param.name); });

TEST(FightRing, ABodyCarriedThroughTheRopesIsBackInsideBeforeTheFrameIsDrawn) {
    FightSceneFixture f;
    f.preset({});
    f.build();
    f.holdTheBell();
    const struct {
        Vec3 to;
    } pushes[] = {{{4.5f, 0.0f, 0.0f}}, {{-3.3f, 0.0f, 3.9f}}, {{0.0f, 0.0f, -6.0f}}};
    for (const auto& p : pushes) {
        // A throw's root motion can carry a body well past the rope wall in one step.
        f.eFree()->transform().setPosition(p.to);
        f.frames(1);
        const Vec3 at = f.eFree()->transform().position();
        EXPECT_LE(std::abs(at.x), kRingHoldM + 1e-4f) << p.to.x << " " << p.to.z;
        EXPECT_LE(std::abs(at.z), kRingHoldM + 1e-4f) << p.to.x << " " << p.to.z;
        // Pulled straight back across the mat, not thrown to the far side.
        EXPECT_GE(at.x * p.to.x, 0.0f);
        EXPECT_GE(at.z * p.to.z, 0.0f);
    }
}

TEST(FightRing, AComboBodyComingInFromTheApronIsHeldOnlyOnceInside) {
    Engine engine;
    Entity* free = nullptr;
    Entity* partner = nullptr;
    content::RingBounds* bounds = nullptr;
    engine.registerScene("Ring", [&](Scene& s) {
        SceneBuilder b(s);
        free = &b.entity("Free").at({0.0f, 0.0f, 0.0f}).entity();
        partner = &b.entity("Partner").at({-3.6f, 0.0f, -3.6f}).entity();
        bounds = &b.entity("Bounds").add<content::RingBounds>([&](content::RingBounds& r) {
            r.halfM = kRingHoldM;
            r.setBodies({free}, {partner});
        });
    });
    engine.loadSceneNow("Ring");
    engine.runFrame(kHeadlessFrameSec);
    ASSERT_EQ(bounds->bodyCount(), 2u);

    // Climbing in over the corner: left alone while outside.
    partner->transform().setPosition({-3.2f, 0.0f, -3.0f});
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_FLOAT_EQ(partner->transform().position().x, -3.2f);
    // In; a later stumble towards the ropes is stopped there.
    partner->transform().setPosition({-2.0f, 0.0f, -2.0f});
    engine.runFrame(kHeadlessFrameSec);
    partner->transform().setPosition({-3.4f, 0.2f, -2.0f});
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_FLOAT_EQ(partner->transform().position().x, -kRingHoldM);
    EXPECT_FLOAT_EQ(partner->transform().position().y, 0.2f) << "heights are left as they are";
    // Gone and back outside: a new entrance, left alone again.
    partner->SetActive(false);
    engine.runFrame(kHeadlessFrameSec);
    partner->transform().setPosition({-3.6f, 0.0f, 0.0f});
    partner->SetActive(true);
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_FLOAT_EQ(partner->transform().position().x, -3.6f);
    // A free-fight body is held wherever it comes up.
    free->transform().setPosition({0.0f, 0.0f, 3.5f});
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_FLOAT_EQ(free->transform().position().z, kRingHoldM);
}

// A tag takes the camera to the tag view in the rig's space and back to the rig's rest pose, as
// the camera's own tweens fly it, with no cut and from inside the cage all the while; the view
// holds while the tag runs; the framing of the fight takes over from where the return landed.
struct TagCameraCase {
    const char* name;
    bool playerTags;
};

class FightCameraTag : public ::testing::TestWithParam<TagCameraCase> {};

TEST_P(FightCameraTag, FliesToTheTagViewAndBackToRestFromInsideTheCage) {
    const TagCameraCase c = GetParam();
    FightSceneFixture f;
    f.preset({.players = 2, .enemy2 = "E5", .partner = 3});
    f.build();
    f.bellWithAQuietOpponent();
    const std::string side = c.playerTags ? "Player" : "Enemy";
    ASSERT_TRUE(f.until([&] { return f.cm().tagRequestAllowed(side); }, 20.0f));
    f.seconds(1.0f);
    Entity& cam = Camera::main(f.scene())->entity();
    Transform& t = cam.transform();
    // The rig's rest pose: where the camera stands in its rig as built.
    const Vec3 restPos = cam.get<TweenPosition>()->to;
    if (c.playerTags)
        f.cm().SecondPlayerCall();
    else
        f.cm().SecondEnemyCall();
    ASSERT_TRUE(f.cm().tagRunning());

    std::vector<Vec3> path;
    std::vector<Quat> turns;
    int held = 0, heldOnView = 0, walkerOnScreen = 0;
    const Camera* lens = Camera::main(f.scene());
    bool returned = false;
    for (int i = 0; i < 60 * 60 && !returned; ++i) {
        f.frames(1);
        path.push_back(t.position());
        turns.push_back(t.rotation());
        if (f.cm().tagRunning()) {
            ++held;
            // Once the view's flight is over the camera stands on the view (kept inside).
            const TweenPosition* tp = cam.get<TweenPosition>();
            if (tp && tp->finished()) {
                const Vec3 view = cam.parent()->transform().transformPoint(ComboManager::kTagCameraPos);
                const Vec3 fwd = t.forward();
                const Vec3 kept = CameraFraming::keepInside(view, fwd, {-3.6f, 0.8f, -3.6f},
                                                            {3.6f, 3.0f, 3.6f});
                if (distance(kept, t.position()) < 1e-3f) ++heldOnView;
            }
            if (Entity* w = f.cm().tagWalker())
                if (onScreen(*lens, w->transform().position() + Vec3(0.0f, 1.0f, 0.0f)))
                    ++walkerOnScreen;
        } else {
            returned = f.cm().pos && f.cm().pos->finished();
        }
    }
    ASSERT_TRUE(returned) << "the camera never came back";
    std::printf("tag camera %s: %d frames of tag, %d on the view, walker on screen %d\n", c.name,
                held, heldOnView, walkerOnScreen);
    float worstStepM = 0.0f, worstTurnDeg = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_TRUE(insideCage(path[i]))
            << "frame " << i << ": " << path[i].x << " " << path[i].y << " " << path[i].z;
        if (i == 0) continue;
        worstStepM = std::max(worstStepM, distance(path[i], path[i - 1]));
        const float d = std::abs(glm::dot(turns[i], turns[i - 1]));
        worstTurnDeg = std::max(worstTurnDeg, 2.0f * std::acos(std::min(1.0f, d)) * kRadToDeg);
    }
    EXPECT_LT(worstStepM, 0.25f) << "a cut, not a flight";
    EXPECT_LT(worstTurnDeg, 6.0f) << "a cut, not a turn";
    EXPECT_GT(heldOnView, held / 2) << "the tag view held while the tag ran";
    // A fixed view of the whole tag: whoever of the side is up stays in the picture.
    EXPECT_GE(walkerOnScreen, held * 9 / 10);
    // Landed on the rig's rest pose (kept inside the cage).
    const Vec3 rest = cam.parent()->transform().transformPoint(restPos);
    const Vec3 restKept =
        CameraFraming::keepInside(rest, t.forward(), {-3.6f, 0.8f, -3.6f}, {3.6f, 3.0f, 3.6f});
    EXPECT_LT(distance(path.back(), restKept), 1e-3f);
    // The fight's framing goes on from there without a cut.
    Vec3 last = t.position();
    for (int i = 0; i < 120; ++i) {
        f.frames(1);
        EXPECT_LT(distance(t.position(), last), 0.25f) << "frame " << i << " after the return";
        last = t.position();
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, FightCameraTag,
                         ::testing::Values(TagCameraCase{"PlayerTags", true},
                                           TagCameraCase{"EnemyTags", false}),
                         [](const auto& tag) { return std::string(tag.param.name); });

// After the knock-out's end shot: the final pin count, the one before the panel, is seen from
// the side, both wrestlers whole, and the winner behind the open panel, the camera swinging
// slowly about him even once the panel has frozen the match, both wrestlers still in the
// picture; each shot eased into from the last, none cut, the camera inside the cage throughout,
// and the side view gone once the panel's shot is on.
TEST(FightCameraLastShots, ThePinCountFromTheSideThenTheWinnerBehindThePanel) {
    FightSceneFixture f;
    f.preset({});
    f.build();
    f.holdTheBell();
    f.pFree()->transform().setPosition({-0.5f, 0.0f, -0.8f});
    f.eFree()->transform().setPosition({0.5f, 0.0f, -0.8f});
    f.seconds(1.5f);
    const CameraFraming& framing = *f.scene().findAny("CameraFraming")->get<CameraFraming>();
    const Camera& cam = *Camera::main(f.scene());
    const Transform& t = cam.entity().transform();
    f.eFree()->get<User_Stats>()->Health = 0.0f;

    Vec3 last = t.position();
    Quat lastRot = t.rotation();
    float worstStepM = 0.0f, worstTurnDeg = 0.0f;
    int outside = 0, pinFrames = 0, pinSettled = 0, pinOffScreen = 0, panelFrames = 0;
    int shotBeforePanel = 0;
    int panelOffScreen = 0;
    float nearestPanelM = 1e9f, movedFrozenM = 0.0f;
    bool sideViewLeft = true;
    for (int i = 0; i < 60 * 45 && panelFrames < 60 * 4; ++i) {
        f.frames(1);
        const Vec3 eye = t.position();
        if (!insideCage(eye)) ++outside;
        worstStepM = std::max(worstStepM, distance(eye, last));
        const float d = std::abs(glm::dot(t.rotation(), lastRot));
        worstTurnDeg = std::max(worstTurnDeg, 2.0f * std::acos(std::min(1.0f, d)) * kRadToDeg);
        const int shot = framing.lastShotShown();
        if (shot == 1) {
            ++pinFrames;
            shotBeforePanel = 1;
            if (++pinSettled > 75) {  // past its ease in
                for (Entity* body : {f.pCombo(), f.eCombo()})
                    for (float up : {0.0f, 2.2f})
                        if (!onScreen(cam, body->transform().position() + Vec3(0.0f, up, 0.0f)))
                            ++pinOffScreen;
            }
        } else if (shot == 2) {
            const Entity* chest = f.pCombo()->findDeep("Chest");
            nearestPanelM = std::min(nearestPanelM, distance(eye, chest->transform().position()));
            ++panelFrames;
            for (Entity* body : {f.pCombo(), f.eCombo()})
                if (!onScreen(cam, body->transform().position()) ||
                    !onScreen(cam, body->transform().position() + Vec3(0.0f, 2.2f, 0.0f)))
                    ++panelOffScreen;
            if (f.engine.timeScale() == 0.0f) movedFrozenM += distance(eye, last);
            sideViewLeft = sideViewLeft && !f.scene().findAny("PinCountShot")->activeSelf();
        }
        last = eye;
        lastRot = t.rotation();
    }
    EXPECT_EQ(outside, 0) << "the camera left the cage";
    EXPECT_LT(worstStepM, 0.25f) << "a cut, not a flight";
    EXPECT_LT(worstTurnDeg, 6.0f) << "a cut, not a turn";
    EXPECT_EQ(shotBeforePanel, 1) << "the final count was not seen from the side";
    EXPECT_GT(pinFrames, 60);
    EXPECT_EQ(pinOffScreen, 0) << "a wrestler left the side view";
    ASSERT_GT(panelFrames, 60) << "the panel's shot never came";
    EXPECT_TRUE(sideViewLeft) << "the side view went on behind the panel";
    EXPECT_LE(panelOffScreen, panelFrames / 20) << "a wrestler left the shot behind the panel";
    EXPECT_GE(nearestPanelM, 2.0f) << "too close to the winner";
    EXPECT_GT(movedFrozenM, 0.05f) << "the shot stood still once the panel froze the match";
}

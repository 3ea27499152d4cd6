// Ring pieces between the camera and the fighters stop drawing and come back once clear: on a
// small stage with a few boxes, and behind a real corner post of the fight scene.
#include <gtest/gtest.h>

#include <string>

#include "FightSceneFixture.h"
#include "content/CameraSightline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"
#include "presentation/CameraFraming.h"

using namespace tb;
using namespace tb::content;

namespace {

// Camera 5 m in front of two fighters whose centre is (0, 0.95, 0): the player has no hips
// joint (1 m above his feet counts), the enemy's hips stand 0.9 m up.
struct Stage {
    Engine engine;
    Scene* scene = nullptr;
    CameraSightline* sightline = nullptr;

    Stage() {
        engine.registerScene("Stage", [this](Scene& s) {
            SceneBuilder b(s);
            b.entity("Eye").tag(Camera::kMainCameraTag).with<Camera>();
            b.entity("P").tag("Player").at({-0.4f, 0.0f, 0.0f});
            b.entity("E").tag("Enemy").at({0.4f, 0.0f, 0.0f}).child("Hips").at({0, 0.9f, 0});
            auto frame = b.entity("Frame");
            std::vector<Renderable*> pieces;
            auto piece = [&](EntityBuilder parent, const char* name, Vec3 at, Vec3 size) {
                pieces.push_back(&parent.child(name).at(at).add<Renderable>(
                    [&](Renderable& r) { r.size = size; }));
            };
            const Vec3 cube(0.2f);
            piece(frame, "OnTheLine", {0.0f, 1.2f, -2.5f}, cube);
            frame.entity().find("OnTheLine")->add<BoxCollider>();
            piece(frame, "Beside", {1.5f, 1.2f, -2.5f}, cube);
            // 0.4 m off the line, half a metre in front of the lens.
            piece(frame, "AtTheLens", {0.45f, 1.45f, -4.4f}, {0.05f, 0.5f, 0.05f});
            piece(frame, "BehindTheLens", {0.3f, 1.5f, -5.4f}, cube);
            piece(frame, "BesideTheLens", {0.9f, 1.5f, -4.9f}, cube);  // out of the view's side
            piece(frame, "BeyondTheFight", {0.0f, 0.95f, 1.0f}, cube);
            piece(frame, "SwitchedOff", {0.0f, 1.05f, -1.0f}, cube);
            pieces.back()->setEnabled(false);  // someone else's choice, kept
            sightline = &b.entity("Sightline").add<CameraSightline>([&](CameraSightline& c) {
                c.setOccluders(pieces);
                c.fallbackTarget = {0.0f, 2.0f, 5.0f};
            });
        });
        engine.loadSceneNow("Stage");
        scene = engine.scene();
    }

    void lookFrom(Vec3 eye) {
        Transform& t = scene->find("Eye")->transform();
        t.setPosition(eye);
        t.lookAt({0.0f, 0.95f, 0.0f});
        engine.runFrame(kHeadlessFrameSec);
    }
    Renderable& piece(const char* name) { return *scene->findAny(name)->get<Renderable>(); }
    bool drawn(const char* name) { return piece(name).enabled(); }
};

}  // namespace

TEST(CameraSightline, HidesWhatCrossesTheLineOrCrowdsTheLensAndShowsItOnceClear) {
    Stage s;
    s.lookFrom({0.0f, 1.5f, -5.0f});
    EXPECT_FALSE(s.drawn("OnTheLine"));
    EXPECT_FALSE(s.drawn("AtTheLens")) << "off the line, but filling the view's near edge";
    for (const char* clear : {"Beside", "BehindTheLens", "BesideTheLens", "BeyondTheFight"}) {
        SCOPED_TRACE(clear);
        EXPECT_TRUE(s.drawn(clear));
    }
    EXPECT_EQ(s.sightline->hiddenCount(), 2);
    EXPECT_FALSE(s.sightline->hiding(s.piece("SwitchedOff"))) << "it was off already";
    // Only drawing changes.
    Entity& hidden = *s.scene->find("OnTheLine");
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_TRUE(hidden.get<BoxCollider>()->enabled());

    // From the right the line runs through the piece that was beside it.
    s.lookFrom({3.0f, 1.5f, -5.0f});
    EXPECT_TRUE(s.drawn("OnTheLine"));
    EXPECT_TRUE(s.drawn("AtTheLens"));
    EXPECT_FALSE(s.drawn("Beside"));
    EXPECT_FALSE(s.drawn("SwitchedOff")) << "clear now, but it was never this component's";

    // A hidden piece taken down comes back whole; put up again in the way, it hides again.
    Entity& frame = *s.scene->find("Frame");
    frame.SetActive(false);
    s.engine.runFrame(kHeadlessFrameSec);
    EXPECT_TRUE(s.drawn("Beside"));
    frame.SetActive(true);
    s.engine.runFrame(kHeadlessFrameSec);
    EXPECT_FALSE(s.drawn("Beside"));

    s.sightline->setEnabled(false);
    EXPECT_TRUE(s.drawn("Beside")) << "switched off, it leaves nothing hidden";
    EXPECT_EQ(s.sightline->hiddenCount(), 0);
}

TEST(CameraSightline, LooksAtTheMiddleOfTheFightersWhoAreUp) {
    const struct {
        bool player, enemy;
        Vec3 target;
    } cases[] = {{true, true, {0.0f, 0.95f, 0.0f}},
                 {false, true, {0.4f, 0.9f, 0.0f}},  // the posed hips joint
                 {true, false, {-0.4f, 1.0f, 0.0f}},
                 {false, false, {0.0f, 2.0f, 5.0f}}};  // nobody up: the fallback
    Stage s;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + std::to_string(c.enemy));
        s.scene->findAny("P")->SetActive(c.player);
        s.scene->findAny("E")->SetActive(c.enemy);
        s.engine.runFrame(kHeadlessFrameSec);
        EXPECT_LT(glm::distance(s.sightline->lastTarget(), c.target), 1e-4f);
    }
}

// The real scene, the cage up: a camera 0.4 m behind the first corner post, looking at the
// fighters along the line through the post at the middle pad's height. So close, the pads
// above and below are out of the view's top and bottom: only the post and the middle pad go.
TEST(CameraSightline, BehindACornerPostOnlyThatCornerStopsDrawing) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    f.holdTheBell();
    ASSERT_TRUE(f.scene().findAny("Cage")->activeInHierarchy());
    Entity* sightEntity = f.scene().find("CameraSightline");
    ASSERT_NE(sightEntity, nullptr);
    const CameraSightline& sight = *sightEntity->get<CameraSightline>();
    ASSERT_GT(sight.occluderCount(), 60u);

    Entity& camera = *f.scene().findWithTag(Camera::kMainCameraTag);
    Entity* holder = camera.parent();
    // Out of the rig's and the framing's reach while the test holds it.
    CameraFraming& framing = *f.scene().find("CameraFraming")->get<CameraFraming>();
    framing.setEnabled(false);
    camera.setParent(nullptr, true);
    const Entity& post = *f.scene().findAny("Post1");
    const Vec3 fight =
        0.5f * (f.pFree()->transform().position() + f.eFree()->transform().position());
    const Vec3 postAt(post.transform().position().x, 0.85f, post.transform().position().z);
    const Vec3 eye = postAt + 0.4f * glm::normalize(postAt - Vec3(fight.x, 0.85f, fight.z));
    camera.transform().setPosition(eye);
    camera.transform().lookAt(sight.lastTarget());
    f.frames(2);

    int occluders = 0;
    for (const auto& e : f.scene().entities()) {
        const Renderable* r = e->get<Renderable>();
        const std::string& n = e->name();
        if (!r || !(n.rfind("Post", 0) == 0 || n.rfind("Turnbuckle", 0) == 0 ||
                    n.rfind("CageBar", 0) == 0))
            continue;
        SCOPED_TRACE(n);
        const bool inTheWay = n == "Post1" || n == "Turnbuckle1_2";
        EXPECT_EQ(r->enabled(), !inTheWay);
        EXPECT_EQ(sight.hiding(*r), inTheWay);
        ++occluders;
    }
    EXPECT_EQ(static_cast<std::size_t>(occluders), sight.occluderCount())
        << "posts, pads, cage: no ropes";

    // Back on the rig, nothing stays hidden.
    camera.setParent(holder);
    camera.transform().localPosition = Vec3(0.0f, 1.7f, -4.2f);
    camera.transform().setLocalEulerAngles({8.0f, 0.0f, 0.0f});
    framing.setEnabled(true);
    f.frames(2);
    // Back on the rig, the corner draws again; whatever else the fight's own shot hides is a
    // cage bar right by its lens.
    const Vec3 lens = camera.transform().position();
    for (const auto& e : f.scene().entities()) {
        const Renderable* r = e->get<Renderable>();
        if (!r || !sight.hiding(*r)) continue;
        SCOPED_TRACE(e->name());
        EXPECT_EQ(e->name().rfind("CageBar", 0), 0u);
        EXPECT_LT(glm::distance(Vec3(r->shapeMatrix()[3]) * Vec3(1, 0, 1), lens * Vec3(1, 0, 1)),
                  sight.nearLensM + 0.5f);
    }
    EXPECT_FALSE(sight.hiding(*post.get<Renderable>()));
}

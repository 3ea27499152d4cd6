// Where the camera puts the world on screen: +X of a camera looking down +Z is to the right
// (a mirrored view would swap the fighters' sides), up is up, behind is nowhere.
#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "render/CameraView.h"

using namespace tb;
using tb::render::CameraView;

TEST(CameraView, WorldPointsLandOnTheScreenSideTheyAreOn) {
    Engine engine;
    engine.registerScene("Cam", [](Scene& s) {
        SceneBuilder b(s);
        b.entity("Main Camera")
            .tag(Camera::kMainCameraTag)
            .at({0, 1, -10})
            .with<Camera>([](Camera& c) { c.fieldOfViewDeg = 60.0f; });
    });
    engine.loadSceneNow("Cam");
    Entity& camEntity = *engine.scene()->find("Main Camera");
    const Camera& cam = *camEntity.get<Camera>();
    const Vec2 screen(1280, 720);

    const struct {
        Vec3 world;
        int side;  // -1 left/below, 0 centre, 1 right/above
        int height;
    } cases[] = {
        {{0, 1, 0}, 0, 0}, {{2, 1, 0}, 1, 0},   {{-2, 1, 0}, -1, 0},
        {{0, 3, 0}, 0, 1}, {{0, -1, 0}, 0, -1},
    };
    for (const auto& c : cases) {
        const auto px = CameraView::worldToPixel(cam, c.world, screen);
        ASSERT_TRUE(px.has_value());
        const Vec2 d = *px - screen * 0.5f;
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        if (c.side == 0) {
            EXPECT_NEAR(d.x, 0.0f, 0.5f);
        } else {
            EXPECT_EQ(d.x > 0, c.side > 0);
        }
        if (c.height == 0) {
            EXPECT_NEAR(d.y, 0.0f, 0.5f);
        } else {
            EXPECT_EQ(d.y > 0, c.height > 0);
        }
    }
    EXPECT_FALSE(CameraView::worldToPixel(cam, {0, 1, -20}, screen).has_value())
        << "behind the camera";

    // Turned to look down -Z from the other side, world +X is now on the left.
    camEntity.transform().localPosition = {0, 1, 10};
    camEntity.transform().setLocalEulerAngles({0, 180, 0});
    const auto turned = CameraView::worldToPixel(cam, {2, 1, 0}, screen);
    ASSERT_TRUE(turned.has_value());
    EXPECT_LT(turned->x, screen.x * 0.5f);
    // The field of view: a point at the top edge of a 60° view at 10 m.
    camEntity.transform().localPosition = {0, 1, -10};
    camEntity.transform().localRotation = identityQuat();
    const auto top =
        CameraView::worldToPixel(cam, {0, 1 + 10 * std::tan(30 * kDegToRad), 0}, screen);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, screen.y, 0.5f);
}

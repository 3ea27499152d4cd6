// The desktop front-end as a player meets it, under a virtual display: the Demo scene's picture
// shows the floor, the ball and the metronome where the camera puts them and the label in its
// banner; the window opens and closes cleanly; with no display the game says so and runs
// headless. Screenshots stay in the build folder to look at.
#include <gtest/gtest.h>

#include "PictureTools.h"

#include <filesystem>
#include <set>
#include <string>

#include "content/GameScenes.h"
#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "render/CameraView.h"

using namespace tb;

using namespace tb::test;

namespace {

constexpr int kFrames = 120;

int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(needle, at)) != std::string::npos; ++at) ++n;
    return n;
}

bool isRed(glm::ivec3 c) {
    return c.x > 140 && c.y < 90 && c.z < 90;
}
bool isBrown(glm::ivec3 c) {
    return c.x > 60 && c.x > c.y + 20 && c.y > c.z && c.z < 90;
}
bool isLabelYellow(glm::ivec3 c) {
    return c.x > 190 && c.y > 170 && c.z < 170;
}
bool nearColour(glm::ivec3 a, glm::ivec3 b, int tol) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(tol)));
}

// Where the Demo scene's camera puts a world point after the frames the picture run steps:
// the same scenes, seed and fixed frame time, run here without a window.
struct DemoReplay {
    Engine engine;
    DemoReplay() {
        content::registerGameScenes(engine);
        engine.random().reseed(1);
        engine.loadScene("Demo");
        for (int i = 0; i < kFrames; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    Vec2 pixelOf(const Vec3& world) {
        Camera* cam = Camera::main(*engine.scene());
        EXPECT_NE(cam, nullptr);
        cam->aspect = static_cast<float>(kWidthPx) / kHeightPx;
        return render::CameraView::worldToPixel(*cam, world, Vec2(kWidthPx, kHeightPx))
            .value_or(Vec2(-1));
    }
    Vec3 worldOf(const char* path) {
        return engine.scene()->find("Metronome")->find(path)->transform().position();
    }
};

}  // namespace

TEST(Picture, DemoSceneShowsFloorBallBodyAndLabel) {
    if (!haveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed; the picture tests need a virtual display";
    const auto shot = outDir() / "demo.png";
    const auto data = outDir() / "demo-data";
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
    const Result r = run(std::string(kWindowedEnv) + "xvfb-run -a -s \"-screen 0 1280x720x24\" " +
                         std::string(TB_RUNNER_PATH) + " --scene Demo --frames " +
                         std::to_string(kFrames) + " --screenshot " + shot.string() +
                         " --data-dir " + data.string() + " --events --bench");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(count(r.out, "no window"), 0) << r.out;
    EXPECT_EQ(count(r.out, "\"event\":\"run_end\""), 1) << r.out;
    EXPECT_NE(r.out.find("\"frames\":" + std::to_string(kFrames)), std::string::npos) << r.out;
    double medianMs = 0, p95Ms = 0;
    const auto bench = r.out.find("bench:");
    ASSERT_NE(bench, std::string::npos) << r.out;
    ASSERT_EQ(std::sscanf(r.out.c_str() + r.out.find("median", bench),
                          "median %lf ms, 95th percentile %lf ms", &medianMs, &p95Ms),
              2)
        << r.out;
    EXPECT_GT(medianMs, 0.0);
    EXPECT_GE(p95Ms, medianMs);

    Image img;
    ASSERT_TRUE(img.load(shot)) << shot;
    ASSERT_EQ(img.w, kWidthPx);
    ASSERT_EQ(img.h, kHeightPx);
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3 * 97)
        colours.insert((img.rgb[i] >> 3) << 10 | (img.rgb[i + 1] >> 3) << 5 |
                       (img.rgb[i + 2] >> 3));
    EXPECT_GT(colours.size(), 40u) << "not a blank or one-colour picture";

    DemoReplay replay;
    const glm::ivec3 background = img.at(kWidthPx / 2, kHeightPx * 3 / 4);  // above the horizon
    const Vec2 nearFloor = replay.pixelOf({0.0f, 0.0f, -3.8f});
    EXPECT_FALSE(nearColour(img.at(static_cast<int>(nearFloor.x), static_cast<int>(nearFloor.y)),
                            background, 40))
        << "the floor in front of the camera";
    const Vec2 beyond = replay.pixelOf({0.0f, 0.0f, 30.0f});
    EXPECT_TRUE(nearColour(
        img.at(static_cast<int>(beyond.x), std::min(static_cast<int>(beyond.y), kHeightPx - 100)),
        background, 8))
        << "nothing past the floor's far edge";

    const Vec2 ball = replay.pixelOf(replay.worldOf("Ball") + Vec3(0, 0.5f, 0));
    EXPECT_GT(img.around(ball, 12, isRed), 20) << "the red ball at " << ball.x << "," << ball.y;
    const Vec2 body = replay.pixelOf(replay.worldOf("Body") + Vec3(0, 0.7f, 0));
    EXPECT_GT(img.around(body, 8, isBrown), 40)
        << "the metronome's body at " << body.x << "," << body.y;
    // The ball is nowhere else: far from it on the floor there is no red.
    const Vec3 ballWorld = replay.worldOf("Ball");
    const Vec2 elsewhere = replay.pixelOf({ballWorld.x > 0 ? -2.5f : 2.5f, 0.5f, -3.0f});
    EXPECT_EQ(img.around(elsewhere, 12, isRed), 0);

    // The label's banner across the top (120 of 1080 reference units): text on the left only.
    const int bannerPx = kHeightPx * 120 / 1080;
    int left = 0, right = 0;
    for (int y = kHeightPx - bannerPx; y < kHeightPx; ++y)
        for (int x = 0; x < kWidthPx; ++x)
            if (isLabelYellow(img.at(x, y))) ++(x < kWidthPx / 3 ? left : right);
    EXPECT_GT(left, 300) << "the label's text";
    EXPECT_EQ(right, 0);
}

TEST(Picture, NoDisplayFallsBackToHeadlessOnce) {
    const auto shot = outDir() / "nodisplay.png";
    std::filesystem::remove(shot);
    const Result r = run("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(TB_RUNNER_PATH) +
                         " --scene Demo --frames 30 --events --screenshot " + shot.string() +
                         " --data-dir " + (outDir() / "nodisplay-data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(count(r.out, "no window:"), 1) << r.out;
    EXPECT_EQ(count(r.out, "running headless"), 1) << r.out;
    EXPECT_EQ(count(r.out, "\"frames\":30,\"scene\":\"Demo\""), 1) << r.out;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "no window, no picture";
}

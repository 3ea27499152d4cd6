// The shaders are written once: both preludes must build on a real driver and draw the same
// picture. Mesa's software driver takes GLSL ES 3.00 in a core context, so the WebGL2 variant
// is checked here without a browser. Without a display the test re-runs itself under Xvfb.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/MeshRegistry.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "render/CameraView.h"
#include "render/MeshBuilder.h"
#include "render/Renderer.h"

using namespace tb;

namespace {

// The window, the offscreen target and the UI canvases' reference resolution all use this size, so
// in the UI tests one canvas unit is one pixel and positions can be turned straight into pixel
// offsets.
constexpr int kWidthPx = 160;
constexpr int kHeightPx = 90;

// The last of `frames` frames drawn by one renderer.
std::vector<unsigned char> drawWith(render::ShaderTarget target, Scene& scene, bool& built,
                                    int frames = 1) {
    // Needs a current GL context. When the shaders fail to build, `built` is false and the buffer
    // comes back full size but zeroed, so a caller that merely expects success can still index
    // into it.
    render::Renderer renderer(target);
    built = renderer.init();
    std::vector<unsigned char> rgba(kWidthPx * kHeightPx * 4);
    if (!built) return rgba;
    // Drawing goes to an RGBA8 and 24-bit depth target made here, so the two shader variants are
    // compared on identical storage. It is bound before the draw and read back after it, which
    // means the renderer must leave the caller's framebuffer bound even when it has used its own
    // in between.
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidthPx, kHeightPx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidthPx, kHeightPx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // One renderer draws the whole run of frames, because what it prepares in one frame, such as a
    // portrait, may not show until the next.
    for (int i = 0; i < frames; ++i) renderer.draw(scene, Vec2(kWidthPx, kHeightPx));
    // Rows come back bottom first, four bytes a pixel: 160 × 90 × 4 = 57600 bytes, the size of the
    // vector. A row of 640 bytes needs no padding under the default pack alignment of four.
    glReadPixels(0, 0, kWidthPx, kHeightPx, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Guards the comparisons that follow: two empty pictures would also be equal.
    EXPECT_GT(renderer.stats().triangles, 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
    return rgba;
}

// RanUnderXvfb means the caller has nothing left to do, not that the run succeeded. It is also
// returned after a failed start, by then recorded as a test failure.
enum class Display { Here, RanUnderXvfb, NoXvfb };

// With a display, Here. Without one, re-runs this test binary's `filter` under Xvfb and checks
// that it passed (RanUnderXvfb), or finds no xvfb-run (NoXvfb).
Display displayOrRerun(const std::string& filter) {
    // This is also the way out for the re-run: xvfb-run sets DISPLAY for its child, so the child
    // lands here and runs the test body itself.
    if (std::getenv("DISPLAY")) return Display::Here;
    // The variable marks a process that was started by the command below. Without this stop, a
    // child that still had no display would start another child, and so on without end.
    if (std::getenv("TB_SHADER_TEST_UNDER_XVFB")) {
        ADD_FAILURE() << "Xvfb gave no display";
        return Display::RanUnderXvfb;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return Display::NoXvfb;
    // Leak checks off in the child: Mesa's driver leaks from a module it has unloaded.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The shell started by popen expands ASAN_OPTIONS, so options already set are kept and the
    // leak switch is appended. With -a, xvfb-run picks a free server number, which lets several
    // tests do this at once. Standard error is merged into the pipe so the child's messages end up
    // in the failure text.
    const std::string cmd =
        "TB_SHADER_TEST_UNDER_XVFB=1 ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" xvfb-run -a "
        "-s \"-screen 0 "
        "640x360x24\" " +
        self + " --gtest_filter=" + filter + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "could not start " << cmd;
        return Display::RanUnderXvfb;
    }
    // The pipe is drained to its end before pclose waits. Waiting first could hang, since a child
    // with much to print blocks once the pipe is full.
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // pclose gives a wait status, not an exit code, so it has to be unpacked. A child killed by a
    // signal fails the WIFEXITED half.
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    // A zero exit code is not enough: a filter that matches no test, or a test that skips itself,
    // also exits with zero. The summary line shows that one test really ran and passed.
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    return Display::RanUnderXvfb;
}

// A macro because both the skip and the return must leave the test body itself, which a function
// could not do. It goes before GlContext, so the parent process opens no window when the child has
// done the work. The filter must match just the test it stands in, as the re-run expects one
// passed test.
#define TB_NEED_DISPLAY(filter)                                                 \
    switch (displayOrRerun(filter)) {                                           \
        case Display::NoXvfb:                                                   \
            GTEST_SKIP() << "xvfb-run is not installed; no display to test on"; \
        case Display::RanUnderXvfb:                                             \
            return;                                                             \
        case Display::Here:                                                     \
            break;                                                              \
    }

// A hidden window's GL 3.3 core context for the length of a test.
struct GlContext {
    // Stays null when GLFW or the window could not be set up, so tests assert on it before any GL
    // call. Declare the context ahead of the renderer: locals are destroyed in reverse order, and
    // the renderer's GL objects need a living context when they go.
    GLFWwindow* window = nullptr;
    GlContext() {
        if (!glfwInit()) return;
        // Hints apply to the next window created, so they come before glfwCreateWindow.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(kWidthPx, kHeightPx, "render test", nullptr, nullptr);
        if (window) glfwMakeContextCurrent(window);
    }
    // The window goes before the library that owns it. glfwTerminate may be called even when
    // glfwInit failed, so it needs no condition.
    ~GlContext() {
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

}  // namespace

TEST(ShaderTargets, BothPreludesBuildAndDrawTheSamePicture) {
    TB_NEED_DISPLAY("ShaderTargets.BothPreludes*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    {
        // One engine and one loaded scene serve both renderers, so a difference between the
        // pictures comes from the shader target and not from the scene.
        Engine engine;
        engine.registerScene("Box", [](Scene& s) {
            SceneBuilder b(s);
            // The camera stands at the height of the box's centre, which puts the box over the
            // middle pixel sampled below.
            b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 1, -4}).with<Camera>();
            b.entity("Box").at({0, 1, 0}).with<Renderable>([](Renderable& r) {
                r.color = {0.9f, 0.1f, 0.1f, 1.0f};
                r.castShadow = true;
            });
            b.entity("Floor").with<Renderable>([](Renderable& r) {
                r.shape = Renderable::Shape::Plane;
                r.size = {10, 0, 10};
                r.pattern = Renderable::Pattern::Checker;
            });
        });
        engine.loadSceneNow("Box");
        bool glBuilt = false, esBuilt = false;
        const std::vector<unsigned char> gl =
            drawWith(render::ShaderTarget::Gl33, *engine.scene(), glBuilt);
        const std::vector<unsigned char> es =
            drawWith(render::ShaderTarget::WebGl2, *engine.scene(), esBuilt);
        EXPECT_TRUE(glBuilt);
        EXPECT_TRUE(esBuilt);
        // Byte offset of pixel (80, 45): (45 × 160 + 80) × 4 = 29120. Red is at that offset and
        // green one after it.
        const std::size_t centre = (kHeightPx / 2 * kWidthPx + kWidthPx / 2) * 4;
        EXPECT_GT(gl[centre], 100) << "the red box in the middle";
        // Lighting changes the brightness, so the check is on the ratio: red 0.9 against green 0.1
        // leaves plenty of room for more than twice. It proves that the box was drawn before the
        // two pictures are held against each other.
        EXPECT_LT(2 * gl[centre + 1], gl[centre]);
        // Counts channel bytes, not pixels. A step of up to 2 in 255 passes as rounding between
        // the two shader variants; one byte beyond that fails the test. The bytes are promoted to
        // int before the subtraction, so it cannot wrap.
        int differing = 0;
        for (std::size_t i = 0; i < gl.size(); ++i) differing += std::abs(gl[i] - es[i]) > 2;
        EXPECT_EQ(differing, 0);
    }
}

TEST(Renderer, CrowdDrawsInOneCallAndCountsItsTriangles) {
    TB_NEED_DISPLAY("Renderer.Crowd*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    constexpr int kCrowd = 200;
    Engine engine;
    engine.registerScene("Crowd", [](Scene& s) {
        SceneBuilder b(s);
        b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 3, -12}).with<Camera>();
        // Twenty to a row and ten rows: number 0 stands at x = -10, z = 0, and number 199 at x =
        // 9, z = 9.
        for (int i = 0; i < kCrowd; ++i)
            b.entity("Fan")
                .at({static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20)})
                .with<Renderable>([i](Renderable& r) {
                    r.shape = Renderable::Shape::Box;
                    r.instanceGroup = "Crowd";
                    // Every fan gets its own shade, from 0.2 up to about 0.8 red. The colour
                    // therefore has to travel with the instance; a renderer that split its batches
                    // by colour would miss the draw call count below.
                    r.color = Vec4(0.2f + 0.003f * static_cast<float>(i), 0.4f, 0.6f, 1.0f);
                });
        b.entity("Wrestler").at({0, 1, 0}).with<Renderable>([](Renderable& r) {
            r.shape = Renderable::Shape::Box;
            r.castShadow = true;
        });
        b.entity("Mat").with<Renderable>([](Renderable& r) {
            r.shape = Renderable::Shape::Plane;
            r.size = {20, 0, 20};
        });
        b.entity("Hidden").active(false).with<Renderable>(
            [](Renderable& r) { r.shape = Renderable::Shape::Sphere; });
    });
    engine.loadSceneNow("Crowd");
    render::Renderer renderer;
    ASSERT_TRUE(renderer.init());
    renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
    const render::RenderStats& st = renderer.stats();
    // 200 fans, the wrestler and the mat make 202. The blob shadow is counted under shadows and
    // not here, although it does cost a draw call and triangles.
    EXPECT_EQ(st.instances, static_cast<std::size_t>(kCrowd + 2))
        << "the inactive sphere is not drawn";
    // The crowd, the lone box, the mat and the wrestler's one blob shadow.
    EXPECT_EQ(st.drawCalls, 4u);
    EXPECT_EQ(st.shadows, 1u);
    // The mat is a grid, so the ring lights can fall off across it.
    const std::size_t mat =
        render::MeshBuilder::plane(render::Renderer::kPlaneCells).triangleCount();
    EXPECT_EQ(mat, static_cast<std::size_t>(2 * render::Renderer::kPlaneCells *
                                            render::Renderer::kPlaneCells));
    // A box has 12 triangles, so the 200 fans and the wrestler give 12 × 201 = 2412. The mat's
    // grid comes on top, and the last 2 are the quad of the shadow.
    EXPECT_EQ(st.triangles, static_cast<std::size_t>(12 * (kCrowd + 1)) + mat + 2);
}

TEST(Renderer, RegisteredMeshesDrawAndReloadByRevision) {
    TB_NEED_DISPLAY("Renderer.Registered*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    Engine engine;
    // Builds n separate triangles side by side, with no shared vertices. `base` is read before the
    // three vertices are pushed, so the third triangle, for instance, gets indices 6, 7 and 8. The
    // triangle count thus tells which version of a mesh was drawn.
    auto triangles = [](int n) {
        MeshData m;
        for (int i = 0; i < n; ++i) {
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            const float x = static_cast<float>(i);
            m.vertices.push_back({{x, 0, 0}, {0, 0, -1}});
            m.vertices.push_back({{x, 1, 0}, {0, 0, -1}});
            m.vertices.push_back({{x + 1, 0, 0}, {0, 0, -1}});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
        return m;
    };
    ASSERT_TRUE(engine.module<MeshRegistry>().add("Mask", triangles(1)));
    engine.registerScene("Masks", [](Scene& s) {
        SceneBuilder b(s);
        b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 0, -5}).with<Camera>();
        b.entity("Mask").with<Renderable>([](Renderable& r) {
            r.shape = Renderable::Shape::Mesh;
            r.mesh = "Mask";
        });
        // Names a mesh that is not registered yet. It must be left out of the triangles and
        // instances without upsetting the draw, until the name turns up further down.
        b.entity("Typo").with<Renderable>([](Renderable& r) {
            r.shape = Renderable::Shape::Mesh;
            r.mesh = "Mascot";
        });
    });
    engine.loadSceneNow("Masks");
    render::Renderer renderer;
    ASSERT_TRUE(renderer.init());
    renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
    EXPECT_EQ(renderer.stats().triangles, 1u) << "the unknown mesh draws nothing";
    EXPECT_EQ(renderer.stats().instances, 1u);

    // Adding under a taken name replaces the mesh. The renderer is the one that has already
    // uploaded the old version, so it has to notice the change by itself; a stale upload would
    // still count 1.
    ASSERT_TRUE(engine.module<MeshRegistry>().add("Mask", triangles(3)));
    renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
    EXPECT_EQ(renderer.stats().triangles, 3u) << "the replaced mesh is uploaded again";
    // The renderer has already looked for this name and not found it twice. It must not remember
    // the miss: 3 triangles of one mesh and 2 of the other make 5.
    ASSERT_TRUE(engine.module<MeshRegistry>().add("Mascot", triangles(2)));
    renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
    EXPECT_EQ(renderer.stats().triangles, 5u) << "a mesh registered late still appears";
}

// A portrait camera draws its model, kept under an inactive root, into a sprite that a UI image
// then shows; the main view never shows the model, and the frame still lands in the caller's
// framebuffer. Both shader preludes, since the sheet's sampling is new to the UI shader.
TEST(Renderer, PortraitCamerasDrawTheirModelIntoTheSprite) {
    TB_NEED_DISPLAY("Renderer.Portrait*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    Engine engine;
    engine.registerScene("Studio", [](Scene& s) {
        SceneBuilder b(s);
        b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 0, -5}).with<Camera>();
        // Fills the main view behind everything else. Being unlit, it arrives as its plain colour,
        // about 26, 204, 26 in bytes, which is what the thresholds below are set around.
        b.entity("Backdrop").at({0, 0, 5}).with<Renderable>([](Renderable& r) {
            r.size = {40, 40, 1};
            r.color = {0.1f, 0.8f, 0.1f, 1.0f};
            r.unlit = true;
        });
        // Stands between the main camera at z = -5 and the backdrop at z = 5. If the inactive root
        // were ignored in the main view, the red head would cover the middle pixel.
        auto studio = b.entity("Studio").active(false).at({0, 0, 2});
        auto model = studio.child("Model");
        model.child("Head").with<Renderable>([](Renderable& r) {
            r.color = {0.9f, 0.1f, 0.1f, 1.0f};
            r.unlit = true;
            r.size = {1, 1, 1};
        });
        model.child("Lens").at({0, 0, -3}).with<Camera>([](Camera& c) {
            c.targetSprite = "Red";
            c.clearColor = {0.1f, 0.1f, 0.9f, 1.0f};
        });
        auto canvas = b.entity("HUD");
        canvas.with<UiCanvas>([](UiCanvas& c) { c.referenceResolution = {kWidthPx, kHeightPx}; });
        canvas.with<UiRect>();
        // Anchors and pivot at zero put the card in the bottom left corner, over pixels 0 to 40
        // both ways. glReadPixels counts from that same corner, so no flip is needed.
        canvas.child("Portrait")
            .with<UiRect>([](UiRect& r) {
                r.anchorMin = r.anchorMax = Vec2(0.0f);
                r.pivot = Vec2(0.0f);
                r.sizeDelta = {40, 40};
            })
            .with<UiImage>([](UiImage& i) { i.sprite = "Red"; });
    });
    engine.loadSceneNow("Studio");
    for (render::ShaderTarget target : {render::ShaderTarget::Gl33, render::ShaderTarget::WebGl2}) {
        SCOPED_TRACE(target == render::ShaderTarget::Gl33 ? "GL 3.3" : "WebGL2");
        bool built = false;
        // These are two separate renderers, one stopped after its first frame and one after its
        // second, so the first picture cannot profit from a portrait drawn for the other.
        const std::vector<unsigned char> first = drawWith(target, *engine.scene(), built, 1);
        const std::vector<unsigned char> px = drawWith(target, *engine.scene(), built, 2);
        ASSERT_TRUE(built);
        // The scene's first frame goes out before the portrait is drawn: the card shows nothing
        // (the backdrop through it), never a blank white square.
        const std::size_t card = (20 * kWidthPx + 20) * 4;
        EXPECT_GT(first[card + 1], 150);
        EXPECT_LT(first[card], 60);
        auto at = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidthPx + x) * 4;
            return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
        };
        // In turn the middle of the card, a point just inside its top left edge where the lens
        // sees past the head to its clear colour, and the middle of the main view, well outside
        // the card.
        const auto inside = at(20, 20), corner = at(2, 37), view = at(kWidthPx / 2, kHeightPx / 2);
        EXPECT_GT(inside[0], 180) << "the model's red in the middle of its portrait";
        EXPECT_LT(inside[1], 60);
        EXPECT_GT(corner[2], 180) << "the portrait's own background at its edge";
        EXPECT_LT(corner[0], 60);
        EXPECT_GT(view[1], 150) << "the main view shows the backdrop, not the model";
        EXPECT_LT(view[0], 60);
    }
}

// Each scene gets the whole sheet: two scenes showing ten portraits each both draw every one,
// a few a frame, where one sheet kept across scenes would run out of cells.
TEST(Renderer, EachSceneGetsTheWholeSpriteSheet) {
    TB_NEED_DISPLAY("Renderer.EachScene*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    // Cards are 14 pixels wide and start 16 apart, so ten of them fit the 160 pixel row: the last
    // covers pixels 144 to 158.
    constexpr int kPortraits = 10;
    constexpr int kCardPx = 14;
    Engine engine;
    // Returns the function that builds a scene. It captures by copy, because it runs when the
    // scene is loaded, long after the prefix passed in here is gone.
    auto studio = [&](const std::string& prefix, Vec4 colour) {
        return [=](Scene& s) {
            SceneBuilder b(s);
            b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 0, -5}).with<Camera>();
            auto root = b.entity("Studio").active(false);
            auto canvas = b.entity("HUD");
            canvas.with<UiCanvas>([](UiCanvas& c) {
                c.referenceResolution = {kWidthPx, kHeightPx};
            });
            canvas.with<UiRect>();
            for (int i = 0; i < kPortraits; ++i) {
                const std::string sprite = prefix + std::to_string(i);
                auto model = root.child("Model" + std::to_string(i));
                // The models are alike within a scene, so a card shows whether its portrait was
                // drawn, not which of the ten it is.
                model.child("Head").with<Renderable>([&](Renderable& r) {
                    r.color = colour;
                    r.unlit = true;
                    r.size = Vec3(3.0f);
                });
                model.child("Lens").at({0, 0, -3}).with<Camera>([&](Camera& c) {
                    c.targetSprite = sprite;
                });
                canvas.child("Card" + std::to_string(i))
                    .with<UiRect>([i](UiRect& r) {
                        r.anchorMin = r.anchorMax = r.pivot = Vec2(0.0f);
                        r.anchoredPosition = {static_cast<float>(i * (kCardPx + 2)), 0.0f};
                        r.sizeDelta = Vec2(kCardPx);
                    })
                    .with<UiImage>([&](UiImage& im) { im.sprite = sprite; });
            }
        };
    };
    engine.registerScene("Red", studio("R", {0.9f, 0.1f, 0.1f, 1.0f}));
    engine.registerScene("Yellow", studio("Y", {0.9f, 0.9f, 0.1f, 1.0f}));
    // One renderer lives through both scenes on purpose. With a new one for each scene, nothing
    // could be left over in the sheet and the test would prove nothing.
    render::Renderer renderer;
    ASSERT_TRUE(renderer.init());
    std::vector<unsigned char> px(kWidthPx * kHeightPx * 4);
    for (const char* scene : {"Red", "Yellow"}) {
        SCOPED_TRACE(scene);
        engine.loadSceneNow(scene);
        for (int frame = 0; frame < 4; ++frame)
            renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
        // No framebuffer is bound here, so this reads the window's own back buffer. Nothing swaps
        // the buffers, which leaves the fourth frame in place.
        glReadPixels(0, 0, kWidthPx, kHeightPx, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        for (int i = 0; i < kPortraits; ++i) {
            // The middle of card i is row 7, column 16 × i + 7. For card 9 that is column 151.
            const std::size_t at = (static_cast<std::size_t>(kCardPx / 2) * kWidthPx +
                                    i * (kCardPx + 2) + kCardPx / 2) *
                                   4;
            EXPECT_GT(px[at], 180) << "card " << i;
            // Both colours have red at 0.9, so the check above passes for either, and green tells
            // them apart: about 229 for yellow, 26 for red. A picture left from the first scene
            // would fail here in the second.
            EXPECT_EQ(px[at + 1] > 180, std::string(scene) == "Yellow") << "card " << i;
        }
    }
}

// The main view leaves out what lies wholly outside it, and only that: a shape whose middle is
// out of the picture but part of it in stays, and so does the blob shadow of a shape left out.
TEST(Renderer, LeavesOutOnlyWhatLiesWhollyOutsideTheView) {
    TB_NEED_DISPLAY("Renderer.LeavesOut*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    // The camera stands at (0, 1, -4) looking along +z: 30 degrees up and down, about 46 to
    // either side at 16:9.
    struct Case {
        const char* name;
        Renderable::Shape shape;
        Vec3 at, size;
        bool drawn;
    };
    const float edgeX = 8.0f * std::tan(std::atan(std::tan(30.0f * kDegToRad) * 16.0f / 9.0f));
    const Case cases[] = {
        {"ahead", Renderable::Shape::Box, {0, 1, 4}, Vec3(1), true},
        {"behind", Renderable::Shape::Box, {0, 1, -8}, Vec3(1), false},
        {"far to the left", Renderable::Shape::Box, {-20, 1, 4}, Vec3(1), false},
        {"above", Renderable::Shape::Sphere, {0, 12, 4}, Vec3(1), false},
        {"past the far clip", Renderable::Shape::Box, {0, 1, 1200}, Vec3(1), false},
        {"middle past the right edge, corner in",
         Renderable::Shape::Box,
         {edgeX + 0.3f, 1, 4},
         Vec3(1),
         true},
        {"a floor centred behind, reaching ahead",
         Renderable::Shape::Plane,
         {0, 0, -12},
         Vec3(40, 1, 40),
         true},
        {"a long rail from behind",
         Renderable::Shape::Cylinder,
         {1, 0.5f, -20},
         Vec3(0.1f, 60, 0.1f),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.registerScene("One", [&](Scene& s) {
            SceneBuilder b(s);
            b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 1, -4}).with<Camera>();
            auto e = b.entity("Shape").at(c.at);
            // The rail lies along z: a cylinder's height runs along its own y.
            if (c.shape == Renderable::Shape::Cylinder) e.euler({90, 0, 0});
            e.with<Renderable>([&](Renderable& r) {
                r.shape = c.shape;
                r.size = c.size;
                r.unlit = true;
                r.color = {0.9f, 0.1f, 0.1f, 1.0f};
            });
        });
        engine.loadSceneNow("One");
        render::Renderer renderer;
        ASSERT_TRUE(renderer.init());
        renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
        EXPECT_EQ(renderer.stats().instances, c.drawn ? 1u : 0u);
        EXPECT_EQ(renderer.stats().culled, c.drawn ? 0u : 1u);
        if (c.drawn) {
            // Drawn and in the picture: some red lands on the screen.
            std::vector<unsigned char> px(kWidthPx * kHeightPx * 4);
            glReadPixels(0, 0, kWidthPx, kHeightPx, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            int red = 0;
            for (std::size_t i = 0; i < px.size(); i += 4) red += px[i] > 180 && px[i + 1] < 60;
            EXPECT_GT(red, 0);
        }
    }

    // A box just above the top of the view, low enough to cast on the floor it stands over.
    Engine engine;
    engine.registerScene("Overhead", [](Scene& s) {
        SceneBuilder b(s);
        b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 1, -4}).with<Camera>();
        b.entity("Caster").at({0, 2.3f, -3}).with<Renderable>([](Renderable& r) {
            r.size = Vec3(0.2f);
            r.castShadow = true;
        });
        b.entity("Floor").with<Renderable>([](Renderable& r) {
            r.shape = Renderable::Shape::Plane;
            r.size = {20, 0, 20};
        });
    });
    engine.loadSceneNow("Overhead");
    render::Renderer renderer;
    ASSERT_TRUE(renderer.init());
    renderer.draw(*engine.scene(), Vec2(kWidthPx, kHeightPx));
    EXPECT_EQ(renderer.stats().culled, 1u) << "the caster is out of the picture";
    EXPECT_EQ(renderer.stats().instances, 1u) << "the floor";
    EXPECT_EQ(renderer.stats().shadows, 1u) << "its shadow is still worked out";
}

namespace {

// A mat lit by the default key light, with a shadow caster held up over it and a lamp's beam
// over one corner, seen from straight above.
void shadowStage(Scene& s) {
    SceneBuilder b(s);
    b.entity("Main Camera")
        .tag(Camera::kMainCameraTag)
        .at({0, 7, 0})
        .euler({90, 0, 0})
        .with<Camera>();
    b.entity("Mat").with<Renderable>([](Renderable& r) {
        r.shape = Renderable::Shape::Plane;
        r.size = {12, 0, 12};
        r.color = {0.45f, 0.45f, 0.45f, 1.0f};
    });
    b.entity("Wrestler").at({0, 1.5f, 0}).with<Renderable>([](Renderable& r) {
        r.size = {0.6f, 1.4f, 0.6f};
        r.castShadow = true;
    });
    // Lying along x a metre over the mat, so the camera sees it from the side as the fight's
    // camera sees the lamps' beams.
    b.entity("Beam").at({1.2f, 1.0f, -1.6f}).euler({0, 90, 0}).with<Renderable>([](Renderable& r) {
        r.shape = Renderable::Shape::Mesh;
        r.mesh = "Beam";
        r.size = {0.5f, 0.5f, 2.4f};
        r.color = {1.0f, 0.9f, 0.7f, 0.3f};
        r.unlit = true;
    });
}

// An open cone from a point-like lamp at z = 0 to a disc of radius 1 at z = 1, with rings
// along it as a beam's glow is worked out per vertex.
MeshData beamCone() {
    MeshData m;
    constexpr int kAround = 16;
    const float rings[] = {0.0f, 0.1f, 0.5f, 1.0f};
    for (float t : rings)
        for (int i = 0; i < kAround; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kAround, r = 0.1f + 0.9f * t;
            m.vertices.push_back({{r * std::cos(a), r * std::sin(a), t},
                                  glm::normalize(Vec3(std::cos(a), std::sin(a), -0.9f))});
        }
    for (std::uint32_t ring = 0; ring + 1 < std::size(rings); ++ring)
        for (std::uint32_t i = 0; i < kAround; ++i) {
            const std::uint32_t a = ring * kAround + i, b = ring * kAround + (i + 1) % kAround;
            m.indices.insert(m.indices.end(), {a, b, a + kAround, b, b + kAround, a + kAround});
        }
    return m;
}

struct QualityFrame {
    std::vector<unsigned char> rgba;
    render::RenderStats stats;
};

QualityFrame drawAt(render::ShaderTarget target, render::Quality q, Scene& scene) {
    render::Renderer renderer(target);
    QualityFrame out;
    out.rgba.assign(kWidthPx * kHeightPx * 4, 0);
    EXPECT_TRUE(renderer.init());
    renderer.setQuality(q);
    GLuint fbo = 0, rbs[2] = {};
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(2, rbs);
    glBindRenderbuffer(GL_RENDERBUFFER, rbs[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidthPx, kHeightPx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbs[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rbs[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidthPx, kHeightPx);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rbs[1]);
    renderer.draw(scene, Vec2(kWidthPx, kHeightPx));
    out.stats = renderer.stats();
    glReadPixels(0, 0, kWidthPx, kHeightPx, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, rbs);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

// Mean brightness of a few pixels round where a world point lands.
float brightnessAt(const QualityFrame& f, Scene& scene, Vec3 world) {
    const auto px =
        render::CameraView::worldToPixel(*Camera::main(scene), world, Vec2(kWidthPx, kHeightPx));
    EXPECT_TRUE(px.has_value());
    if (!px) return 0.0f;
    float sum = 0.0f;
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = std::clamp(static_cast<int>(px->x) + dx, 0, kWidthPx - 1);
            const int y = std::clamp(static_cast<int>(px->y) + dy, 0, kHeightPx - 1);
            const std::size_t i = (static_cast<std::size_t>(y) * kWidthPx + x) * 4;
            sum += static_cast<float>(f.rgba[i] + f.rgba[i + 1] + f.rgba[i + 2]) / 3.0f;
            ++n;
        }
    return sum / static_cast<float>(n);
}

}  // namespace

// At high quality the key light's shadow map puts the caster's shadow on the mat where the
// light, slanting, throws it (beside the caster, not under it); the other levels keep the blob
// under it and leave that spot lit. The beam adds light at medium and high, none at low, and
// never draws as a solid. Both preludes, since the map's shaders sample a depth texture.
TEST(Renderer, ShadowMapAtHighAndBeamsAtMedium) {
    TB_NEED_DISPLAY("Renderer.ShadowMapAtHigh*");
    GlContext gl33;
    ASSERT_NE(gl33.window, nullptr);
    Engine engine;
    ASSERT_TRUE(engine.module<MeshRegistry>().add("Beam", beamCone()));
    engine.registerScene("Stage", shadowStage);
    engine.loadSceneNow("Stage");
    Scene& s = *engine.scene();
    // Where the default key light (-0.4, -1, 0.35) throws the caster's upper half, and the same
    // distance from the ring's centre on the far side, in the light.
    const Vec3 shadowed(-0.75f, 0.0f, 0.65f), open(0.75f, 0.0f, -0.65f);
    const Vec3 inBeam(2.4f, 1.0f, -1.6f), awayFromBeam(-2.4f, 1.0f, -1.6f);
    struct Case {
        render::ShaderTarget target;
        render::Quality quality;
        bool mapped;
        bool beams;
    };
    const Case cases[] = {
        {render::ShaderTarget::Gl33, render::Quality::High, true, true},
        {render::ShaderTarget::WebGl2, render::Quality::High, true, true},
        {render::ShaderTarget::Gl33, render::Quality::Medium, false, true},
        {render::ShaderTarget::WebGl2, render::Quality::Medium, false, true},
        {render::ShaderTarget::Gl33, render::Quality::Low, false, false},
    };
    // Without beams, what the mat and the caster look like where the beam goes.
    const QualityFrame low = drawAt(render::ShaderTarget::Gl33, render::Quality::Low, s);
    const float bare = brightnessAt(low, s, inBeam);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target == render::ShaderTarget::Gl33 ? "GL 3.3" : "WebGL2") +
                     " quality " + std::to_string(static_cast<int>(c.quality)));
        const QualityFrame f = drawAt(c.target, c.quality, s);
        EXPECT_EQ(f.stats.shadowMapCasters, c.mapped ? 1u : 0u);
        EXPECT_EQ(f.stats.shadows, c.quality == render::Quality::Medium ? 1u : 0u)
            << "blobs at medium only";
        EXPECT_EQ(f.stats.beams, c.beams ? 1u : 0u);
        const float dark = brightnessAt(f, s, shadowed), lit = brightnessAt(f, s, open);
        ASSERT_GT(lit, 40.0f) << "the mat is lit";
        if (c.mapped)
            EXPECT_LT(dark, 0.75f * lit) << "the caster's shadow lies on the mat";
        else
            EXPECT_GT(dark, 0.93f * lit) << "no shadow off to the side without the map";
        const float beam = brightnessAt(f, s, inBeam);
        if (c.beams) {
            EXPECT_GT(beam, bare + 12.0f) << "the beam adds light";
            EXPECT_LT(beam, 235.0f) << "and is not drawn as its solid colour";
        } else {
            EXPECT_NEAR(beam, bare, 1.0f);
        }
        EXPECT_NEAR(brightnessAt(f, s, awayFromBeam), brightnessAt(low, s, awayFromBeam), 2.0f)
            << "and none where it is not";
    }
}

/*
 * Plays a run in a GLFW window and returns its exit code, or kNoWindow when no window can be had.
 * GLFW callbacks pass keys, mouse and window state to the engine through a WindowState hung on the
 * window. Each pass of the main loop polls events, updates the screen size, lets FrontEndStep run
 * the game frames that are due, and then swaps. Drawing happens inside that step, through a hook
 * that adds its time to a shared counter. The engine, session and renderer live in an inner scope,
 * so that on the normal way out they are gone before the window and its context.
 */
#include "Desktop.h"

#include "audio/OpenAlAudio.h"

#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>
#include "render/Gl.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <stb_image_write.h>

#include "FrameTimes.h"
#include "FrontEndStep.h"
#include "GamepadPad.h"
#include "GlfwGamepad.h"
#include "KeyboardPad.h"
#include "RunSession.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/AppFocus.h"
#include "platform/store/Preferences.h"
#include "render/QualityPick.h"
#include "render/Renderer.h"
#include "state/PrefKeys.h"

namespace tb::app {

namespace {

// Holds the latest GLFW error only. It is kept rather than printed so that runDesktop can put it
// into its own one-line message.
std::string g_glfwError;

// The text is copied because GLFW guarantees it only until the callback returns. Code 65542 is
// appended as " (error 0x10006)".
void onGlfwError(int code, const char* text) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " (error 0x%x)", static_cast<unsigned>(code));
    g_glfwError = std::string(text ? text : "unknown") + buf;
}

// The letters are mapped by distance from A, so Key must list A to Z without gaps and in order: D
// lands on Key::A + 3. Keys the game has no name for become Key::None, which the key callback
// drops.
Key keyFor(int glfwKey) {
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
    switch (glfwKey) {
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
            return Key::Enter;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_TAB:
            return Key::Tab;
        case GLFW_KEY_LEFT_SHIFT:
            return Key::LeftShift;
        default:
            return Key::None;
    }
}

// Window coordinates count from the top-left in screen units; the game wants framebuffer
// pixels from the bottom-left.
Vec2 toGamePixels(GLFWwindow* w, double x, double y) {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    // On a high-density screen the framebuffer is larger than the window. With a 1280x720 window
    // and a 2560x1440 framebuffer both factors are 2, and the point (100, 50) becomes (200, 1440 -
    // 100) = (200, 1340). A window size of 0 would divide by zero, so the factor falls back to 1.
    const float sx = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(fh) / static_cast<float>(wh) : 1.0f;
    return Vec2(static_cast<float>(x) * sx, static_cast<float>(fh) - static_cast<float>(y) * sy);
}

// What the window's callbacks reach: the engine's input, and whether the player can see the
// window. Losing focus counts only once the window has had it: a window with no window manager
// (Xvfb) never gets focus, and must not start paused.
struct WindowState {
    Input* input = nullptr;
    bool iconified = false;
    bool focused = false;
    bool everFocused = false;
    bool hidden() const { return iconified || (everFocused && !focused); }
};

// Null before runDesktop sets the pointer and again after it clears it, so callers have to test
// the result.
WindowState* stateOf(GLFWwindow* w) {
    return static_cast<WindowState*>(glfwGetWindowUserPointer(w));
}

Input* inputOf(GLFWwindow* w) {
    WindowState* st = stateOf(w);
    return st ? st->input : nullptr;
}

// Reads the back buffer, so it must run after the draw and before the swap: once buffers are
// swapped, the back buffer's content is undefined.
bool saveScreenshot(const std::filesystem::path& file, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 3);
    // GL pads rows to 4 bytes by default. A width of 1281 makes 3843 bytes a row, which would be
    // padded to 3844 and run past the end of rgb; an alignment of 1 keeps rows as tight as the
    // buffer and the stride given to stb expect.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    stbi_flip_vertically_on_write(1);  // GL rows run bottom-up
    return stbi_write_png(file.string().c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace

int runDesktop(const RunOptions& opts) {
    // Taken before GLFW starts, so the benchmark's time to the first frame includes opening the
    // window and loading.
    const auto started = std::chrono::steady_clock::now();
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        std::cerr << "turnbuckle: no window: " << g_glfwError << "; running headless instead\n";
        return kNoWindow;
    }
    // Hints act on the next window created, so they have to be set before glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* window =
        glfwCreateWindow(opts.windowWidth, opts.windowHeight, "Turnbuckle", nullptr, nullptr);
    if (!window) {
        std::cerr << "turnbuckle: no OpenGL 3.3 window: " << g_glfwError
                  << "; running headless instead\n";
        glfwTerminate();
        return kNoWindow;
    }
    // The swap interval and the renderer's GL calls need a current context, so this comes before
    // both.
    glfwMakeContextCurrent(window);
    // Vsync against tearing; a benchmark measures the work, not the display's rate.
    glfwSwapInterval(opts.bench ? 0 : 1);

    int code = 0;
    {
        Engine engine;
        RunSession session(opts);
        // Any value but 0 ends the run and becomes the exit code. The renderer is not built yet,
        // so no GL objects of its own are left when the window goes.
        if ((code = session.setUp(engine)) != 0) {
            glfwDestroyWindow(window);
            glfwTerminate();
            return code;
        }
        render::Renderer renderer;
        render::QualityPick quality;
        if (!(opts.font ? renderer.init(*opts.font) : renderer.init())) {
            std::cerr << "turnbuckle: the renderer could not start (see the messages above)\n";
            // The session is already set up, so it is finished with 0 frames run; the exit code is
            // 1 whatever finish returns.
            session.finish(engine, 0);
            glfwDestroyWindow(window);
            glfwTerminate();
            return 1;
        }
        // Sound before the first frame; with no device the game says so once and plays silent.
        installOpenAlAudio(engine);

        Input& input = engine.module<Input>();
        WindowState windowState;
        // Filled in before the window gets the pointer, so no callback can see a WindowState
        // without its input. The callbacks are lambdas without captures, since GLFW takes plain
        // function pointers, and this pointer is their only way to the state.
        windowState.input = &input;
        glfwSetWindowUserPointer(window, &windowState);
        glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
            if (WindowState* st = stateOf(w)) st->iconified = iconified == GLFW_TRUE;
        });
        glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
            if (WindowState* st = stateOf(w)) {
                st->focused = focused == GLFW_TRUE;
                // Once true it stays true, so a later loss of focus counts as hidden.
                st->everFocused = st->everFocused || st->focused;
            }
        });
        AppFocus& appFocus = engine.module<AppFocus>();
        glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
            // Repeats are dropped, so a held key reaches the input as one press and one release.
            if (action == GLFW_REPEAT) return;
            const Key k = keyFor(key);
            if (Input* in = inputOf(w); in && k != Key::None) in->setKey(k, action == GLFW_PRESS);
        });
        glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
            if (button >= Input::kMouseButtons) return;
            double x = 0, y = 0;
            // A button event carries no position, so the cursor is read here and handed over
            // together with the press or release.
            glfwGetCursorPos(w, &x, &y);
            if (Input* in = inputOf(w))
                in->setMouseButton(button, action == GLFW_PRESS, toGamePixels(w, x, y));
        });
        glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
            if (Input* in = inputOf(w)) in->setMousePosition(toGamePixels(w, x, y));
        });

        // Only a starting value: the loop replaces it with the framebuffer's size before each
        // step. The draw hook holds it by reference and so draws at the current size.
        Vec2 fb(static_cast<float>(opts.windowWidth), static_cast<float>(opts.windowHeight));
        double drawSec = 0.0;  // this display frame's draw submission, inside its last engine frame
        KeyboardPad keys;
        GamepadPad gamepad;
        FrontEndStep::Hooks hooks;
        hooks.beforeFrame = [&](Engine& e) {
            // With autoplay on, the keyboard and gamepad schemes are left out, so they do not
            // steer against it.
            if (opts.autoplay) return;
            keys.beforeFrame(e);
            PadState pad;
            readGlfwGamepad(pad);
            gamepad.beforeFrame(e, pad);
        };
        hooks.draw = [&](Engine& e) {
            Scene* scene = e.scene();
            if (!scene) return;
            // Set before each draw so that a resized window keeps its proportions; 1280x720 gives
            // about 1.78.
            if (Camera* cam = Camera::main(*scene); cam && fb.y > 0) cam->aspect = fb.x / fb.y;
            const auto drawStart = std::chrono::steady_clock::now();
            renderer.draw(*scene, fb);
            drawSec +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
        };
        // The hooks hold fb, drawSec, the pads and the renderer by reference. Those are declared
        // earlier and so outlive step; keep them above it.
        FrontEndStep step(engine, session, hooks);

        FrameTimes times;
        // Where a frame goes: the game's own step, handing the picture to GL, and the swap
        // (with the rasterizer's work, which a benchmark waits for).
        FrameTimes simulation, submission, swap;
        std::size_t triangles = 0;
        render::RenderStats lastStats;
        // Negative means no frame has been shown yet. The loop sets it once, and a run that shows
        // none prints it as it is.
        double firstFrameMs = -1.0;
        bool shot = false;
        auto last = std::chrono::steady_clock::now();
        while (!glfwWindowShouldClose(window) && !step.finished()) {
            const auto frameStart = std::chrono::steady_clock::now();
            glfwPollEvents();
            int fw = 0, fh = 0;
            glfwGetFramebufferSize(window, &fw, &fh);
            // A minimised window can report a framebuffer of 0x0; the floor of 1 keeps later
            // divisions by the size valid.
            fb = Vec2(static_cast<float>(std::max(fw, 1)), static_cast<float>(std::max(fh, 1)));
            input.setScreenSize(fb);
            float scaleX = 1.0f, scaleY = 1.0f;
            glfwGetWindowContentScale(window, &scaleX, &scaleY);
            // Where the two scales differ, the larger one counts.
            input.setPixelsPerDp(std::max(scaleX, scaleY));
            // A window the player cannot see pauses its fight (one frame with no time passing
            // opens the panel) and steps nothing until it is back; the autoplay plays on.
            if (!opts.autoplay && windowState.hidden() != appFocus.hidden()) {
                appFocus.setHidden(windowState.hidden());
                if (appFocus.hidden()) engine.runFrame(0.0f);
            }
            if (appFocus.hidden()) {
                last = frameStart;  // the hidden time is not game time
                // Waits for events rather than spinning, and wakes after 0.1 s at the latest to
                // test the loop condition again. As last moves on with each wait, coming back
                // after 30 s hands the game about 0.1 s at most from the wait, not 30.
                glfwWaitEventsTimeout(0.1);
                continue;
            }
            const double realSec = std::chrono::duration<double>(frameStart - last).count();
            last = frameStart;
            // The draw hook adds to this, so it must be back at 0 before the step or the previous
            // frame's drawing would be counted again.
            drawSec = 0.0;
            const auto runStart = std::chrono::steady_clock::now();
            // A benchmark times one game frame and its picture per displayed frame; play keeps
            // to the clock.
            int ran = 1;
            if (opts.bench)
                step.runOne();
            else
                ran = step.advance(realSec);
            if (ran == 0) {
                // The screen refreshes faster than the game: nothing new to show yet.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // Skips the swap, since nothing new was drawn, and the timing too, so the figures
                // cover only frames that were shown. The time of this pass has already gone to
                // advance and is not passed again.
                continue;
            }
            const double runSec =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
            // Drawing runs inside the step, so it is taken out again: 9 ms for the step with 6 ms
            // of drawing leaves 3 ms of simulation. The floor of 0 guards against a negative
            // remainder.
            simulation.add(std::max(runSec - drawSec, 0.0));
            submission.add(drawSec);
            triangles = renderer.stats().triangles;
            lastStats = renderer.stats();
            // The frame --frames names, else the one that ends the run (--until).
            const bool shotFrame =
                opts.framesGiven ? step.framesRun() >= opts.frames : step.finished();
            // Comes before the swap because the picture is read from the back buffer. shot keeps
            // it to one attempt, even a failed one, and the frame count is tested with >= so that
            // a pass which runs beyond the number still triggers it.
            if (opts.screenshot && !shot && shotFrame) {
                shot = true;
                if (saveScreenshot(*opts.screenshot, fw, fh))
                    std::cout << "turnbuckle: saved " << opts.screenshot->string() << " (" << fw
                              << "x" << fh << ")\n";
                else {
                    std::cerr << "turnbuckle: could not write the screenshot "
                              << opts.screenshot->string() << '\n';
                    // The run goes on after a failed write; only the exit code records it.
                    code = 1;
                }
            }
            const auto swapStart = std::chrono::steady_clock::now();
            glfwSwapBuffers(window);
            if (opts.bench) glFinish();  // count the rasterizer's work in this frame
            const auto frameEnd = std::chrono::steady_clock::now();
            swap.add(std::chrono::duration<double>(frameEnd - swapStart).count());
            times.add(std::chrono::duration<double>(frameEnd - frameStart).count());
            // Gets the same whole-frame time as times, from polling to the end of the swap, which
            // can include the wait for vsync.
            quality.follow(engine.module<Preferences>(), state::kQuality.name, renderer,
                           std::chrono::duration<double>(frameEnd - frameStart).count());
            if (firstFrameMs < 0)
                firstFrameMs =
                    std::chrono::duration<double, std::milli>(frameEnd - started).count();
        }
        const long long ran = step.framesRun();
        if (opts.screenshot && !opts.framesGiven && !shot)
            std::cerr << "turnbuckle: --screenshot needs --frames N or --until to know which "
                         "frame to save\n";
        if (opts.bench) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            // Times are kept in seconds and printed in milliseconds, so 0.0167 shows as 16.70.
            // Linux reports ru_maxrss in kilobytes, hence the division by 1024.
            std::printf(
                "bench: %lld frames at %.0fx%.0f: median %.2f ms, 95th percentile %.2f ms; "
                "%zu triangles in the last frame; first frame after %.0f ms; peak memory %ld MB\n",
                static_cast<long long>(times.count()), static_cast<double>(fb.x),
                static_cast<double>(fb.y), times.median() * 1e3, times.percentile(95.0) * 1e3,
                triangles, firstFrameMs, usage.ru_maxrss / 1024);
            std::printf(
                "bench: split (median, 95th percentile): simulation %.2f/%.2f ms, draw submission "
                "%.2f/%.2f ms, swap %.2f/%.2f ms\n",
                simulation.median() * 1e3, simulation.percentile(95.0) * 1e3,
                submission.median() * 1e3, submission.percentile(95.0) * 1e3, swap.median() * 1e3,
                swap.percentile(95.0) * 1e3);
            // The level drawn is whatever the store held (the first run's pick, or the player's):
            // a figure means nothing without it.
            static constexpr const char* kLevels[] = {"?", "low", "medium", "high"};
            // Used as an index into the four names. A value outside 0 to 3 falls back to entry 0,
            // "?", and a negative one does too, as the cast makes it huge.
            const auto level = static_cast<std::size_t>(renderer.quality());
            std::printf(
                "bench: quality %s; last frame: %zu draw calls, %zu renderables drawn, %zu outside "
                "the view\n",
                kLevels[level < 4 ? level : 0], lastStats.drawCalls, lastStats.instances,
                lastStats.culled);
        }
        // Only a non-zero result replaces code, so a failed screenshot's 1 survives a finish that
        // returns 0.
        if (const int finished = session.finish(engine, ran)) code = finished;
        glfwSetWindowUserPointer(window, nullptr);  // the input module goes with the engine
    }  // the renderer's GL objects go before the context
    // The window goes first and GLFW after it. The user pointer is null by now, so a callback
    // fired from here on finds no state and does nothing.
    glfwDestroyWindow(window);
    glfwTerminate();
    std::cout.flush();
    return code;
}

}  // namespace tb::app

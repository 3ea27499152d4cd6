#include "WebFrontEnd.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "FrontEndStep.h"
#include "GamepadPad.h"
#include "KeyboardPad.h"
#include "OnScreenControls.h"
#include "RunSession.h"
#include "WebTouchIds.h"
#include "audio/OpenAlAudio.h"
#include "content/TurnPhoneCard.h"
#include "content/WrestlerLooks.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/LeftAndroidController.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/AppFocus.h"
#include "platform/services/Links.h"
#include "platform/services/Reachability.h"
#include "platform/store/Preferences.h"
#include "render/Gl.h"
#include "render/QualityPick.h"
#include "render/Renderer.h"
#include "state/PrefKeys.h"

// ---- the page's side (web/page.js defines tbPage) --------------------------------------------

// clang-format off
EM_JS(int, tb_page_in_browser, (), { return typeof window !== 'undefined' && typeof document !== 'undefined'; });
EM_JS(void, tb_page_fail, (const char* why), { tbPage.fail(UTF8ToString(why)); });
EM_JS(void, tb_page_started, (), { tbPage.started(); });
EM_JS(void, tb_page_sync_store, (), { tbPage.syncStore(); });
EM_JS(int, tb_page_open_link, (const char* url), { return tbPage.openLink(UTF8ToString(url)) ? 1 : 0; });
EM_JS(int, tb_page_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(double, tb_page_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// Insets in CSS pixels, left, right, top, bottom, from the page's probe of env(safe-area-inset-*).
EM_JS(void, tb_page_safe_area, (float* out), {
    const s = tbPage.safeArea();
    HEAPF32[(out >> 2) + 0] = s.left; HEAPF32[(out >> 2) + 1] = s.right;
    HEAPF32[(out >> 2) + 2] = s.top;  HEAPF32[(out >> 2) + 3] = s.bottom;
});
// clang-format on

namespace tb::app {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontPath = "/font/DejaVuSans.ttf";  // packed by scripts/web.sh
constexpr const char* kDataDir = "/data";                  // IndexedDB, mounted by the page
// A framebuffer beyond this many pixels costs the rasterizer more than the sharpness is worth:
// a 19.5:9 phone at 3 device pixels per CSS pixel (2532x1170) still fits.
constexpr double kMaxFramebufferPx = 2560.0 * 1440.0;
constexpr int kFrameTimesKept = 240;

struct WebApp {
    RunOptions opts;
    Engine engine;
    std::unique_ptr<RunSession> session;
    std::unique_ptr<FrontEndStep> step;
    render::Renderer renderer{render::ShaderTarget::WebGl2};
    render::QualityPick quality;
    WebTouchIds fingers;
    ControlsLookup controls;
    KeyboardPad keys;
    GamepadPad gamepad;
    Vec2 fb{1.0f, 1.0f};
    float ratio = 1.0f;  // framebuffer pixels per CSS pixel
    double lastMs = 0.0;
    bool hidden = false;
    bool started = false;
    int playerHits = 0;
    // The game's own share of recent frames: the simulation of one engine frame, and the draw
    // calls of one picture (the GPU's work is not in it).
    std::vector<double> simMs, drawMs;
    double drawSec = 0.0;  // this step's draw submission, inside its last engine frame

    explicit WebApp(const RunOptions& o) : opts(o), session(std::make_unique<RunSession>(opts)) {}
};

WebApp* g_app = nullptr;  // the page's exported calls reach the game through this

Key keyFor(const char* code) {
    const std::string c = code;
    if (c.size() == 4 && c.compare(0, 3, "Key") == 0 && c[3] >= 'A' && c[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (c[3] - 'A'));
    static const std::pair<const char*, Key> named[] = {
        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right}, {"Space", Key::Space},    {"Enter", Key::Enter},
        {"Escape", Key::Escape},    {"Tab", Key::Tab},        {"ShiftLeft", Key::LeftShift}};
    for (const auto& [name, key] : named)
        if (c == name) return key;
    return Key::None;
}

// CSS pixels from the canvas's top-left to framebuffer pixels from its bottom-left.
Vec2 toGamePixels(const WebApp& a, long x, long y) {
    return Vec2(static_cast<float>(x) * a.ratio, a.fb.y - static_cast<float>(y) * a.ratio);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebApp& a = *static_cast<WebApp*>(user);
    Input& in = a.engine.module<Input>();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 at = toGamePixels(a, t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            in.touchBegan(a.fingers.begin(t.identifier), at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            if (const auto id = a.fingers.find(t.identifier)) in.touchMoved(*id, at);
        } else if (const auto id = a.fingers.end(t.identifier)) {
            if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                in.touchEnded(*id, at);
            else
                in.touchCancelled(*id, at);
        }
    }
    return EM_TRUE;  // no page scroll, zoom or emulated mouse events on top
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebApp& a = *static_cast<WebApp*>(user);
    Input& in = a.engine.module<Input>();
    const Vec2 at = toGamePixels(a, e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        in.setMousePosition(at);
    } else if (e->button < Input::kMouseButtons) {
        in.setMouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
    }
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    WebApp& a = *static_cast<WebApp*>(user);
    const Key k = keyFor(e->code);
    if (k == Key::None) return EM_FALSE;  // the browser's own shortcuts keep working
    if (!e->repeat) a.engine.module<Input>().setKey(k, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

// The canvas's backing store follows its CSS size, sharpened by the device's pixel ratio as
// far as the rasterizer keeps up; the input module learns the size, the safe area and the dp.
void fitCanvas(WebApp& a) {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    cssW = std::max(cssW, 1.0);
    cssH = std::max(cssH, 1.0);
    double ratio = std::max(tb_page_pixel_ratio(), 0.5);
    if (cssW * cssH * ratio * ratio > kMaxFramebufferPx)
        ratio = std::sqrt(kMaxFramebufferPx / (cssW * cssH));
    const int w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
    const int h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
    if (w != static_cast<int>(a.fb.x) || h != static_cast<int>(a.fb.y))
        emscripten_set_canvas_element_size(kCanvas, w, h);
    a.fb = Vec2(static_cast<float>(w), static_cast<float>(h));
    a.ratio = static_cast<float>(ratio);
    Input& in = a.engine.module<Input>();
    in.setScreenSize(a.fb);
    // A dp is a CSS pixel: the browser has already scaled it to the phone's density.
    in.setPixelsPerDp(a.ratio);
    float css[4] = {0, 0, 0, 0};
    tb_page_safe_area(css);
    in.setSafeArea(
        ScreenInsets{css[0] * a.ratio, css[1] * a.ratio, css[2] * a.ratio, css[3] * a.ratio});
}

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void keep(std::vector<double>& recent, double ms) {
    if (static_cast<int>(recent.size()) >= kFrameTimesKept) recent.erase(recent.begin());
    recent.push_back(ms);
}

// The first connected pad the browser's Gamepad API knows, in the pad's own layout; at rest
// and disconnected when there is none.
PadState readBrowserGamepad() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return PadState{};
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g{};
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected)
            continue;
        constexpr int kMax = 64;
        float axes[kMax] = {};
        bool pressed[kMax] = {};
        const int axisCount = std::clamp(g.numAxes, 0, kMax);
        const int buttonCount = std::clamp(g.numButtons, 0, kMax);
        for (int k = 0; k < axisCount; ++k) axes[k] = static_cast<float>(g.axis[k]);
        for (int k = 0; k < buttonCount; ++k) pressed[k] = g.digitalButton[k] != 0;
        return fromStandardGamepad(axes, axisCount, pressed, buttonCount);
    }
    return PadState{};
}

void draw(WebApp& a) {
    Scene* scene = a.engine.scene();
    if (!scene) return;
    if (Camera* cam = Camera::main(*scene); cam && a.fb.y > 0) cam->aspect = a.fb.x / a.fb.y;
    const auto start = std::chrono::steady_clock::now();
    a.renderer.draw(*scene, a.fb);
    a.drawSec += msSince(start) / 1000.0;
}

// A page cannot exit: quitting goes back to where the game starts.
void restartOnQuit(WebApp& a) {
    if (!a.engine.quitRequested()) return;
    a.engine.clearQuitRequest();
    a.engine.loadScene(startScene(a.opts));
}

void frame(void* user) {
    WebApp& a = *static_cast<WebApp*>(user);
    const double now = emscripten_get_now();
    const double realSec = (now - a.lastMs) / 1000.0;
    a.lastMs = now;
    if (a.hidden) return;  // nothing goes on without the player
    fitCanvas(a);
    a.drawSec = 0.0;
    const auto start = std::chrono::steady_clock::now();
    const int ran = a.step->advance(realSec);
    if (ran > 0) {
        const double drawMs = a.drawSec * 1000.0;
        keep(a.simMs, std::max(msSince(start) - drawMs, 0.0) / ran);
        keep(a.drawMs, drawMs);
        a.quality.follow(a.engine.module<Preferences>(), state::kQuality.name, a.renderer, realSec);
    }
    restartOnQuit(a);
    if (ran > 0 && !a.started) {
        a.started = true;
        tb_page_started();
        // Sound after the first picture: making the clips' samples takes a while, and what
        // already plays starts again on the new backend.
        installOpenAlAudio(a.engine);
    }
    if (a.session->done(a.engine)) {
        emscripten_cancel_main_loop();
        a.session->finish(a.engine, a.step->framesRun());
        tb_page_fail("content");
    }
}

std::string controlsJson(WebApp& a) {
    Scene* scene = a.engine.scene();
    if (!scene) return "{}";
    const OnScreenControls c = a.controls.current(*scene);
    nlohmann::json j = nlohmann::json::object();
    auto put = [&](const char* name, Entity* w) {
        const Vec2 px = OnScreenControls::centerOf(w, a.fb);
        if (w && px.x >= 0.0f) j[name] = {px.x / a.ratio, (a.fb.y - px.y) / a.ratio};
    };
    put("joystick", c.joystick);
    put("punch", c.punch);
    put("kick", c.kick);
    put("pause", c.pause);
    if (c.joystick) j["reach"] = c.stickReachPx(a.fb) / a.ratio;
    return j.dump();
}

}  // namespace

bool inBrowser() {
    return tb_page_in_browser() != 0;
}

int runWeb(const RunOptions& given) {
    RunOptions opts = given;
    if (!opts.dataDir) opts.dataDir = std::filesystem::path(kDataDir);
    auto* app = new WebApp(opts);  // lives as long as the page
    WebApp& a = *app;

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0) {
        logError("no WebGL2 context on this page");
        tb_page_fail("webgl");
        return 1;
    }
    emscripten_webgl_make_context_current(gl);

    // Before the session opens the store: its first save must reach IndexedDB too.
    a.engine.module<Preferences>().setOnSaved([] { tb_page_sync_store(); });
    if (const int code = a.session->setUp(a.engine)) {
        tb_page_fail("content");
        return code;
    }
    if (!a.renderer.init(kFontPath)) {
        tb_page_fail("renderer");
        return 1;
    }
    a.engine.module<Links>().setLauncher([](const std::vector<std::string>& argv) {
        return tb_page_open_link(argv.back().c_str()) != 0;
    });
    a.engine.module<Reachability>().setProbe([] { return tb_page_online() != 0; });
    a.engine.events().setSink([&a](const std::string& line) {
        if (line.find("\"strike_landed\"") == std::string::npos) return;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value("attacker", std::string()) == "Player")
            ++a.playerHits;
    });

    FrontEndStep::Hooks hooks;
    hooks.beforeFrame = [&a](Engine& e) {
        if (a.opts.autoplay) return;
        a.keys.beforeFrame(e);
        a.gamepad.beforeFrame(e, readBrowserGamepad());
    };
    hooks.draw = [&a](Engine&) { draw(a); };
    a.step = std::make_unique<FrontEndStep>(a.engine, *a.session, hooks);

    emscripten_set_touchstart_callback(kCanvas, app, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, app, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, app, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, app, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, app, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, app, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, app, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, app, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, app, EM_TRUE, onKey);

    g_app = app;
    fitCanvas(a);
    a.lastMs = emscripten_get_now();
    emscripten_set_main_loop_arg(frame, app, 0, EM_FALSE);
    return 0;
}

}  // namespace tb::app

// ---- calls the page makes ------------------------------------------------------------------

extern "C" {

// The page is hidden or lost focus (1), or is back (0). Hiding runs one frame at once, with no
// time passing, so the game opens its pause panel before the browser stops the frames.
EMSCRIPTEN_KEEPALIVE void tb_set_hidden(int hidden) {
    using tb::app::g_app;
    if (!g_app) return;
    tb::app::WebApp& a = *g_app;
    const bool h = hidden != 0;
    if (h == a.hidden) return;
    a.engine.module<tb::AppFocus>().setHidden(h);
    if (h) {
        // Outside the step, so no game time passes; drawn, so the page's last picture (the one
        // a phone's app switcher shows) has the pause panel up.
        a.engine.runFrame(0.0f);
        tb::app::draw(a);
        tb::app::restartOnQuit(a);
        a.hidden = true;
    } else {
        a.hidden = false;
        a.lastMs = emscripten_get_now();  // the hidden time is not game time
    }
}

// The phone's back gesture or button.
EMSCRIPTEN_KEEPALIVE void tb_back() {
    if (tb::app::g_app) tb::app::g_app->engine.module<tb::Input>().pressBack();
}

// A read-only look at the running game for the page's tests: "frames", "paused", "scene",
// "turn-card", "player-pos", "stick", "fighter-colours", "hits", "frame-ms", "controls", "pref:KEY".
EMSCRIPTEN_KEEPALIVE const char* tb_query(const char* what) {
    static std::string out;
    using tb::app::g_app;
    out.clear();
    if (!g_app) return out.c_str();
    tb::app::WebApp& a = *g_app;
    const std::string q = what ? what : "";
    if (q == "frames") {
        out = std::to_string(a.step->framesRun());
    } else if (q == "paused") {
        out = a.engine.timeScale() == 0.0f ? "1" : "0";
    } else if (q == "scene") {
        out = a.engine.scene() ? a.engine.scene()->name() : "";
    } else if (q == "turn-card") {
        const auto* card =
            a.engine.scene() ? a.engine.scene()->findComponent<tb::content::TurnPhoneCard>() : nullptr;
        out = card && card->showing() ? "1" : "0";
    } else if (q == "player-pos") {
        tb::LevelManager* lm = tb::LevelManager::level_Manager.get();
        if (tb::Entity* me = lm ? lm->playerBody() : nullptr) {
            const tb::Vec3 p = me->transform().position();
            out = std::to_string(p.x) + " " + std::to_string(p.z);
        }
    } else if (q == "stick") {
        if (tb::LeftAndroidController* c = tb::LeftAndroidController::LeftController.get())
            out = std::to_string(glm::length(c->FinalDirection));
    } else if (q == "fighter-colours") {
        // Each side's signature colour, 0-255: what a picture test looks for on screen.
        const tb::Preferences& p = a.engine.module<tb::Preferences>();
        const std::string enemy = tb::state::get(p, tb::state::kEnemy1);
        const int enemyIndex = enemy.size() > 1 ? std::atoi(enemy.c_str() + 1) - 1 : 0;
        for (const int index : {tb::state::get(p, tb::state::kPlayerID), enemyIndex}) {
            const tb::Vec4 c = tb::content::signatureColour(tb::content::wrestlerLook(index));
            char buf[48];
            std::snprintf(buf, sizeof buf, "%s%d %d %d", out.empty() ? "" : ";",
                          static_cast<int>(c.x * 255.0f), static_cast<int>(c.y * 255.0f),
                          static_cast<int>(c.z * 255.0f));
            out += buf;
        }
    } else if (q == "hits") {
        out = std::to_string(a.playerHits);
    } else if (q == "frame-ms") {
        // Medians of the simulation per engine frame and of the draw submission per picture, the
        // last picture's draw calls, then the two means: a page that is not cross-origin
        // isolated reads its clock to a tenth of a millisecond, and the mean of many frames sees
        // finer than any one of them.
        tb::app::FrameTimes sim, drawn;
        double simSum = 0.0, drawSum = 0.0;
        for (double ms : a.simMs) sim.add(ms / 1000.0), simSum += ms;
        for (double ms : a.drawMs) drawn.add(ms / 1000.0), drawSum += ms;
        const auto mean = [](double sum, std::size_t n) {
            return n ? sum / static_cast<double>(n) : 0.0;
        };
        char buf[128];
        std::snprintf(buf, sizeof buf, "%.3f %.3f %zu %.3f %.3f", sim.median() * 1e3,
                      drawn.median() * 1e3, a.renderer.stats().drawCalls,
                      mean(simSum, a.simMs.size()), mean(drawSum, a.drawMs.size()));
        out = buf;
    } else if (q == "controls") {
        out = tb::app::controlsJson(a);
    } else if (q.rfind("pref:", 0) == 0) {
        const std::string key = q.substr(5);
        const tb::Preferences& p = a.engine.module<tb::Preferences>();
        const std::string s = p.GetString(key);
        out = s.empty() ? std::to_string(p.GetInt(key)) : s;
    }
    return out.c_str();
}

}  // extern "C"

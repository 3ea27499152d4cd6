#include "HeadlessRunner.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "AutoPlayer.h"
#include "content/FightAssets.h"
#include "content/FightScene.h"
#include "content/GameScenes.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDir.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb::app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Digits with an optional leading minus: what --pref stores as an int.
bool looksWhole(const std::string& text) {
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Window sides the desktop can open and the renderer can fill.
constexpr int kMinWindowSidePx = 64;
constexpr int kMaxWindowSidePx = 16384;

// "WxH" with both sides in range.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int pw = 0, ph = 0;
    if (!parseNumber(text.substr(0, x), pw) || !parseNumber(text.substr(x + 1), ph)) return false;
    const auto ok = [](int side) { return side >= kMinWindowSidePx && side <= kMaxWindowSidePx; };
    if (!ok(pw) || !ok(ph)) return false;
    w = pw;
    h = ph;
    return true;
}

}  // namespace

std::string startScene(const RunOptions& opts) {
    // Until the menus exist the game opens on the fight; the demo stays a --scene away.
    return opts.scene.empty() ? std::string(content::kFightSceneName) : opts.scene;
}

std::string usageText() {
    return "usage: turnbuckle [options]\n"
           "  --headless          run without window or sound, at a fixed 1/60 s frame time\n"
           "  --scene NAME        start in the named scene (default: the fight)\n"
           "  --frames N          run N frames, then exit (default 600)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR      keep the preference store and analytics in DIR\n"
           "  --events            print one JSON line per scene load, analytics event,\n"
           "                      preference write and game event on stdout\n"
           "  --autoplay          play the player's side through the on-screen controls\n"
           "  --until panel       end the run when the win or fail panel is up (autoplay);\n"
           "                      exit 1, saying where the run stood, if none came up\n"
           "  --pref KEY=VALUE    preset a stored preference before the run (a whole number\n"
           "                      is stored as an int and must fit one, anything else as a\n"
           "                      string); repeatable\n"
           "  --screenshot FILE   save the last frame of a window run as a PNG (use with\n"
           "                      --frames; not with --headless)\n"
           "  --window WxH        the window's size in pixels, each side 64 to 16384 (default\n"
           "                      1280x720); a headless run lays out its controls on it too\n"
           "  --bench             print the window run's frame time, median and 95th percentile,\n"
           "                      and its split: simulation, draw submission, swap (not with\n"
           "                      --headless)\n"
           "  --help              show this text\n";
}

bool parseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--events") {
            out.events = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--until") {
            if (!value(v)) return false;
            if (v != "panel") {
                error = "--until knows only 'panel', not '" + v + "'";
                return false;
            }
            out.untilPanel = true;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
            out.scene = v;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more, not '" + v + "'";
                return false;
            }
            out.framesGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseNumber(v, out.seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            out.dataDir = std::filesystem::path(v);
        } else if (arg == "--window") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels, each side " +
                        std::to_string(kMinWindowSidePx) + " to " +
                        std::to_string(kMaxWindowSidePx) + ", not '" + v + "'";
                return false;
            }
        } else if (arg == "--bench") {
            out.bench = true;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = std::filesystem::path(v);
        } else if (arg == "--pref") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--pref needs KEY=VALUE, not '" + v + "'";
                return false;
            }
            std::string text = v.substr(eq + 1);
            // A whole number is stored as an int; one the int cannot hold must not slip into
            // the store as a string that every reader of the key then takes for 0.
            int number = 0;
            if (looksWhole(text) && !parseNumber(text, number)) {
                error = "--pref " + v + ": " + text + " is outside the int range (" +
                        std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")";
                return false;
            }
            out.prefs.emplace_back(v.substr(0, eq), std::move(text));
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    // Both draw into the window: a headless run would drop them without a word.
    for (const auto& [given, what] :
         {std::pair{out.screenshot.has_value(), "--screenshot"}, std::pair{out.bench, "--bench"}})
        if (out.headless && given) {
            error = std::string(what) + " needs a window and cannot be used with --headless";
            return false;
        }
    return true;
}

namespace {

// What a run saw, counted from the event stream.
struct MatchStats {
    std::string winner;
    double panelAt = -1.0;
    double sceneStart = 0.0;
    int landed[2] = {0, 0};  // by the player, by the opponent
    int blocked[2] = {0, 0};
    int combos[2] = {0, 0};
    int analytics = 0;
    bool panel = false;
    bool knockOut = false;
    bool pinCount = false;

    void observe(const std::string& line) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return;
        const std::string ev = j.value("event", "");
        auto side = [&](const char* key) {
            return j.value(key, std::string()) == "Player" ? 0 : 1;
        };
        if (ev == "strike_landed") ++landed[side("attacker")];
        if (ev == "strike_blocked") ++blocked[side("attacker")];
        if (ev == "combo_start") ++combos[side("side")];
        if (ev == "analytics") ++analytics;
        if (ev == "round_end") winner = j.value("winner", std::string());
        if (ev == "knock_out") knockOut = true;
        if (ev == "pin_count") pinCount = true;
        if (ev == "scene_load") sceneStart = j.value("t", 0.0);
        if (ev == "panel_shown" && !panel) {
            panel = true;
            panelAt = j.value("t", 0.0);
        }
    }
};

// Without a match choice in the store, pick as a player on a fresh install would: Easy,
// level 1, one-on-one, against one of the opponents.
void presetFirstMatch(Preferences& prefs, Random& rng) {
    using namespace state;
    if (get(prefs, kMode) != 0) return;
    set(prefs, kMode, kModeEasy);
    set(prefs, kE_LevelNumber, 0);
    if (get(prefs, kE_UnlockLevel) == 0) set(prefs, kE_UnlockLevel, 1);
    set(prefs, kPlayers, 1);
    set(prefs, kEnemy1, "E" + std::to_string(rng.rangeInclusive(1, kWrestlerCount)));
    set(prefs, kEnemy2, std::string(kNoEnemy));
    if (get(prefs, kMusic).empty()) set(prefs, kMusic, std::string(kOn));
    if (get(prefs, kSound).empty()) set(prefs, kSound, std::string(kOn));
    if (get(prefs, kCoin) == 0) set(prefs, kCoin, kFreshInstallCoins);
}

// The fight's animation content that failed to load, or nothing while no fight is up or
// everything loaded. A fight without it has no strikes and would run to the frame cap.
const std::vector<std::string>* fightContentFaults(const Engine& engine) {
    if (!engine.scene() || engine.scene()->name() != state::kGamePlayScene) return nullptr;
    const content::FightAssets* assets = engine.findModule<content::FightAssets>();
    return assets && !assets->faults().empty() ? &assets->faults() : nullptr;
}

// Where a match stood, from the events it sent, for a run that ended without its panel.
std::string roundText(const MatchStats& st) {
    if (!st.winner.empty())
        return "round over, won by " + st.winner + (st.pinCount ? ", pin count started" : "");
    if (st.knockOut) return "knock-out, round not yet over";
    return "no knock-out yet";
}

std::string unlockText(const Preferences& p) {
    using namespace state;
    return std::to_string(get(p, kE_UnlockLevel)) + "/" + std::to_string(get(p, kM_UnlockLevel)) +
           "/" + std::to_string(get(p, kH_UnlockLevel));
}

}  // namespace

struct RunSession::Watch {
    MatchStats stats;
    AutoPlayer player;
    int coinsBefore = 0;
    std::string unlocksBefore;
    explicit Watch(std::uint64_t seed) : player(seed) {}
};

RunSession::RunSession(const RunOptions& opts)
    : opts_(opts), watch_(std::make_unique<Watch>(opts.seed)) {}
RunSession::~RunSession() {
    if (listened_) listened_->events().setSink(nullptr);
}

bool RunSession::watching() const {
    return opts_.autoplay || opts_.untilPanel;
}

int RunSession::setUp(Engine& engine) {
    engine.random().reseed(opts_.seed);
    if (opts_.events || watching()) {
        listened_ = &engine;
        engine.events().setSink([this](const std::string& line) {
            if (watching()) watch_->stats.observe(line);
            if (opts_.events) std::cout << line << '\n';
        });
    }
    // What the player would hear, as "sound" lines among the events.
    engine.module<AudioOut>().setReportEvents(opts_.events);
    content::registerGameScenes(engine);
    // The window's size, so a headless run and a windowed run of one seed play the same
    // match (the on-screen controls measure in pixels); a window replaces it every frame.
    engine.module<Input>().setScreenSize(
        Vec2(static_cast<float>(opts_.windowWidth), static_cast<float>(opts_.windowHeight)));

    const std::string start = startScene(opts_);
    if (!engine.hasScene(start)) {
        std::string known;
        for (const std::string& n : engine.sceneNames()) known += (known.empty() ? "" : ", ") + n;
        std::cerr << "turnbuckle: no scene named '" << start << "' (scenes: " << known << ")\n";
        return 2;
    }

    const std::filesystem::path dir = opts_.dataDir ? *opts_.dataDir : defaultDataDir();
    Preferences& prefs = engine.module<Preferences>();
    if (!prefs.open(dir))
        logWarning("preferences could not be opened in " + dir.string() + "; playing on in memory");
    engine.module<Analytics>().open(dir);
    for (const auto& [key, text] : opts_.prefs) {
        int number = 0;
        if (parseNumber(text, number))
            prefs.SetInt(key, number);
        else
            prefs.SetString(key, text);
    }
    Random pickRng(opts_.seed);
    // The fight opened directly (until the menus exist) starts where a new player would.
    if (opts_.autoplay || start == content::kFightSceneName) presetFirstMatch(prefs, pickRng);
    prefs.Save();
    watch_->coinsBefore = state::get(prefs, state::kCoin);
    watch_->unlocksBefore = unlockText(prefs);

    engine.loadScene(start);
    return 0;
}

void RunSession::beforeFrame(Engine& engine) {
    if (opts_.autoplay) watch_->player.beforeFrame(engine);
}

long long RunSession::frameLimit() const {
    // An autoplayed match needs minutes, not the default ten seconds.
    if (opts_.autoplay && !opts_.framesGiven) return 60LL * 60 * 8;
    return opts_.frames;
}

bool RunSession::done(const Engine& engine) const {
    if (fightContentFaults(engine)) return true;
    // The panel is up; the unlock and the report follow just before the scene freezes.
    return opts_.untilPanel && watch_->stats.panel && engine.timeScale() == 0.0f;
}

int RunSession::finish(Engine& engine, long long ran) {
    int code = 0;
    if (const auto* faults = fightContentFaults(engine)) {
        std::cerr << "turnbuckle: the fight cannot start: its animation content did not load:\n";
        for (const std::string& f : *faults) std::cerr << "  " << f << '\n';
        code = 1;
    } else if (opts_.untilPanel && !watch_->stats.panel) {
        const std::string scene = engine.scene() ? engine.scene()->name() : "none";
        char when[64];
        std::snprintf(when, sizeof when, "%.1f", engine.time().time);
        std::cerr << "turnbuckle: --until panel: no win or fail panel came up; the run "
                  << (ran >= frameLimit()      ? "reached its frame limit"
                      : engine.quitRequested() ? "was quit by the game"
                                               : "was stopped")
                  << " after " << ran << " frames, in scene '" << scene << "' at game time " << when
                  << " s"
                  << (scene == state::kGamePlayScene ? " (" + roundText(watch_->stats) + ")" : "")
                  << '\n';
        code = 1;
    }
    if (watching()) {
        const MatchStats& st = watch_->stats;
        const Preferences& prefs = engine.module<Preferences>();
        std::printf(
            "autoplay: winner=%s match_time=%.1fs hits=%d/%d blocked=%d/%d combos=%d/%d "
            "coins=%d->%d "
            "unlocks=%s->%s analytics=%d panel=%s frames=%lld\n",
            st.winner.empty() ? "none" : st.winner.c_str(),
            st.panel ? st.panelAt - st.sceneStart : engine.time().time - st.sceneStart,
            st.landed[0], st.landed[1], st.blocked[0], st.blocked[1], st.combos[0], st.combos[1],
            watch_->coinsBefore, state::get(prefs, state::kCoin), watch_->unlocksBefore.c_str(),
            unlockText(prefs).c_str(), st.analytics, st.panel ? "yes" : "no", ran);
    }
    engine.emit("run_end",
                {{"frames", ran}, {"scene", engine.scene() ? engine.scene()->name() : ""}});
    engine.shutdown();
    std::cout.flush();
    return code;
}

int runHeadless(const RunOptions& opts) {
    Engine engine;
    return runHeadless(opts, engine);
}

int runHeadless(const RunOptions& opts, Engine& engine) {
    RunSession session(opts);
    if (const int code = session.setUp(engine)) return code;
    long long ran = 0;
    while (ran < session.frameLimit() && !engine.quitRequested() && !session.done(engine)) {
        session.beforeFrame(engine);
        engine.runFrame(kHeadlessFrameSec);
        ++ran;
    }
    return session.finish(engine, ran);
}

}  // namespace tb::app

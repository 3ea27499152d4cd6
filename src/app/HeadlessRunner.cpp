#include "HeadlessRunner.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "AutoPlayer.h"
#include "content/GameScenes.h"
#include "platform/Analytics.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace tb::app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string usageText() {
    return "usage: turnbuckle [options]\n"
           "  --headless          run without window or sound, at a fixed 1/60 s frame time\n"
           "  --scene NAME        start in the named scene (default: build index 0)\n"
           "  --frames N          run N frames, then exit (default 600)\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR      keep the preference store and analytics in DIR\n"
           "  --events            print one JSON line per scene load, analytics event,\n"
           "                      preference write and game event on stdout\n"
           "  --autoplay          play the player's side through the on-screen controls\n"
           "  --until panel       end the run when the win or fail panel is up (autoplay)\n"
           "  --pref KEY=VALUE    preset a stored preference before the run (a whole number\n"
           "                      is stored as an int, anything else as a string); repeatable\n"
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
        } else if (arg == "--pref") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--pref needs KEY=VALUE, not '" + v + "'";
                return false;
            }
            out.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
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

    void observe(const std::string& line) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return;
        const std::string ev = j.value("event", "");
        auto side = [&](const char* key) { return j.value(key, std::string()) == "Player" ? 0 : 1; };
        if (ev == "strike_landed") ++landed[side("attacker")];
        if (ev == "strike_blocked") ++blocked[side("attacker")];
        if (ev == "combo_start") ++combos[side("side")];
        if (ev == "analytics") ++analytics;
        if (ev == "round_end") winner = j.value("winner", std::string());
        if (ev == "scene_load") sceneStart = j.value("t", 0.0);
        if (ev == "panel_shown" && !panel) {
            panel = true;
            panelAt = j.value("t", 0.0);
        }
    }
};

// Without a match choice in the store the autoplay picks as a player on a fresh install
// would: Easy, level 1, one-on-one, against the first opponent.
void presetFirstMatch(Preferences& prefs, Random& rng) {
    if (prefs.GetInt("Mode") != 0) return;
    prefs.SetInt("Mode", 1);
    prefs.SetInt("E_LevelNumber", 0);
    if (prefs.GetInt("E_UnlockLevel") == 0) prefs.SetInt("E_UnlockLevel", 1);
    prefs.SetInt("Players", 1);
    prefs.SetString("Enemy1", "E" + std::to_string(rng.rangeInclusive(1, 11)));
    prefs.SetString("Enemy2", "No_Enemy");
    if (prefs.GetString("Music").empty()) prefs.SetString("Music", "On");
    if (prefs.GetString("Sound").empty()) prefs.SetString("Sound", "On");
    if (prefs.GetInt("Coin") == 0) prefs.SetInt("Coin", 500);
}

std::string unlockText(const Preferences& p) {
    return std::to_string(p.GetInt("E_UnlockLevel")) + "/" + std::to_string(p.GetInt("M_UnlockLevel")) + "/" +
           std::to_string(p.GetInt("H_UnlockLevel"));
}

}  // namespace

int runHeadless(const RunOptions& opts) {
    Engine engine;
    engine.random().reseed(opts.seed);
    MatchStats stats;
    const bool wantStats = opts.autoplay || opts.untilPanel;
    if (opts.events || wantStats)
        engine.events().setSink([&](const std::string& line) {
            if (wantStats) stats.observe(line);
            if (opts.events) std::cout << line << '\n';
        });
    content::registerGameScenes(engine);

    if (!opts.scene.empty() && !engine.hasScene(opts.scene)) {
        std::string known;
        for (const std::string& n : engine.sceneNames()) known += (known.empty() ? "" : ", ") + n;
        std::cerr << "turnbuckle: no scene named '" << opts.scene << "' (scenes: " << known << ")\n";
        return 2;
    }

    const std::filesystem::path dir = opts.dataDir ? *opts.dataDir : defaultDataDir();
    Preferences& prefs = engine.module<Preferences>();
    if (!prefs.open(dir)) logWarning("preferences could not be opened in " + dir.string() + "; playing on in memory");
    engine.module<Analytics>().open(dir);
    for (const auto& [key, text] : opts.prefs) {
        int number = 0;
        if (parseNumber(text, number))
            prefs.SetInt(key, number);
        else
            prefs.SetString(key, text);
    }
    Random pickRng(opts.seed);
    if (opts.autoplay) presetFirstMatch(prefs, pickRng);
    prefs.Save();
    const int coinsBefore = prefs.GetInt("Coin");
    const std::string unlocksBefore = unlockText(prefs);

    if (opts.scene.empty())
        engine.loadScene(0);
    else
        engine.loadScene(opts.scene);

    // An autoplayed match needs minutes, not the default ten seconds.
    const long long frameLimit = opts.autoplay && !opts.framesGiven ? 60LL * 60 * 8 : opts.frames;
    AutoPlayer player(opts.seed);
    long long ran = 0;
    while (ran < frameLimit && !engine.quitRequested()) {
        if (opts.autoplay) player.beforeFrame(engine);
        engine.runFrame(kHeadlessFrameSec);
        ++ran;
        // The panel is up; the unlock and the event follow just before the scene freezes.
        if (opts.untilPanel && stats.panel && engine.timeScale() == 0.0f) break;
    }
    if (wantStats) {
        std::cerr.flush();
        std::printf("autoplay: winner=%s match_time=%.1fs hits=%d/%d blocked=%d/%d combos=%d/%d coins=%d->%d "
                    "unlocks=%s->%s analytics=%d panel=%s frames=%lld\n",
                    stats.winner.empty() ? "none" : stats.winner.c_str(),
                    stats.panel ? stats.panelAt - stats.sceneStart : engine.time().time - stats.sceneStart,
                    stats.landed[0], stats.landed[1], stats.blocked[0], stats.blocked[1], stats.combos[0],
                    stats.combos[1], coinsBefore, prefs.GetInt("Coin"), unlocksBefore.c_str(),
                    unlockText(prefs).c_str(), stats.analytics, stats.panel ? "yes" : "no", ran);
    }
    engine.emit("run_end", {{"frames", ran}, {"scene", engine.scene() ? engine.scene()->name() : ""}});
    engine.shutdown();
    std::cout.flush();
    return 0;
}

}  // namespace tb::app

#include "HeadlessRunner.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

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
           "  --pref KEY=VALUE    preset a stored preference before the run (a whole number\n"
           "                      is stored as an int, anything else as a string); repeatable\n"
           "  --screenshot FILE   save the last frame of a window run as a PNG (use with --frames)\n"
           "  --bench             print the window run's frame time, median and 95th percentile\n"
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
            out.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}

int setUpEngine(Engine& engine, const RunOptions& opts) {
    engine.random().reseed(opts.seed);
    if (opts.events) engine.events().setSink([](const std::string& line) { std::cout << line << '\n'; });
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
    prefs.Save();

    if (opts.scene.empty())
        engine.loadScene(0);
    else
        engine.loadScene(opts.scene);
    return 0;
}

int runHeadless(const RunOptions& opts) {
    Engine engine;
    if (const int code = setUpEngine(engine, opts)) return code;

    long long ran = 0;
    while (ran < opts.frames && !engine.quitRequested()) {
        engine.runFrame(kHeadlessFrameSec);
        ++ran;
    }
    engine.emit("run_end", {{"frames", ran}, {"scene", engine.scene() ? engine.scene()->name() : ""}});
    engine.shutdown();
    std::cout.flush();
    return 0;
}

}  // namespace tb::app

#pragma once
// The command line of the `turnbuckle` executable and the headless run it drives.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tb {
class Engine;
}

namespace tb::app {

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string scene;  // empty: build index 0
    long long frames = 600;
    bool framesGiven = false;  // a window runs until closed unless --frames says otherwise
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    bool events = false;
    std::vector<std::pair<std::string, std::string>> prefs;  // KEY=VALUE presets
    std::optional<std::filesystem::path> screenshot;         // PNG of the last frame (window)
    bool bench = false;                                      // frame-time figures (window)
};

// Parses argv; on a bad flag or value returns false with a message naming it.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);
std::string usageText();

// Seeds the engine, opens the store, applies presets and queues the start scene; shared by
// every front-end. Returns 0, or the exit code for a scene name the game does not know.
int setUpEngine(Engine& engine, const RunOptions& opts);

// Runs the game without window or sound at the fixed frame time; returns the exit code.
int runHeadless(const RunOptions& opts);

}  // namespace tb::app

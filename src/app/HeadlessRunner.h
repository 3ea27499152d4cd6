#pragma once
// The command line of the `turnbuckle` executable and the headless run it drives.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tb::app {

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string scene;  // empty: build index 0
    long long frames = 600;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    bool events = false;
    bool autoplay = false;
    bool untilPanel = false;  // end the run once an end panel is up and the scene froze
    bool framesGiven = false;
    std::vector<std::pair<std::string, std::string>> prefs;  // KEY=VALUE presets
};

// Parses argv; on a bad flag or value returns false with a message naming it.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);
std::string usageText();

// Runs the game without window or sound at the fixed frame time; returns the exit code.
int runHeadless(const RunOptions& opts);

}  // namespace tb::app

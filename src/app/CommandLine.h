#pragma once
// The command line of the `turnbuckle` executable: what a run is asked to do, whatever
// front-end (window, page, headless) plays it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tb::app {

// A level of a mode to play: mode 1 Easy, 2 Medium, 3 Hard; level 1 to 10.
struct LevelChoice {
    int mode = 1;
    int level = 1;
    bool operator==(const LevelChoice&) const = default;
};

struct RunOptions {
    bool headless = false;
    bool help = false;
    std::string scene;  // empty: the start-up scene (the fight with --autoplay)
    long long frames = 600;
    bool framesGiven = false;  // a window runs until closed unless --frames says otherwise
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetDir;  // where the game's data is; found if not given
    std::optional<std::filesystem::path>
        font;  // the text's font; Debian's DejaVu Sans if not given
    bool events = false;
    bool poolEvents = false;  // with --events: a line per change of a fighter's combo pool
    bool autoplay = false;
    bool untilPanel = false;  // end the run once an end panel is up and the scene froze
    std::string untilScene;   // end the run once this scene has loaded and shown; empty: no end
    int route = 0;            // > 0: the autoplay plays this many fights through the menus
    std::vector<std::pair<std::string, std::string>> prefs;  // KEY=VALUE presets
    std::optional<LevelChoice> level;                 // the match set as the level screen sets it
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame (window)
    bool bench = false;                               // frame-time figures (window)
    // The window's size in pixels; a headless run measures its on-screen controls on it too.
    int windowWidth = 1280;
    int windowHeight = 720;
};

// The scene a run opens on.
std::string startScene(const RunOptions& opts);

// Parses argv; on a bad flag or value returns false with a message naming it.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);
std::string usageText();
// "MODE:N": easy, medium or hard (any case) and a level number 1 to 10.
std::optional<LevelChoice> parseLevelChoice(const std::string& text);

}  // namespace tb::app

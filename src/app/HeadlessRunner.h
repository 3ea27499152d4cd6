#pragma once
// The command line of the `turnbuckle` executable and the run it drives, shared by the
// headless runner and the desktop window.
#include <cstdint>
#include <filesystem>
#include <memory>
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
    std::string scene;  // empty: the fight, until the menus exist
    long long frames = 600;
    bool framesGiven = false;  // a window runs until closed unless --frames says otherwise
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    bool events = false;
    bool autoplay = false;
    bool untilPanel = false;  // end the run once an end panel is up and the scene froze
    std::vector<std::pair<std::string, std::string>> prefs;  // KEY=VALUE presets
    std::optional<std::filesystem::path> screenshot;         // PNG of the last frame (window)
    bool bench = false;                                      // frame-time figures (window)
    // The window's size in pixels; a headless run measures its on-screen controls on it too.
    int windowWidth = 1280;
    int windowHeight = 720;
};

// The scene a run opens on.
std::string startScene(const RunOptions& opts);

// Parses argv; on a bad flag or value returns false with a message naming it.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& out, std::string& error);
std::string usageText();

// One run of the game, whatever draws it: seeds the engine, opens the store, applies the
// presets, queues the start scene, plays the autoplay's touches and prints its summary.
class RunSession {
public:
    explicit RunSession(const RunOptions& opts);
    ~RunSession();
    // 0, or the exit code for a scene name the game does not know.
    int setUp(Engine& engine);
    void beforeFrame(Engine& engine);
    long long frameLimit() const;
    // The run is over: its panel came up (--until panel), or a fight opened without the
    // content it needs.
    bool done(const Engine& engine) const;
    // Summary, the run's last event, and the saves that must reach the disk. Returns the exit
    // code: non-zero (with a message) when the fight's content did not load or --until panel
    // never saw its panel.
    int finish(Engine& engine, long long ran);

private:
    struct Watch;
    bool watching() const;
    const RunOptions& opts_;
    std::unique_ptr<Watch> watch_;
    // The engine whose event log calls back into this session; the engine may outlive the
    // session (its scene still sounds as it unloads), so the session takes its sink back.
    Engine* listened_ = nullptr;
};

// Runs the game without window or sound at the fixed frame time; returns the exit code.
int runHeadless(const RunOptions& opts);
// The same on an engine made by the caller (modules installed beforehand, as tests do).
int runHeadless(const RunOptions& opts, Engine& engine);

}  // namespace tb::app

#pragma once
// The analytics service: one JSON line per custom event appended to analytics.jsonl in the
// data directory, and the same event in the engine's event log. Nothing leaves the machine.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/store/FileOps.h"

namespace tb {

inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

class Analytics : public EngineModule {
  public:
    explicit Analytics(std::shared_ptr<FileOps> ops = nullptr);
    ~Analytics() override;

    // Events before open() reach the event log only.
    bool open(const std::filesystem::path& dir);
    void attach(Engine& e) { engine_ = &e; }
    void onInstall(Engine& e) override { engine_ = &e; }

    // `t` is the game time of the engine whose frame is running (or last seen).
    void CustomEvent(std::string name, std::string paramName, int value);

    std::filesystem::path filePath() const { return path_; }
    bool failing() const { return failing_; }

    void beginFrame(Engine& e) override { engine_ = &e; }
    void shutdown(Engine& e) override;

  private:
    void closeFile();
    std::shared_ptr<FileOps> ops_;
    std::filesystem::path path_;
    FileOps::Handle fd_ = -1;
    Engine* engine_ = nullptr;
    bool failing_ = false;
};

}  // namespace tb

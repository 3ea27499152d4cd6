#pragma once
// Opens external links (store pages, privacy page) with the system's opener. Only plain
// http and https URLs pass; the opener gets the URL as one argument, never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"

namespace tb {

class Links : public EngineModule {
  public:
    // Starts argv[0] with the rest as its arguments; true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    Links();
    ~Links() override;
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;
    void setLauncher(Launcher l) { launcher_ = std::move(l); }

    // False (with a log line) for a refused URL or an opener that would not start.
    bool Open(std::string url);

    // Why `url` is refused, or empty when it is acceptable.
    static std::string refusal(std::string_view url);
    static std::vector<std::string> openerArgv(const std::string& url) { return {"xdg-open", url}; }

    void beginFrame(Engine&) override { reapChildren(); }
    void shutdown(Engine&) override { reapChildren(); }

  private:
    bool spawn(const std::vector<std::string>& argv);
    void reapChildren();
    Launcher launcher_;
    std::vector<int> children_;  // pids of openers not yet reaped
};

}  // namespace tb

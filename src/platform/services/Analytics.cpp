/*
 * Sends each custom event to the engine's event log and, once open has set a path, appends it as a
 * line of JSON to a file. The file is opened by the first event that needs it and then kept open;
 * a failed write closes it, so the next event tries again.
 */
#include "platform/services/Analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace tb {

Analytics::Analytics(std::shared_ptr<FileOps> ops)
    : ops_(ops ? std::move(ops) : std::make_shared<PosixFileOps>()) {}

Analytics::~Analytics() {
    closeFile();
}

void Analytics::closeFile() {
    if (fd_ >= 0) ops_->close(fd_);
    fd_ = -1;
}

bool Analytics::open(const std::filesystem::path& dir) {
    closeFile();
    failing_ = false;
    path_ = dir / kAnalyticsFileName;
    if (!ops_->createDirectories(dir)) {
        logError("analytics: cannot create " + dir.string() + ": " + ops_->lastError() +
                 "; events are not written");
        // path_ stays set, so later events still try the file. With failing_ already true they
        // fail without another log line, until a write succeeds and clears it.
        failing_ = true;
        return false;
    }
    return true;
}

void Analytics::CustomEvent(std::string name, std::string paramName, int value) {
    Engine* e = Engine::current() ? Engine::current() : engine_;
    // Rounded to milliseconds: 1.23456 is written as 1.235. Without an engine the time is 0.
    const double t = e ? std::round(e->time().time * 1000.0) / 1000.0 : 0.0;
    nlohmann::json params = {{paramName, value}};
    if (e) e->emit("analytics", {{"name", name}, {"params", params}});
    if (path_.empty()) return;

    nlohmann::json line = {{"event", name}, {"params", params}, {"t", t}};
    const std::string text = jsonText(line) + "\n";
    if (fd_ < 0) fd_ = ops_->openAppend(path_);
    // Appending leaves every earlier line intact whatever happens to this one.
    const bool ok = fd_ >= 0 && ops_->write(fd_, text);
    if (!ok) {
        // Logs the first failure of a run only; a successful write arms it again.
        if (!failing_)
            logError("analytics: cannot write " + path_.string() + ": " + ops_->lastError() +
                     "; events are dropped until it works again");
        failing_ = true;
        closeFile();  // the next event opens afresh
        return;
    }
    failing_ = false;
}

void Analytics::shutdown(Engine&) {
    closeFile();
}

}  // namespace tb

#pragma once
// The engine's stream of notable events (scene loads, analytics, preference writes, and what
// the game adds). The headless runner prints it as JSON lines; tests compare two runs.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tb {

class EventLog {
public:
    using Sink = std::function<void(const std::string& line)>;
    void setSink(Sink s) { sink_ = std::move(s); }
    void setRecording(bool on) { recording_ = on; }
    bool active() const { return sink_ || recording_; }
    // `fields` must be a JSON object; "event", "frame" and "t" are added in front.
    void emit(const std::string& event, const nlohmann::json& fields, long long frame, double t);
    void emit(const std::string& event, long long frame, double t);
    const std::vector<std::string>& recorded() const { return lines_; }
    void clearRecorded() { lines_.clear(); }

private:
    Sink sink_;
    bool recording_ = false;
    std::vector<std::string> lines_;
};

}  // namespace tb

/*
 * Builds one JSON line per event and gives the same text to the recording and the sink, skipping
 * the work when neither is on.
 */
#include "platform/core/EventLog.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace tb {

void EventLog::emit(const std::string& event, const nlohmann::json& fields, long long frame,
                    double t) {
    if (!active()) return;
    // Keeps insertion order, so the first three keys stay in front.
    nlohmann::ordered_json line;
    line["event"] = event;
    line["frame"] = frame;
    // Kept to the millisecond: 1.23456 becomes 1.235.
    line["t"] = std::round(t * 1000.0) / 1000.0;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    const std::string text = jsonText(line);
    if (recording_) lines_.push_back(text);
    if (sink_) sink_(text);
}

void EventLog::emit(const std::string& event, long long frame, double t) {
    emit(event, nlohmann::json::object(), frame, t);
}

}  // namespace tb

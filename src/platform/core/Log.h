#pragma once
// Diagnostics for bad data and refused input: to stderr, or to a sink that tests install.
#include <functional>
#include <string>

namespace tb {

enum class LogLevel : unsigned char { Info, Warning, Error };

void logMessage(LogLevel level, const std::string& text);
inline void logInfo(const std::string& t) { logMessage(LogLevel::Info, t); }
inline void logWarning(const std::string& t) { logMessage(LogLevel::Warning, t); }
inline void logError(const std::string& t) { logMessage(LogLevel::Error, t); }

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Returns the previous sink; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

}  // namespace tb

/*
 * Sends each diagnostic to the installed sink or, while that is empty, to stderr as one tagged
 * line.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace tb {
namespace {
LogSink& sink() {
    // Built on first use, so a static initialiser elsewhere can already log.
    static LogSink s;
    return s;
}
}  // namespace

void logMessage(LogLevel level, const std::string& text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    const char* tag = level == LogLevel::Error     ? "error"
                      : level == LogLevel::Warning ? "warning"
                                                   : "info";
    std::fprintf(stderr, "turnbuckle %s: %s\n", tag, text.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace tb

#pragma once
// The headless front-end: no window, no sound, one fixed frame time per step.
#include "CommandLine.h"

namespace tb {
class Engine;
}

namespace tb::app {

// Runs the game without window or sound at the fixed frame time; returns the exit code.
int runHeadless(const RunOptions& opts);
// The same on an engine made by the caller (modules installed beforehand, as tests do).
int runHeadless(const RunOptions& opts, Engine& engine);

}  // namespace tb::app

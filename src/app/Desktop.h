#pragma once
// The desktop front-end: a GLFW window with a GL 3.3 core context, the mouse as one pointer,
// the keyboard scheme, the shared front-end step (fixed frame time, drawing the latest state)
// with the renderer as its draw. Sound stays headless here until the audio backend is installed by
// the front-end.
#include "CommandLine.h"

namespace tb::app {

// Returned when no window can be opened (no display, no GL 3.3), so the caller can run
// headless instead; the reason has been printed once.
inline constexpr int kNoWindow = -1;

// Runs until the window closes, the game quits or --frames run out; returns the exit code.
int runDesktop(const RunOptions& opts);

}  // namespace tb::app

#pragma once
// The browser front-end: a WebGL2 canvas filling the page, every finger of the browser's touch
// events, the mouse and the keyboard, one engine step per animation frame, and the page's
// life on a phone (hidden, back gesture, links, storage that outlives the tab).
#include "CommandLine.h"

namespace tb::app {

// Where the link packs the game's data (src/app/Web.cmake), in the page and under node alike.
inline constexpr const char* kWebAssetRoot = "/assets";

// True inside a page (false under node, where the same build runs headless).
bool inBrowser();

// Sets the game up and hands the frames to the browser; returns at once (the page goes on).
// Non-zero when the game could not start; the page then shows why.
int runWeb(const RunOptions& opts);

}  // namespace tb::app

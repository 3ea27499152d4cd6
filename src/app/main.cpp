// Entry point of the game: a window when there is a display, otherwise (or with --headless)
// the headless run.
#include <iostream>

#include "HeadlessRunner.h"
#include "content/fight/FightScene.h"
#ifdef __EMSCRIPTEN__
#include "WebFrontEnd.h"
#include "platform/core/AssetRoot.h"
#else
#include "Desktop.h"
#endif

int main(int argc, char** argv) {
    tb::app::RunOptions opts;
    std::string error;
    if (!tb::app::parseCommandLine(argc, argv, opts, error)) {
        std::cerr << "turnbuckle: " << error << '\n' << tb::app::usageText();
        return 2;
    }
    if (opts.help) {
        std::cout << tb::app::usageText();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    tb::setAssetRoot(tb::app::kWebAssetRoot);  // --assets, if given, replaces it in the run
    // In a page the browser owns the frames; under node the same build runs headless.
    if (!opts.headless && tb::app::inBrowser()) return tb::app::runWeb(opts);
    opts.headless = true;
#endif
    if (!opts.headless) {
#ifndef __EMSCRIPTEN__
        const int code = tb::app::runDesktop(opts);
        if (code != tb::app::kNoWindow) return code;
        if (opts.screenshot) std::cerr << "turnbuckle: no window, so no screenshot\n";
        if (opts.bench) std::cerr << "turnbuckle: no window, so no frame-time figures\n";
        // Nobody can touch the controls without a window: the match plays itself to its panel.
        if (tb::app::startScene(opts) == tb::content::kFightSceneName && !opts.autoplay) {
            std::cerr << "turnbuckle: playing the match headless with the autoplay instead\n";
            opts.autoplay = true;
            opts.untilPanel = true;
        }
#endif
    }
    return tb::app::runHeadless(opts);
}

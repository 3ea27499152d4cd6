// Entry point of the game. Until the desktop front-end exists every run is headless.
#include <iostream>

#include "HeadlessRunner.h"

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
    if (!opts.headless)
        std::cerr << "turnbuckle: no window front-end in this build yet; running headless\n";
    return tb::app::runHeadless(opts);
}

#include "HeadlessRunner.h"

#include "FrontEndStep.h"
#include "RunSession.h"
#include "platform/scene/Engine.h"

namespace tb::app {

int runHeadless(const RunOptions& opts) {
    Engine engine;
    return runHeadless(opts, engine);
}

int runHeadless(const RunOptions& given, Engine& engine) {
    // A desktop run that found no window lands here too: headless, it always has an end.
    RunOptions opts = given;
    opts.headless = true;
    RunSession session(opts);
    if (const int code = session.setUp(engine)) return code;
    FrontEndStep step(engine, session);
    while (!step.finished()) step.runOne();
    return session.finish(engine, step.framesRun());
}

}  // namespace tb::app

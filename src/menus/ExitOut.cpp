#include "ExitOut.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tb {

void ExitOut::Update() {
    if (!engine().module<Input>().backPressed()) return;
    // The time scale outlives the scene: leaving a stopped fight must not leave the splash's
    // timer and bar stopped for good.
    engine().setTimeScale(1.0f);
    engine().loadScene(0);
}

}  // namespace tb

/*
 * Hands an OpenAL backend to the engine's AudioOut, building it from a device name if needed.
 */
#include "OpenAlAudio.h"

#include "OpenAlBackend.h"
#include "platform/audio/AudioOut.h"
#include "platform/scene/Engine.h"

namespace tb {

OpenAlBackend& installOpenAlAudio(Engine& engine, std::unique_ptr<OpenAlBackend> backend) {
    // Bound before the move gives the pointer away; `backend` must not be null.
    OpenAlBackend& b = *backend;
    engine.module<AudioOut>().setBackend(engine, std::move(backend));
    return b;
}

bool installOpenAlAudio(Engine& engine, const std::string& deviceName) {
    return installOpenAlAudio(engine, std::make_unique<OpenAlBackend>(deviceName)).hasDevice();
}

}  // namespace tb

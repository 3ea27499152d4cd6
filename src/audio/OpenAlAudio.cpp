#include "OpenAlAudio.h"

#include "OpenAlBackend.h"
#include "Synth.h"
#include "platform/AudioLibrary.h"
#include "platform/AudioOut.h"
#include "platform/Engine.h"

namespace tb {

OpenAlBackend& installOpenAlAudio(Engine& engine, std::unique_ptr<OpenAlBackend> backend) {
    Synth::registerClips(engine.module<AudioLibrary>());
    // Without a device the samples would go nowhere; skip the synthesis.
    if (backend->hasDevice())
        for (const SynthClip& clip : Synth::makeAll()) backend->addClip(clip);
    OpenAlBackend& b = *backend;
    engine.installModule(std::make_unique<AudioOut>(std::move(backend)));
    return b;
}

bool installOpenAlAudio(Engine& engine, const std::string& deviceName) {
    return installOpenAlAudio(engine, std::make_unique<OpenAlBackend>(deviceName)).hasDevice();
}

}  // namespace tb

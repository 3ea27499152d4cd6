#pragma once
// Plays the audio model through OpenAL. Sources on entities are heard without position (the
// music, the fight's effect sounds); clips at a point are placed in the world round the
// listener, which follows the main camera unless a hook says otherwise. A fixed pool of
// voices serves everything, so a burst of one-shots steals the oldest instead of growing.
//
// With no sound device it says so once and plays nothing; every call stays valid.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Synth.h"
#include "platform/AudioBackend.h"
#include "platform/Math.h"

namespace tb {

class OpenAlBackend : public AudioBackend {
  public:
    struct ListenerPose {
        Vec3 position{0.0f};
        Vec3 forward{0.0f, 0.0f, 1.0f};
        Vec3 up{0.0f, 1.0f, 0.0f};
    };
    // Where the listener is, asked at the end of each frame (so a pose lags by at most one
    // frame); nullopt keeps the last pose.
    using ListenerHook = std::function<std::optional<ListenerPose>(Engine&)>;

    static constexpr int kVoices = 48;
    // Clips at a point keep full volume within this distance (metres) and fade beyond it.
    static constexpr float kReferenceDistanceM = 8.0f;

    // Opens the named device, or the system's default when the name is empty.
    explicit OpenAlBackend(const std::string& deviceName = {});
    // A device that mixes only when render() asks, as fast as the CPU allows: for tests and
    // offline mixdowns. Stereo, 16-bit, at `sampleRateHz`.
    static std::unique_ptr<OpenAlBackend> loopback(int sampleRateHz = 44100);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    bool hasDevice() const;
    bool isLoopback() const;
    int sampleRateHz() const;

    // Gives the samples for the clip of that name; plays of it before this are skipped.
    void addClip(const SynthClip& clip);
    // Loopback only: mixes the next `frames` sample frames (interleaved left, right). Empty
    // on any other device.
    std::vector<std::int16_t> render(int frames);

    void setListenerHook(ListenerHook hook);
    void setListener(const ListenerPose& pose);
    // Voices sounding now (any source or point).
    int voicesPlaying() const;

    void submit(const AudioCommand& cmd) override;
    void endFrame(Engine& engine) override;
    void shutdown() override;

  private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tb

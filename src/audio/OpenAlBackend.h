#pragma once
// Plays the audio model through OpenAL. Sources on entities are heard without position (the
// music, the fight's effect sounds); clips at a point are placed in the world round the
// listener, which follows the main camera unless a hook says otherwise. A fixed pool of
// voices serves everything, so a burst of one-shots steals the oldest instead of growing.
// It makes each clip's samples from the clip's recipe (Synth) when the clip is prepared, or
// at its first play; it knows no sound by name. Voices start as the frame ends (endFrame),
// so what a frame starts and stops again is never heard.
//
// The mix never reaches full scale: every voice's loudest sample still to come is known, and
// whenever their sum would pass kGainBudget the voices are turned down until it fits (the
// looping music and ambience first, then all together) and back up as they end. Live devices
// also get OpenAL's own output limiter.
//
// With no sound device it says so once and plays nothing; every call stays valid.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Synth.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Math.h"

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
    // The most the sounding voices' peaks may add up to, as a fraction of full scale; the rest
    // is headroom for resampling.
    static constexpr float kGainBudget = 0.89f;
    // How far the loops duck before the rest is turned down too.
    static constexpr float kMinLoopScale = 0.3f;

    // Opens the named device, or the system's default when the name is empty.
    explicit OpenAlBackend(const std::string& deviceName = {});
    // A device that mixes only when render() asks, as fast as the CPU allows: for tests and
    // offline mixdowns. Stereo at `sampleRateHz`, mixed in floating point and without OpenAL's
    // limiter, so what render() gives is the mix itself.
    static std::unique_ptr<OpenAlBackend> loopback(int sampleRateHz = 44100);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    bool hasDevice() const;
    bool isLoopback() const;
    int sampleRateHz() const;

    // Makes the clip's samples from its recipe now, so its first play costs nothing.
    void prepare(const AudioClip& clip) override;
    // Gives the samples for the clip of that name, replacing any made before.
    void addClip(const SynthClip& clip);
    // Loopback only: mixes the next `frames` sample frames (interleaved left, right), as
    // 16-bit samples (a mix at or past full scale gives ±32767) or as floats (full scale 1).
    // Empty on any other device.
    std::vector<std::int16_t> render(int frames);
    std::vector<float> renderFloat(int frames);
    // The smallest factor a voice's volume is multiplied by to keep within the budget (1 = none).
    float budgetScale() const;

    void setListenerHook(ListenerHook hook);
    void setListener(const ListenerPose& pose);
    // Voices sounding now or starting as the frame ends (any source or point).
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

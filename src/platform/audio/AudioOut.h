#pragma once
// The engine's audio output: passes the audio model's commands to one backend. Headless (the
// default) it records them; a front-end hands it its own with
//   engine.module<AudioOut>().setBackend(engine, std::make_unique<ItsBackend>());
// at any time: what already sounds is announced to the new backend.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/scene/Engine.h"

namespace tb {

class AudioOut : public EngineModule {
  public:
    AudioOut() : backend_(std::make_unique<AudioRecorder>()) {}
    explicit AudioOut(std::unique_ptr<AudioBackend> b) : backend_(std::move(b)) {}

    // Stamps the frame and game time from `engine`, then hands the command on (and reports it
    // as a "sound" event while reporting is on).
    void submit(Engine& engine, AudioCommand cmd);
    // Replaces the backend. The new one is given every registered clip, and every source that
    // plays now plays again on it from the start, so a backend installed after the scene woke
    // still hears the music and the crowd.
    void setBackend(Engine& engine, std::unique_ptr<AudioBackend> b);
    AudioBackend& backend() { return *backend_; }
    // The recorder when the backend is one, else null.
    AudioRecorder* recorder() { return dynamic_cast<AudioRecorder*>(backend_.get()); }
    // Hands a declared clip to the backend ahead of its first play.
    void prepare(const AudioClip& clip) { backend_->prepare(clip); }

    // The sound-effects switch: while it is off, clips at a point and every source on the
    // effects bus are silent (music is switched by its own source). Switching it off silences
    // what sounds; switching it on again resumes the effect sources that still play.
    void setEffectsEnabled(Engine& engine, bool on);
    bool effectsEnabled() const { return effectsEnabled_; }
    bool audible(AudioBus bus) const { return bus == AudioBus::Music || effectsEnabled_; }

    // Every command as a "sound" event on the engine's event stream.
    void setReportEvents(bool on) { reportEvents_ = on; }

    void endFrame(Engine& e) override { backend_->endFrame(e); }
    void shutdown(Engine&) override { backend_->shutdown(); }

  private:
    // Every source of the current scene on `bus` (either when null) plays its clip again.
    void announceSources(Engine& engine, const AudioBus* bus);

    std::unique_ptr<AudioBackend> backend_;
    bool effectsEnabled_ = true;
    bool reportEvents_ = false;
};

// A clip at a world point, heard once, with no source; an effect, silent while the effects
// switch is off.
void playClipAtPoint(Engine& engine, const AudioClip* clip, const Vec3& position,
                     float volume = 1.0f);

}  // namespace tb

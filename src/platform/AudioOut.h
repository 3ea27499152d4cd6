#pragma once
// The engine's audio output: passes the audio model's commands to one backend. Headless (the
// default) it records them; a front-end installs its own with
//   engine.installModule(std::make_unique<AudioOut>(std::make_unique<ItsBackend>()));
#include <memory>

#include "AudioBackend.h"
#include "AudioRecorder.h"
#include "Engine.h"

namespace tb {

class AudioOut : public EngineModule {
  public:
    AudioOut() : backend_(std::make_unique<AudioRecorder>()) {}
    explicit AudioOut(std::unique_ptr<AudioBackend> b) : backend_(std::move(b)) {}

    // Stamps the frame and game time from `engine`, then hands the command on.
    void submit(Engine& engine, AudioCommand cmd);
    AudioBackend& backend() { return *backend_; }
    // The recorder when the backend is one, else null.
    AudioRecorder* recorder() { return dynamic_cast<AudioRecorder*>(backend_.get()); }

    // The sound-effects switch for clips played at a point, which have no source of their own
    // to switch: a scene sets it from the player's sound setting.
    void setPointClipsEnabled(bool on) { pointClipsEnabled_ = on; }
    bool pointClipsEnabled() const { return pointClipsEnabled_; }

    void endFrame(Engine& e) override { backend_->endFrame(e); }
    void shutdown(Engine&) override { backend_->shutdown(); }

  private:
    std::unique_ptr<AudioBackend> backend_;
    bool pointClipsEnabled_ = true;
};

// A clip at a world point, heard once, with no source; silent while the point-clip switch is off.
void playClipAtPoint(Engine& engine, const AudioClip* clip, const Vec3& position,
                     float volume = 1.0f);

}  // namespace tb

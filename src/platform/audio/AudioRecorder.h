#pragma once
// The headless backend: plays nothing and records every command, so tests can assert what
// a player would have heard.
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tb {

class AudioRecorder : public AudioBackend {
  public:
    void submit(const AudioCommand& cmd) override { log_.push_back(cmd); }
    const std::vector<AudioCommand>& log() const { return log_; }
    // The commands of one kind, optionally of one clip.
    std::vector<AudioCommand> of(AudioCommand::Kind kind, std::string_view clipName = {}) const;
    void clear() { log_.clear(); }

  private:
    std::vector<AudioCommand> log_;
};

}  // namespace tb

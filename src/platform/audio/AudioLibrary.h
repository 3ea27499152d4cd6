#pragma once
// The engine's clip registry. Clips live as long as the engine, so components hold plain
// pointers to them as scene fields.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"

namespace tb {

class AudioLibrary : public EngineModule {
  public:
    // Registering a name again replaces its declaration and keeps the same clip object.
    const AudioClip* add(AudioClip clip);
    // A clip known only by its name and length (it sounds of nothing).
    const AudioClip* add(std::string name, float lengthSec);
    // Null (with a warning naming the clip) when it was never registered.
    const AudioClip* find(std::string_view name) const;
    // Whether a clip of that name exists, without a warning.
    bool contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    std::size_t size() const { return clips_.size(); }
    // Every clip, by name.
    std::vector<const AudioClip*> all() const;

  private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace tb

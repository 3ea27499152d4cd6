/*
 * Keeps one heap-allocated clip per name and hands out plain pointers to it. The map owns the
 * clips and nothing here removes one, so those pointers last as long as the library.
 */
#include "platform/audio/AudioLibrary.h"

#include <cassert>

#include "platform/core/Log.h"

namespace tb {

const AudioClip* AudioLibrary::add(AudioClip clip) {
    assert(clip.lengthSec >= 0.0f && "a clip's length cannot be negative");
    auto it = clips_.find(clip.name);
    // Assigned in place, so pointers handed out earlier stay valid and see the new declaration.
    if (it != clips_.end()) {
        *it->second = std::move(clip);
        return it->second.get();
    }
    // Copied first, because the next line moves the clip, name included.
    std::string name = clip.name;
    auto owned = std::make_unique<AudioClip>(std::move(clip));
    const AudioClip* p = owned.get();
    clips_.emplace(std::move(name), std::move(owned));
    return p;
}

const AudioClip* AudioLibrary::add(std::string name, float lengthSec) {
    AudioClip c;
    c.name = std::move(name);
    c.lengthSec = lengthSec;
    return add(std::move(c));
}

const AudioClip* AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        logWarning("audio clip '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    return it->second.get();
}

std::vector<const AudioClip*> AudioLibrary::all() const {
    std::vector<const AudioClip*> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(clip.get());
    return out;
}

}  // namespace tb

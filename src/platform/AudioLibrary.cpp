/*
 * Registers clips by name and looks them up; adding a known name changes the length of the
 * existing clip, so pointers handed out earlier see the new value.
 */
#include "AudioLibrary.h"

#include <cassert>

#include "Log.h"

namespace tb {

const AudioClip* AudioLibrary::add(std::string name, float lengthSec) {
    assert(lengthSec >= 0.0f && "a clip's length cannot be negative");
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        it->second->lengthSec = lengthSec;
        return it->second.get();
    }
    auto clip = std::make_unique<AudioClip>(AudioClip{name, lengthSec});
    // Taken before the move below empties the unique_ptr.
    const AudioClip* p = clip.get();
    clips_.emplace(std::move(name), std::move(clip));
    return p;
}

const AudioClip* AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        logWarning("audio clip '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    return it->second.get();
}

}  // namespace tb

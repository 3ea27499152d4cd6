/*
 * Filters the log in submission order and returns copies; an empty clip name also matches commands
 * that carry no clip.
 */
#include "platform/audio/AudioRecorder.h"

namespace tb {

std::vector<AudioCommand> AudioRecorder::of(AudioCommand::Kind kind,
                                            std::string_view clipName) const {
    std::vector<AudioCommand> out;
    for (const auto& c : log_)
        if (c.kind == kind && (clipName.empty() || (c.clip && c.clip->name == clipName)))
            out.push_back(c);
    return out;
}

}  // namespace tb

/*
 * Fills in and limits each command before the backend gets it, and builds the command for a clip
 * played at a point.
 */
#include "AudioOut.h"

#include <algorithm>

namespace tb {

void AudioOut::submit(Engine& engine, AudioCommand cmd) {
    cmd.gameTimeSec = engine.time().time;
    cmd.frame = engine.time().frameCount;
    // A volume of 1.5 goes out as 1, and -0.2 as 0.
    cmd.volume = std::clamp(cmd.volume, 0.0f, 1.0f);
    backend_->submit(cmd);
}

void playClipAtPoint(Engine& engine, const AudioClip* clip, const Vec3& position, float volume) {
    if (!clip) return;
    AudioOut& out = engine.module<AudioOut>();
    if (!out.pointClipsEnabled()) return;
    AudioCommand cmd;
    cmd.kind = AudioCommand::Kind::AtPoint;
    cmd.clip = clip;
    cmd.volume = volume;
    cmd.position = position;
    out.submit(engine, std::move(cmd));
}

}  // namespace tb

/*
 * Turns a component's life cycle and play calls into commands for AudioOut. The play flag, clip
 * and start time record the latest play, and sounding() works out from them whether it still runs,
 * without asking the backend. Muting leaves that record alone, so announce() can restart the sound
 * later.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOut.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tb {

std::uint64_t AudioSource::nextId() {
    static std::uint64_t counter = 0;
    // Counts from 1, leaving 0 for commands without a source.
    return ++counter;
}

AudioCommand AudioSource::command(AudioCommand::Kind kind, const AudioClip* c, float vol) const {
    AudioCommand cmd;
    cmd.kind = kind;
    cmd.clip = c;
    cmd.volume = vol;
    cmd.position = entity().transform().position();
    cmd.sourceId = id_;
    cmd.sourceName = entity().name();
    cmd.loop = loop;
    cmd.bus = bus;
    return cmd;
}

void AudioSource::submit(AudioCommand cmd) {
    engine().module<AudioOut>().submit(engine(), std::move(cmd));
}

bool AudioSource::audible() const {
    return engine().module<AudioOut>().audible(bus);
}

void AudioSource::OnEnable() {
    submit(command(AudioCommand::Kind::Enabled, nullptr, volume));
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Cleared so that switching on again does not resume the old play; that takes playOnAwake or a
    // new Play().
    playing_ = false;
    submit(command(AudioCommand::Kind::Disabled, nullptr, volume));
}

void AudioSource::OnDestroy() {
    // Checked before the flag is cleared, since sounding() reads it.
    if (sounding()) submit(command(AudioCommand::Kind::Stop, playingClip_, volume));
    playing_ = false;
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    playingClip_ = clip;
    startedAtSec_ = engine().time().unscaledTime;
    // Muted effects remember the play, so a loop comes back when the effects do.
    if (audible()) submit(command(AudioCommand::Kind::Play, clip, volume));
}

void AudioSource::announce() {
    if (!sounding() || !audible()) return;
    // The clip restarts, so its length is counted anew.
    startedAtSec_ = engine().time().unscaledTime;
    submit(command(AudioCommand::Kind::Play, playingClip_, volume));
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    submit(command(AudioCommand::Kind::Stop, playingClip_, volume));
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled() || !audible()) return;
    // A volume of 0.5 with a scale of 0.5 submits 0.25.
    submit(command(AudioCommand::Kind::OneShot, c, volume * volumeScale));
}

bool AudioSource::isPlaying() const {
    return sounding() && audible();
}

bool AudioSource::sounding() const {
    if (!playing_ || !playingClip_ || !isActiveAndEnabled()) return false;
    if (loop) return true;
    // A 2-second clip started at 10 sounds until just before 12.
    return engine().time().unscaledTime - startedAtSec_ < playingClip_->lengthSec;
}

}  // namespace tb

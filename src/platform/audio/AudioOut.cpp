/*
 * Stamps audio commands with the engine's time and passes them to the current backend, reporting
 * each as an event first when asked to. Muting effects sends a single command, while unmuting or
 * installing a new backend makes the scene's sources replay themselves. Those replays come back
 * through the same submit, so they are stamped, clamped and reported like other commands.
 */
#include "platform/audio/AudioOut.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

namespace {
const char* kindName(AudioCommand::Kind k) {
    using Kind = AudioCommand::Kind;
    switch (k) {
        case Kind::Play:
            return "play";
        case Kind::Stop:
            return "stop";
        case Kind::OneShot:
            return "one_shot";
        case Kind::AtPoint:
            return "at_point";
        case Kind::Enabled:
            return "enabled";
        case Kind::Disabled:
            return "disabled";
        case Kind::EffectsMuted:
            return "effects_muted";
    }
    return "?";
}
}  // namespace

void AudioOut::submit(Engine& engine, AudioCommand cmd) {
    cmd.gameTimeSec = engine.time().time;
    cmd.frame = engine.time().frameCount;
    cmd.volume = std::clamp(cmd.volume, 0.0f, 1.0f);
    if (reportEvents_) {
        nlohmann::json f = {{"kind", kindName(cmd.kind)},
                            {"bus", cmd.bus == AudioBus::Music ? "music" : "effects"}};
        if (cmd.clip) f["clip"] = cmd.clip->name;
        if (!cmd.sourceName.empty()) f["source"] = cmd.sourceName;
        // Rounded to three decimals for the event only, so 0.33333 is reported as 0.333 while the
        // backend gets the full value.
        if (cmd.clip) f["volume"] = std::round(double(cmd.volume) * 1000.0) / 1000.0;
        engine.emit("sound", f);
    }
    backend_->submit(cmd);
}

// A null backend is ignored. Otherwise the order matters: the old backend shuts down before it is
// replaced, and the new one is given the clips before any source plays on it.
void AudioOut::setBackend(Engine& engine, std::unique_ptr<AudioBackend> b) {
    if (!b) return;
    backend_->shutdown();
    backend_ = std::move(b);
    for (const AudioClip* c : engine.module<AudioLibrary>().all()) backend_->prepare(*c);
    announceSources(engine, nullptr);
}

void AudioOut::setEffectsEnabled(Engine& engine, bool on) {
    if (on == effectsEnabled_) return;
    // Set before sources are announced, because announce() checks audible(), which reads this
    // flag.
    effectsEnabled_ = on;
    if (!on) {
        AudioCommand cmd;
        cmd.kind = AudioCommand::Kind::EffectsMuted;
        cmd.clip = nullptr;
        submit(engine, std::move(cmd));
        return;
    }
    const AudioBus effects = AudioBus::Effects;
    announceSources(engine, &effects);
}

void AudioOut::announceSources(Engine& engine, const AudioBus* bus) {
    Scene* scene = engine.scene();
    if (!scene) return;
    for (const auto& e : scene->entities())
        if (AudioSource* src = e->get<AudioSource>())
            if (!bus || src->bus == *bus) src->announce();
}

void playClipAtPoint(Engine& engine, const AudioClip* clip, const Vec3& position, float volume) {
    if (!clip) return;
    AudioOut& out = engine.module<AudioOut>();
    // While effects are muted the clip is dropped, not queued, so unmuting does not bring it back.
    if (!out.audible(AudioBus::Effects)) return;
    AudioCommand cmd;
    cmd.kind = AudioCommand::Kind::AtPoint;
    cmd.clip = clip;
    cmd.volume = volume;
    cmd.position = position;
    out.submit(engine, std::move(cmd));
}

}  // namespace tb

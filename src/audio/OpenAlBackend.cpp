#include "OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cassert>
#include <map>
#include <set>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace tb {

namespace {

struct Voice {
    ALuint source = 0;
    std::uint64_t owner = 0;  // the AudioSource's id; 0 for a clip at a point
    bool main = false;        // the source's own clip (Play), not a one-shot layered on it
    bool loop = false;
    std::uint64_t startedSeq = 0;  // which voice is oldest, for stealing
};

}  // namespace

struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int rateHz = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<Voice> voices;
    std::map<std::string, ALuint, std::less<>> buffers;
    std::set<std::string, std::less<>> warnedMissing;
    ListenerHook hook;
    std::uint64_t seq = 0;

    // Several backends can live in one process (tests); AL calls go to the current context.
    bool use() {
        if (!context) return false;
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
        return true;
    }

    bool start(ALCdevice* d, const ALCint* attrs) {
        device = d;
        context = alcCreateContext(device, attrs);
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        use();
        ALCint freq = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &freq);
        rateHz = freq;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        voices.resize(kVoices);
        for (Voice& v : voices) alGenSources(1, &v.source);
        return alGetError() == AL_NO_ERROR;
    }

    bool playing(const Voice& v) const {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    void silence(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.owner = 0;
        v.main = false;
        v.loop = false;
    }

    // A free voice, else the oldest one that is not a looping clip of a source (music and
    // ambience outlast any burst of hits); null when all are such loops.
    Voice* acquire() {
        Voice* oldest = nullptr;
        for (Voice& v : voices) {
            if (!playing(v)) {
                silence(v);
                return &v;
            }
            if (!(v.main && v.loop) && (!oldest || v.startedSeq < oldest->startedSeq)) oldest = &v;
        }
        if (oldest) silence(*oldest);
        return oldest;
    }

    Voice* mainOf(std::uint64_t owner) {
        for (Voice& v : voices)
            if (v.owner == owner && v.main) return &v;
        return nullptr;
    }

    ALuint bufferFor(const AudioClip* clip) {
        if (!clip) return 0;
        auto it = buffers.find(clip->name);
        if (it != buffers.end()) return it->second;
        if (warnedMissing.insert(clip->name).second)
            logWarning("sound '" + clip->name + "' has no samples; its plays stay silent");
        return 0;
    }

    void startVoice(Voice& v, ALuint buffer, const AudioCommand& cmd, bool positioned) {
        v.owner = cmd.sourceId;
        v.main = cmd.kind == AudioCommand::Kind::Play;
        v.loop = v.main && cmd.loop;
        v.startedSeq = ++seq;
        alSourcei(v.source, AL_BUFFER, ALint(buffer));
        alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_GAIN, cmd.volume);
        if (positioned) {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(v.source, AL_POSITION, cmd.position.x, cmd.position.y, cmd.position.z);
            alSourcef(v.source, AL_REFERENCE_DISTANCE, kReferenceDistanceM);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
        }
        alSourcePlay(v.source);
    }

    void close() {
        if (context) {
            use();
            for (Voice& v : voices) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
            for (auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        voices.clear();
        buffers.clear();
        context = nullptr;
        if (device) alcCloseDevice(device);
        device = nullptr;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::OpenAlBackend(const std::string& deviceName) : impl_(std::make_unique<Impl>()) {
    // One try: a machine without a sound card stays without one for the whole run.
    ALCdevice* d = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!d || !impl_->start(d, nullptr)) {
        impl_->close();
        const std::string which =
            deviceName.empty() ? "the default device" : "'" + deviceName + "'";
        logWarning("no sound device (OpenAL could not open " + which + "); playing silent");
    }
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::loopback(int sampleRateHz) {
    assert(sampleRateHz > 0 && "a loopback device needs a positive sample rate");
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    ALCdevice* d = nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open && supported && impl->renderSamples) d = open(nullptr);
        if (d && !supported(d, sampleRateHz, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
            alcCloseDevice(d);
            d = nullptr;
        }
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            sampleRateHz,
                            0};
    if (!d || !impl->start(d, attrs)) {
        impl->close();
        logWarning("no loopback sound device (ALC_SOFT_loopback unavailable); playing silent");
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::~OpenAlBackend() {
    impl_->close();
}

bool OpenAlBackend::hasDevice() const {
    return impl_->context != nullptr;
}
bool OpenAlBackend::isLoopback() const {
    return impl_->loopback;
}
int OpenAlBackend::sampleRateHz() const {
    return impl_->rateHz;
}

void OpenAlBackend::addClip(const SynthClip& clip) {
    if (!impl_->use() || clip.samples.empty() || clip.sampleRateHz <= 0) return;
    ALuint buffer = 0;
    auto it = impl_->buffers.find(clip.name);
    if (it != impl_->buffers.end()) {
        buffer = it->second;
        // A buffer cannot be refilled while a voice holds it.
        for (Voice& v : impl_->voices) {
            ALint held = 0;
            alGetSourcei(v.source, AL_BUFFER, &held);
            if (ALuint(held) == buffer) impl_->silence(v);
        }
    } else {
        alGenBuffers(1, &buffer);
        impl_->buffers.emplace(clip.name, buffer);
    }
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 ALsizei(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRateHz);
    if (alGetError() != AL_NO_ERROR) logWarning("sound '" + clip.name + "' could not be loaded");
}

std::vector<std::int16_t> OpenAlBackend::render(int frames) {
    if (!impl_->loopback || !impl_->use() || frames <= 0) return {};
    std::vector<std::int16_t> out(std::size_t(frames) * 2);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return out;
}

void OpenAlBackend::setListenerHook(ListenerHook hook) {
    impl_->hook = std::move(hook);
}

void OpenAlBackend::setListener(const ListenerPose& pose) {
    if (!impl_->use()) return;
    alListener3f(AL_POSITION, pose.position.x, pose.position.y, pose.position.z);
    const ALfloat orientation[] = {pose.forward.x, pose.forward.y, pose.forward.z,
                                   pose.up.x,      pose.up.y,      pose.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

int OpenAlBackend::voicesPlaying() const {
    if (!impl_->use()) return 0;
    int n = 0;
    for (const Voice& v : impl_->voices) n += impl_->playing(v) ? 1 : 0;
    return n;
}

void OpenAlBackend::submit(const AudioCommand& cmd) {
    if (!impl_->use()) return;
    using Kind = AudioCommand::Kind;
    switch (cmd.kind) {
        case Kind::Play: {
            if (Voice* v = impl_->mainOf(cmd.sourceId)) impl_->silence(*v);
            const ALuint buffer = impl_->bufferFor(cmd.clip);
            if (!buffer) return;
            if (Voice* v = impl_->acquire()) impl_->startVoice(*v, buffer, cmd, false);
            break;
        }
        case Kind::Stop:
            if (Voice* v = impl_->mainOf(cmd.sourceId)) impl_->silence(*v);
            break;
        case Kind::OneShot:
        case Kind::AtPoint: {
            const ALuint buffer = impl_->bufferFor(cmd.clip);
            if (!buffer) return;
            if (Voice* v = impl_->acquire())
                impl_->startVoice(*v, buffer, cmd, cmd.kind == Kind::AtPoint);
            break;
        }
        case Kind::Disabled:
            // Everything the source plays falls silent, its one-shots included. A disabled
            // source submits nothing until it is enabled again, so Enabled needs no work.
            for (Voice& v : impl_->voices)
                if (v.owner == cmd.sourceId && cmd.sourceId != 0) impl_->silence(v);
            break;
        case Kind::Enabled:
            break;
    }
}

void OpenAlBackend::endFrame(Engine& engine) {
    if (!hasDevice()) return;
    if (impl_->hook) {
        if (auto pose = impl_->hook(engine)) setListener(*pose);
        return;
    }
    if (Scene* scene = engine.scene())
        if (Camera* cam = Camera::main(*scene)) {
            const Transform& t = cam->entity().transform();
            setListener({t.position(), t.forward(), t.up()});
        }
}

void OpenAlBackend::shutdown() {
    impl_->close();
}

}  // namespace tb

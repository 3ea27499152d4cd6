#include "OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL has no extension header and no loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define TB_HAS_AL_LOOPBACK 1
#endif

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <variant>

#include "Synth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

namespace {

// A clip's samples in OpenAL, with the loudest of what is left from each block on: a voice
// part-way through a hit has less to come than one just struck.
struct Buffer {
    static constexpr int kBlockSamples = 512;
    ALuint id = 0;
    std::vector<float> peakFrom;  // per block, 0..1 of full scale
    float peakAt(ALint offsetSamples, bool looping) const {
        if (peakFrom.empty()) return 0.0f;
        if (looping) return peakFrom.front();  // comes round again
        const std::size_t b = std::size_t(std::max(0, offsetSamples) / kBlockSamples);
        return b < peakFrom.size() ? peakFrom[b] : 0.0f;
    }
};

std::vector<float> peaksFrom(const std::vector<std::int16_t>& samples) {
    const std::size_t blocks =
        (samples.size() + Buffer::kBlockSamples - 1) / std::size_t(Buffer::kBlockSamples);
    std::vector<float> peaks(blocks, 0.0f);
    float running = 0.0f;
    for (std::size_t b = blocks; b-- > 0;) {
        const std::size_t from = b * Buffer::kBlockSamples;
        const std::size_t to = std::min(samples.size(), from + Buffer::kBlockSamples);
        for (std::size_t i = from; i < to; ++i)
            running = std::max(running, float(std::abs(int(samples[i]))) / 32767.0f);
        peaks[b] = running;
    }
    return peaks;
}

struct Voice {
    ALuint source = 0;
    std::uint64_t owner = 0;  // the AudioSource's id; 0 for a clip at a point
    bool main = false;        // the source's own clip (Play), not a one-shot layered on it
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float volume = 1.0f;  // as the game asked, before the budget
    const Buffer* buffer = nullptr;
    std::uint64_t startedSeq = 0;  // which voice is oldest, for stealing
    bool pending = false;          // set up, to start as the frame ends
};

}  // namespace

struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool floatMix = false;  // the loopback renders floats
    int rateHz = 0;
#ifdef TB_HAS_AL_LOOPBACK
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
#else
    void (*renderSamples)(ALCdevice*, void*, ALCsizei) = nullptr;
#endif
    std::vector<Voice> voices;
    std::map<std::string, Buffer, std::less<>> buffers;
    std::set<std::string, std::less<>> warnedMissing;
    ListenerHook hook;
    std::uint64_t seq = 0;
    float loopScale = 1.0f;  // the budget's factors on the looping voices and the rest
    float shotScale = 1.0f;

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
        if (v.pending) return true;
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
        v.buffer = nullptr;
        v.pending = false;
    }

    // The loudest the sounding voices can still add up to, at their volumes: the loops (music,
    // ambience) and the rest (hits, bells, cheers) apart.
    struct Worst {
        float loops = 0.0f, shots = 0.0f;
    };
    Worst worst(const Voice* extra) const {
        Worst w;
        for (const Voice& v : voices) {
            if (!v.buffer || (&v != extra && !playing(v))) continue;
            ALint offset = 0;
            if (&v != extra) alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
            (v.loop ? w.loops : w.shots) += v.volume * v.buffer->peakAt(offset, v.loop);
        }
        return w;
    }

    // Keeps the sum of the voices' peaks within the budget: the loops give way first (the music
    // ducks under a hit, down to kMinLoopScale), then everything is turned down together. Back
    // up as the loud ones end. `extra` is a voice about to start (not yet playing).
    void keepBudget(const Voice* extra = nullptr) {
        const Worst w = worst(extra);
        float loops = 1.0f, shots = 1.0f;
        if (w.loops + w.shots > kGainBudget) {
            if (w.shots <= kGainBudget - w.loops * kMinLoopScale) {
                loops = (kGainBudget - w.shots) / w.loops;
            } else {
                loops = kMinLoopScale;
                shots = (kGainBudget - w.loops * kMinLoopScale) / w.shots;
            }
        }
        if (loops == loopScale && shots == shotScale && !extra) return;
        loopScale = loops;
        shotScale = shots;
        for (Voice& v : voices)
            if (v.buffer && (&v == extra || playing(v)))
                alSourcef(v.source, AL_GAIN, v.volume * (v.loop ? loopScale : shotScale));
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

    bool load(const SynthClip& clip) {
        if (clip.samples.empty() || clip.sampleRateHz <= 0) return false;
        auto it = buffers.find(clip.name);
        if (it != buffers.end()) {
            // A buffer cannot be refilled while a voice holds it.
            for (Voice& v : voices)
                if (v.buffer == &it->second) silence(v);
        } else {
            it = buffers.emplace(clip.name, Buffer{}).first;
            alGenBuffers(1, &it->second.id);
        }
        Buffer& b = it->second;
        alBufferData(b.id, AL_FORMAT_MONO16, clip.samples.data(),
                     ALsizei(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRateHz);
        b.peakFrom = peaksFrom(clip.samples);
        if (alGetError() != AL_NO_ERROR) {
            logWarning("sound '" + clip.name + "' could not be loaded");
            return false;
        }
        return true;
    }

    // The clip's samples, made from its recipe at its first play when nobody prepared it.
    const Buffer* bufferFor(const AudioClip* clip) {
        if (!clip) return nullptr;
        auto it = buffers.find(clip->name);
        if (it != buffers.end()) return &it->second;
        if (warnedMissing.count(clip->name)) return nullptr;
        const bool made = !std::holds_alternative<std::monostate>(clip->recipe.sound);
        if (made && load(Synth::make(*clip))) return &buffers.find(clip->name)->second;
        warnedMissing.insert(clip->name);
        logWarning("sound '" + clip->name + "' has no samples; its plays stay silent");
        return nullptr;
    }

    void startVoice(Voice& v, const Buffer& buffer, const AudioCommand& cmd, bool positioned) {
        v.owner = cmd.sourceId;
        v.main = cmd.kind == AudioCommand::Kind::Play;
        v.loop = v.main && cmd.loop;
        v.bus = cmd.bus;
        v.volume = cmd.volume;
        v.buffer = &buffer;
        v.startedSeq = ++seq;
        alSourcei(v.source, AL_BUFFER, ALint(buffer.id));
        alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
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
        keepBudget(&v);
        // Started as the frame ends, as the game's frame sees it: a source switched on and off
        // again within one frame (a scene waking before the settings are applied) is never
        // heard, not even for the device's next mixing period.
        v.pending = true;
    }

    void startPending() {
        for (Voice& v : voices)
            if (v.pending) {
                v.pending = false;
                alSourcePlay(v.source);
            }
    }

    void close() {
        if (context) {
            use();
            for (Voice& v : voices) {
                alSourceStop(v.source);
                alDeleteSources(1, &v.source);
            }
            for (auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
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
    // OpenAL's own limiter behind the budget, where the library has one.
#ifdef TB_HAS_AL_LOOPBACK
    const bool limiter = d && alcIsExtensionPresent(d, "ALC_SOFT_output_limiter");
    const ALCint attrs[] = {limiter ? ALC_OUTPUT_LIMITER_SOFT : 0, ALC_TRUE, 0};
#else
    const bool limiter = false;
    const ALCint* attrs = nullptr;
#endif
    if (!d || !impl_->start(d, limiter ? attrs : nullptr)) {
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
#ifdef TB_HAS_AL_LOOPBACK
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open && supported && impl->renderSamples) d = open(nullptr);
        if (d) {
            impl->floatMix = supported(d, sampleRateHz, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
            if (!impl->floatMix && !supported(d, sampleRateHz, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
                alcCloseDevice(d);
                d = nullptr;
            }
        }
    }
    const bool limiterKnown = d && alcIsExtensionPresent(d, "ALC_SOFT_output_limiter");
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            impl->floatMix ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT, ALC_FREQUENCY,
                            sampleRateHz,
                            // The mix as it is: a test measures the budget, not a limiter.
                            limiterKnown ? ALC_OUTPUT_LIMITER_SOFT : 0, ALC_FALSE, 0};
#else
    (void)sampleRateHz;
    const ALCint* attrs = nullptr;
#endif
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

void OpenAlBackend::prepare(const AudioClip& clip) {
    // Without a device the samples would go nowhere; a clip without a recipe has none.
    if (!impl_->use() || std::holds_alternative<std::monostate>(clip.recipe.sound)) return;
    impl_->load(Synth::make(clip));
}

void OpenAlBackend::addClip(const SynthClip& clip) {
    if (!impl_->use()) return;
    impl_->load(clip);
}

std::vector<float> OpenAlBackend::renderFloat(int frames) {
    if (!impl_->loopback || !impl_->use() || frames <= 0) return {};
    std::vector<float> out(std::size_t(frames) * 2);
    if (impl_->floatMix) {
        impl_->renderSamples(impl_->device, out.data(), frames);
        return out;
    }
    std::vector<std::int16_t> s(out.size());
    impl_->renderSamples(impl_->device, s.data(), frames);
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = float(s[i]) / 32767.0f;
    return out;
}

std::vector<std::int16_t> OpenAlBackend::render(int frames) {
    const std::vector<float> mix = renderFloat(frames);
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = std::int16_t(std::clamp(std::lround(mix[i] * 32767.0f), -32767L, 32767L));
    return out;
}

float OpenAlBackend::budgetScale() const {
    return std::min(impl_->loopScale, impl_->shotScale);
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
            const Buffer* buffer = impl_->bufferFor(cmd.clip);
            if (!buffer) return;
            if (Voice* v = impl_->acquire()) impl_->startVoice(*v, *buffer, cmd, false);
            break;
        }
        case Kind::Stop:
            if (Voice* v = impl_->mainOf(cmd.sourceId)) impl_->silence(*v);
            break;
        case Kind::OneShot:
        case Kind::AtPoint: {
            const Buffer* buffer = impl_->bufferFor(cmd.clip);
            if (!buffer) return;
            if (Voice* v = impl_->acquire())
                impl_->startVoice(*v, *buffer, cmd, cmd.kind == Kind::AtPoint);
            break;
        }
        case Kind::EffectsMuted:
            for (Voice& v : impl_->voices)
                if (v.buffer && v.bus == AudioBus::Effects) impl_->silence(v);
            break;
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
    if (!impl_->use()) return;
    impl_->startPending();
    impl_->keepBudget();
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

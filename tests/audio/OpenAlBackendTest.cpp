#include "audio/OpenAlBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/OpenAlAudio.h"
#include "audio/Synth.h"
#include "content/FightSounds.h"
#include "fight/combat/UI.h"
#include "fight/combat/VFXManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

constexpr int kRateHz = 44100;
constexpr int kFramesPerTick = kRateHz / 60;  // one 60 Hz game frame of samples
// Full-scale is 32767; a mix of music and hits sits in the thousands, dither below 2.
constexpr double kAudibleRms = 300.0;
constexpr double kSilentRms = 2.0;

struct Rms {
    double left = 0.0, right = 0.0;
    double both() const { return std::sqrt((left * left + right * right) / 2.0); }
};

// Records everything the loopback device mixes while the engine runs frame by frame.
struct Mixdown {
    std::vector<std::int16_t> samples;  // interleaved stereo

    Rms rms(double fromSec, double toSec) const {
        const std::size_t a = std::size_t(fromSec * kRateHz) * 2;
        const std::size_t b = std::min(samples.size(), std::size_t(toSec * kRateHz) * 2);
        double l = 0.0, r = 0.0;
        for (std::size_t i = a; i + 1 < b; i += 2) {
            l += double(samples[i]) * samples[i];
            r += double(samples[i + 1]) * samples[i + 1];
        }
        const double n = double(b - a) / 2.0;
        return n > 0 ? Rms{std::sqrt(l / n), std::sqrt(r / n)} : Rms{};
    }
};

// The fight's sound wiring on a small stage: the HUD's music and sound sources switched by
// the "Music" and "Sound" settings, the effects manager playing its hits on the sound source.
struct FightSound : ::testing::Test {
    Engine e;
    OpenAlBackend* backend = nullptr;
    Mixdown mix;
    Entity* musicEntity = nullptr;
    Entity* soundEntity = nullptr;
    VFXManager* vfx = nullptr;

    void SetUp() override {
        backend = &installOpenAlAudio(e, OpenAlBackend::loopback(kRateHz));
        ASSERT_TRUE(backend->hasDevice()) << "openal-soft's loopback device is needed here";
        ASSERT_EQ(backend->sampleRateHz(), kRateHz);
    }

    void stage(std::string_view musicSetting, std::string_view soundSetting) {
        Preferences& prefs = e.module<Preferences>();
        prefs.SetString(state::kMusic.name, std::string(musicSetting));
        prefs.SetString(state::kSound.name, std::string(soundSetting));
        content::FightSounds::of(e);
        AudioLibrary& lib = e.module<AudioLibrary>();
        e.registerScene("fight", [&](Scene& s) {
            SceneBuilder b(s);
            b.entity("Main Camera").tag(Camera::kMainCameraTag).at({0, 1.6f, -6}).with<Camera>();
            auto music = b.entity("Music");
            musicEntity = &music.entity();
            music.with<AudioSource>([&](AudioSource& a) {
                a.clip = lib.find("music_fight");
                a.bus = AudioBus::Music;
                a.loop = true;
                a.playOnAwake = true;
                a.volume = 0.6f;
            });
            auto sound = b.entity("Sound").at({0, 1, 0});
            soundEntity = &sound.entity();
            sound.with<AudioSource>();
            vfx = &sound.add<VFXManager>([&](VFXManager& v) {
                v.hitSound = lib.find("hard_hit");
                v.groundHitSound = lib.find("ground_hit");
            });
            b.entity("HUD").with<UI>([&](UI& ui) {
                ui.music = musicEntity;
                ui.sound = soundEntity;
            });
        });
        ASSERT_TRUE(e.loadSceneNow("fight"));
    }

    void run(double seconds, const std::function<void(int frame)>& perFrame = {}) {
        const int frames = int(std::lround(seconds * 60.0));
        for (int f = 0; f < frames; ++f) {
            if (perFrame) perFrame(f);
            e.runFrame(kHeadlessFrameSec);
            const auto block = backend->render(kFramesPerTick);
            mix.samples.insert(mix.samples.end(), block.begin(), block.end());
        }
    }
};

}  // namespace

struct Settings {
    const char* music;
    const char* sound;
    bool musicHeard, hitsHeard;
};
struct FightSoundSettings : FightSound, ::testing::WithParamInterface<Settings> {};

TEST_P(FightSoundSettings, DecideWhatIsHeard) {
    const Settings& c = GetParam();
    stage(c.music, c.sound);
    // Hits at 1 s and 2 s; the music, when on, plays throughout.
    run(3.0, [&](int f) {
        if (f == 60) vfx->HitSound();
        if (f == 120) vfx->GroundHitSound();
    });
    const double beforeHits = mix.rms(0.1, 0.95).both();
    const double atHit = mix.rms(1.0, 1.2).both();
    const double atGroundHit = mix.rms(2.0, 2.25).both();
    if (c.musicHeard) {
        EXPECT_GT(beforeHits, kAudibleRms);
    } else {
        EXPECT_LT(beforeHits, kSilentRms);
    }
    if (c.hitsHeard) {
        EXPECT_GT(atHit, beforeHits + kAudibleRms);
        EXPECT_GT(atGroundHit, beforeHits + kAudibleRms);
    } else {
        EXPECT_LT(atHit, 1.5 * beforeHits + kSilentRms);
        EXPECT_LT(atGroundHit, 1.5 * beforeHits + kSilentRms);
    }
    if (!c.musicHeard && !c.hitsHeard) {
        EXPECT_LT(mix.rms(0.0, 3.0).both(), kSilentRms);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MusicAndSound, FightSoundSettings,
    ::testing::Values(Settings{"On", "On", true, true}, Settings{"On", "Off", true, false},
                      Settings{"Off", "On", false, true}, Settings{"Off", "Off", false, false}),
    [](const auto& param) {
        return std::string("Music") + param.param.music + "Sound" + param.param.sound;
    });

TEST_F(FightSound, SwitchingASourceOffSilencesItsOneShotsAtOnce) {
    stage("Off", "On");
    run(1.0, [&](int f) {
        if (f == 30) vfx->HitSound();  // a 0.5 s clip
        if (f == 33) soundEntity->get<AudioSource>()->setEnabled(false);
    });
    EXPECT_GT(mix.rms(0.5, 0.55).both(), kAudibleRms);
    EXPECT_LT(mix.rms(0.57, 1.0).both(), kSilentRms);
    EXPECT_EQ(backend->voicesPlaying(), 0);
}

TEST_F(FightSound, ClipsAtAPointSitWhereTheCameraSeesThem) {
    stage("Off", "On");  // sound effects on, nothing else playing
    const Transform& cam = Camera::main(*e.scene())->entity().transform();
    // Right on screen, as the camera's view matrix projects it.
    const Vec3 screenRight = glm::normalize(glm::cross(cam.forward(), cam.up()));
    const Vec3 ahead = cam.position() + cam.forward() * 4.0f;
    // Each bell (2.6 s) has died away before the next run measures.
    const AudioClip* bell = e.module<AudioLibrary>().find("bell");
    run(2.8, [&](int f) {
        if (f == 1) playClipAtPoint(e, bell, ahead + screenRight * 3.0f);
    });
    const Rms right = mix.rms(0.0, 0.5);
    mix.samples.clear();
    run(2.8, [&](int f) {
        if (f == 1) playClipAtPoint(e, bell, ahead - screenRight * 3.0f);
    });
    const Rms left = mix.rms(0.0, 0.5);
    mix.samples.clear();
    run(2.8, [&](int f) {
        if (f == 1) playClipAtPoint(e, bell, ahead + cam.forward() * 80.0f);
    });
    const Rms far = mix.rms(0.0, 0.5);

    EXPECT_GT(right.right, 1.5 * right.left);
    EXPECT_GT(left.left, 1.5 * left.right);
    EXPECT_GT(far.both(), kAudibleRms / 10.0);  // still heard, just farther
    EXPECT_LT(far.both(), 0.5 * right.both());
}

TEST_F(FightSound, ABurstOfHitsNeverCutsTheMusic) {
    stage("On", "On");
    run(0.5);
    const double musicAlone = mix.rms(0.1, 0.5).both();
    AudioSource* sfx = soundEntity->get<AudioSource>();
    const AudioClip* hit = e.module<AudioLibrary>().find("low_hit");
    run(0.1, [&](int f) {
        if (f == 0)
            for (int i = 0; i < 3 * OpenAlBackend::kVoices; ++i) sfx->PlayOneShot(hit, 0.2f);
    });
    EXPECT_LE(backend->voicesPlaying(), OpenAlBackend::kVoices);
    run(1.0);  // the hits (0.4 s) are over; the music goes on as before
    EXPECT_EQ(backend->voicesPlaying(), 1);
    EXPECT_GT(mix.rms(1.0, 1.6).both(), 0.5 * musicAlone);
    // Playing the source again replaces its clip instead of layering a second copy.
    musicEntity->get<AudioSource>()->Play();
    musicEntity->get<AudioSource>()->Play();
    EXPECT_EQ(backend->voicesPlaying(), 1);
}

TEST_F(FightSound, AClipWithNoSamplesIsReportedOnceAndStaysSilent) {
    stage("Off", "On");
    const AudioClip* kazoo = e.module<AudioLibrary>().add("kazoo", 0.5f);
    std::vector<std::string> logged;
    auto previous = setLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    run(1.0, [&](int f) {
        if (f % 10 == 0) soundEntity->get<AudioSource>()->PlayOneShot(kazoo);
    });
    setLogSink(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("kazoo"), std::string::npos);
    EXPECT_LT(mix.rms(0.0, 1.0).both(), kSilentRms);
}

TEST(OpenAlWithoutDevice, SaysSoOnceAndTheGameRunsOnSilent) {
    std::vector<std::string> logged;
    auto previous = setLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    Engine e;
    const bool opened = installOpenAlAudio(e, "no such sound device");
    content::FightSounds::of(e);
    AudioSource* music = nullptr;
    e.registerScene("s", [&](Scene& s) {
        SceneBuilder b(s);
        b.entity("Main Camera").tag(Camera::kMainCameraTag).with<Camera>();
        music = &b.entity("Music").add<AudioSource>([&](AudioSource& a) {
            a.clip = e.module<AudioLibrary>().find("music_menu");
            a.loop = true;
            a.playOnAwake = true;
        });
    });
    ASSERT_TRUE(e.loadSceneNow("s"));
    for (int f = 0; f < 120; ++f) {
        if (f % 20 == 0) {
            music->PlayOneShot(e.module<AudioLibrary>().find("bell"));
            playClipAtPoint(e, e.module<AudioLibrary>().find("swish"), {1, 0, 0});
        }
        if (f == 60) music->setEnabled(false);
        if (f == 90) music->setEnabled(true);
        e.runFrame(kHeadlessFrameSec);
    }
    e.shutdown();
    setLogSink(previous);

    EXPECT_FALSE(opened);
    ASSERT_EQ(logged.size(), 1u) << "one line, however much was played";
    EXPECT_NE(logged[0].find("no sound device"), std::string::npos);
    // The game's bookkeeping does not depend on a device: clips keep their lengths.
    EXPECT_TRUE(music->isPlaying());
    const AudioClip* menu = e.module<AudioLibrary>().find("music_menu");
    EXPECT_NEAR(menu->lengthSec, float(Synth::lengthSamples(*menu)) / Synth::kSampleRateHz,
                1.0f / Synth::kSampleRateHz);
    auto& backend = static_cast<OpenAlBackend&>(e.module<AudioOut>().backend());
    EXPECT_FALSE(backend.hasDevice());
    EXPECT_TRUE(backend.render(100).empty());
    EXPECT_EQ(backend.voicesPlaying(), 0);
}

// Six hard hits struck at once over the music would add up to several times full scale: the
// budget turns the voices down so the mix stays below it, ducking the music first, and gives
// the music back its level once the hits are over.
TEST_F(FightSound, HitsStruckTogetherStayBelowFullScaleAndTheMusicComesBack) {
    stage("On", "On");
    AudioSource* sfx = soundEntity->get<AudioSource>();
    const AudioClip* hit = e.module<AudioLibrary>().find("hard_hit");
    auto mixFloat = [&](double seconds, const std::function<void(int)>& perFrame = {}) {
        std::vector<float> out;
        for (int f = 0; f < int(std::lround(seconds * 60.0)); ++f) {
            if (perFrame) perFrame(f);
            e.runFrame(kHeadlessFrameSec);
            const auto block = backend->renderFloat(kFramesPerTick);
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    };
    auto rmsOf = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / double(to - from));
    };
    const std::vector<float> before = mixFloat(0.5);
    EXPECT_FLOAT_EQ(backend->budgetScale(), 1.0f);
    float lowest = 1.0f;
    const std::vector<float> hits = mixFloat(0.6, [&](int f) {
        if (f == 0)
            for (int i = 0; i < 6; ++i) sfx->PlayOneShot(hit, 1.0f);
        lowest = std::min(lowest, backend->budgetScale());
    });
    EXPECT_LT(lowest, 0.5f);
    float peak = 0.0f;
    for (float v : hits) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);  // turned down, not away
    const std::vector<float> after = mixFloat(1.0);
    EXPECT_FLOAT_EQ(backend->budgetScale(), 1.0f);
    const double musicBefore = rmsOf(before, before.size() / 5, before.size());
    const double musicAfter = rmsOf(after, after.size() / 2, after.size());
    EXPECT_GT(musicAfter, 0.6 * musicBefore);
}

// A device mixes on its own clock, so a voice starts only as the game's frame ends: a source
// that a frame switches on and off again (the music waking before the HUD applies "Music"
// "Off") never reaches the mix, and nothing is heard before its frame is over.
TEST_F(FightSound, VoicesStartAsTheFrameEndsSoAPlayUndoneInItsFrameIsNeverHeard) {
    stage("Off", "On");
    run(0.2);
    AudioSource* sfx = soundEntity->get<AudioSource>();
    const AudioClip* hit = e.module<AudioLibrary>().find("hard_hit");
    sfx->PlayOneShot(hit);
    const auto early = backend->render(kFramesPerTick);
    double sum = 0.0;
    for (std::int16_t v : early) sum += double(v) * v;
    EXPECT_LT(std::sqrt(sum / double(early.size())), kSilentRms) << "heard before its frame ended";
    mix.samples.clear();
    run(0.2);
    EXPECT_GT(mix.rms(0.0, 0.2).both(), kAudibleRms);
    run(0.5);  // the hit is over

    mix.samples.clear();
    AudioSource* music = musicEntity->get<AudioSource>();
    music->setEnabled(true);  // plays on awake ...
    ASSERT_TRUE(music->isPlaying());
    music->setEnabled(false);  // ... and is switched off in the same frame
    run(0.5);
    EXPECT_LT(mix.rms(0.0, 0.5).both(), kSilentRms);
    EXPECT_EQ(backend->voicesPlaying(), 0);
}

// A few seconds of the real fight scene (one-on-one against "E3", Easy) mixed by the loopback
// device: what the "Music" and "Sound" settings let through, and a strike heard over the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/OpenAlAudio.h"
#include "audio/OpenAlBackend.h"
#include "content/FightSceneFixture.h"
#include "fight/combat/MusicMan.h"
#include "platform/audio/AudioSource.h"

using namespace tb;
using namespace tb::test;

namespace {

constexpr int kRateHz = 44100;
constexpr int kFramesPerTick = kRateHz / 60;  // one 60 Hz game frame of samples
constexpr double kAudibleRms = 300.0;         // full scale is 32767
constexpr double kSilentRms = 2.0;            // dither
constexpr float kBellDieAwaySec = 3.5f;       // the round bell rings for 3 s

struct Match : FightSceneFixture {
    OpenAlBackend* backend = nullptr;
    std::vector<std::int16_t> samples;  // interleaved stereo, from the scene's first frame

    // `deviceFirst` false: the sound device comes up after the scene is built, as on the
    // desktop.
    void start(const std::string& music, const std::string& sound, bool deviceFirst = true) {
        if (deviceFirst) {
            backend = &installOpenAlAudio(engine, OpenAlBackend::loopback(kRateHz));
            ASSERT_TRUE(backend->hasDevice()) << "openal-soft's loopback device is needed here";
        }
        preset({.players = 1, .enemy1 = "E3", .mode = 1});
        Preferences& p = engine.module<Preferences>();
        state::set(p, state::kMusic, music);
        state::set(p, state::kSound, sound);
        if (deviceFirst) {
            build();
        } else {
            content::registerGameScenes(engine);
            engine.loadSceneNow(content::kFightSceneName);
            backend = &installOpenAlAudio(engine, OpenAlBackend::loopback(kRateHz));
            ASSERT_TRUE(backend->hasDevice()) << "openal-soft's loopback device is needed here";
            engine.runFrame(kHeadlessFrameSec);
        }
        mixFrame();
        engine.events().setRecording(true);
    }
    void mixFrame() {
        const auto block = backend->render(kFramesPerTick);
        samples.insert(samples.end(), block.begin(), block.end());
    }
    void play(float sec, const std::function<void(int)>& perFrame = {}) {
        const int n = int(std::lround(sec * 60.0f));
        for (int f = 0; f < n; ++f) {
            if (perFrame) perFrame(f);
            engine.runFrame(kHeadlessFrameSec);
            mixFrame();
        }
    }
    double nowSec() const { return double(samples.size() / 2) / kRateHz; }
    double rms(double fromSec, double toSec) const {
        const std::size_t a = std::size_t(fromSec * kRateHz) * 2;
        const std::size_t b = std::min(samples.size(), std::size_t(toSec * kRateHz) * 2);
        double sum = 0.0;
        for (std::size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }
    // The controls answer from the bell on: ring it now, with the opponent's own logic taken
    // out, and let the bell die away before anything is measured against it.
    void openTheRound() {
        if (settings().RoundStarted) return;
        if (auto* ai = eFree()->get<AIControlInput>()) scene().destroy(*ai);
        settings().WaitTimer = 0.0f;
        play(kBellDieAwaySec);
    }
    // An autoplayer's jab: face to face at arm's length, the punch control held a few frames.
    // Returns the mix time of the landing, or a negative time when it never landed.
    double strike() {
        openTheRound();
        pFree()->transform().setPosition({0.0f, 0.0f, 0.0f});
        eFree()->transform().setPosition({0.0f, 0.0f, 0.9f});
        pFree()->transform().lookAt({0.0f, 0.0f, 0.9f});
        eFree()->transform().lookAt({0.0f, 0.0f, 0.0f});
        const std::size_t seen = engine.events().recorded().size();
        for (int f = 0; f < 90; ++f) {
            settings().PunchFunc(f < 4 ? 1 : 0);
            engine.runFrame(kHeadlessFrameSec);
            mixFrame();
            const auto& events = engine.events().recorded();
            for (std::size_t i = seen; i < events.size(); ++i)
                if (nlohmann::json::parse(events[i], nullptr, false)["event"] == "strike_landed")
                    return nowSec();
        }
        return -1.0;
    }
};

struct Settings {
    const char* music;
    const char* sound;
};
class MatchSoundSettings : public ::testing::TestWithParam<Settings> {};

// Before any strike the mix is the music (the "Music" source) and the crowd's murmur (on the
// source the "Sound" setting switches): heard when either is on, dither when both are off.
TEST_P(MatchSoundSettings, MusicAndMurmurFollowTheSettings) {
    const Settings c = GetParam();
    const bool musicOn = std::string(c.music) == "On";
    const bool soundOn = std::string(c.sound) == "On";
    Match m;
    m.start(c.music, c.sound);
    m.play(2.0f);

    Entity* music = m.scene().findAny("Music");
    ASSERT_NE(music, nullptr);
    const MusicMan* man = music->get<MusicMan>();
    ASSERT_NE(man, nullptr);
    const AudioSource* source = music->get<AudioSource>();
    EXPECT_EQ(source->isPlaying(), musicOn);
    EXPECT_EQ(source->clip, man->MusicList.at(std::size_t(man->ID)));

    const double mix = m.rms(0.2, 2.0);
    if (musicOn || soundOn)
        EXPECT_GT(mix, kAudibleRms);
    else
        EXPECT_LT(mix, kSilentRms);
}

INSTANTIATE_TEST_SUITE_P(MusicAndSound, MatchSoundSettings,
                         ::testing::Values(Settings{"On", "On"}, Settings{"On", "Off"},
                                           Settings{"Off", "On"}, Settings{"Off", "Off"}),
                         [](const auto& p) {
                             return std::string("Music") + p.param.music + "Sound" + p.param.sound;
                         });

// The crowd's murmur starts as the scene wakes, before the desktop opens its sound device:
// the device must still hear it (and the music) from the first frame on.
TEST(MatchSound, TheMurmurPlaysWhenTheSoundDeviceComesAfterTheScene) {
    for (const char* music : {"Off", "On"}) {
        SCOPED_TRACE(music);
        Match m;
        m.start(music, "On", false);
        m.play(2.0f);
        EXPECT_GT(m.rms(0.2, 2.0), kAudibleRms);
        const AudioSource* murmur = m.scene().findAny("Sound")->get<AudioSource>();
        EXPECT_TRUE(murmur->isPlaying());
        EXPECT_TRUE(murmur->loop);
    }
}

TEST(MatchSound, AStrikeAtCloseRangeIsHeardOverTheMusicAndCrowd) {
    Match m;
    m.start("On", "On");
    m.play(2.0f);
    const double bed = m.rms(0.2, 2.0);
    const double landed = m.strike();
    ASSERT_GT(landed, 0.0) << "the punch never landed";
    m.play(0.5f);
    EXPECT_GT(m.rms(landed - kHeadlessFrameSec, landed + 0.2), 2.0 * bed);
}

// Hits, swings and the bell are clips at a point: the "Sound" setting silences them too.
TEST(MatchSound, MusicAndSoundOffSilenceTheWholeMatchStrikesIncluded) {
    Match m;
    m.start("Off", "Off");
    m.play(2.0f);
    ASSERT_GT(m.strike(), 0.0) << "the punch never landed";
    m.play(2.0f);
    EXPECT_LT(m.rms(0.0, m.nowSec()), kSilentRms);
}

}  // namespace

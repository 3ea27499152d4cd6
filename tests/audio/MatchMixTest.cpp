// Whole autoplayed matches (seed 3, the match the headless runner plays with that seed; and
// one louder) mixed
// by the loopback device from the first frame to the panel, under each position of the
// "Music" and "Sound" switches: what is played, what is heard, and that the mix never reaches
// full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AutoPlayer.h"
#include "audio/OpenAlAudio.h"
#include "audio/OpenAlBackend.h"
#include "content/FightSceneFixture.h"
#include "content/FightSounds.h"
#include "platform/audio/AudioOut.h"
#include "platform/audio/AudioSource.h"

using namespace tb;
using namespace tb::test;
using nlohmann::json;

namespace {

constexpr int kRateHz = 44100;
constexpr int kFramesPerTick = kRateHz / 60;
constexpr int kSeed = 3;
constexpr int kLoudSeed = 4;  // its match mixed past full scale 18 times without the budget
constexpr double kSilentRms = 0.0001;  // full scale 1
constexpr double kAudibleRms = 0.01;

struct Heard {
    json event;          // the "sound" event
    std::size_t sample;  // where its frame starts in the mix (per channel)
};

struct RecordedMatch {
    std::vector<float> mix;  // interleaved stereo, full scale 1
    std::vector<Heard> sounds;
    std::vector<json> events;  // every other event, for the match's milestones
    bool panel = false;

    double rms(double fromSec, double toSec) const {
        const std::size_t a = std::size_t(std::max(0.0, fromSec) * kRateHz) * 2;
        const std::size_t b = std::min(mix.size(), std::size_t(toSec * kRateHz) * 2);
        double sum = 0.0;
        for (std::size_t i = a; i < b; ++i) sum += double(mix[i]) * mix[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
    }
    double secOf(const Heard& h) const { return double(h.sample) / kRateHz; }
    std::vector<const Heard*> plays(const std::string& clip) const {
        std::vector<const Heard*> out;
        for (const Heard& h : sounds)
            if (h.event.value("clip", "") == clip && h.event["kind"] != "stop") out.push_back(&h);
        return out;
    }
    int clipped() const {
        int n = 0;
        for (float s : mix) n += std::fabs(s) >= 1.0f;
        return n;
    }
    float peak() const {
        float p = 0.0f;
        for (float s : mix) p = std::max(p, std::fabs(s));
        return p;
    }
};

// The runner's first match: Easy, level 1, one-on-one against the opponent its seed draws.
// The same match without the crowd's roar (`roar` false) or the winner's bell (`rewardBell`
// false), to hear what they add.
RecordedMatch playMatch(const std::string& music, const std::string& sound, bool roar = true,
                        bool rewardBell = true, int seed = kSeed) {
    RecordedMatch r;
    FightSceneFixture f;
    OpenAlBackend& backend = installOpenAlAudio(f.engine, OpenAlBackend::loopback(kRateHz));
    EXPECT_TRUE(backend.hasDevice()) << "openal-soft's loopback device is needed here";
    if (!backend.hasDevice()) return r;
    Random pick(seed);
    f.preset({.players = 1,
              .enemy1 = "E" + std::to_string(pick.rangeInclusive(1, state::kWrestlerCount)),
              .mode = 1});
    Preferences& p = f.engine.module<Preferences>();
    state::set(p, state::kMusic, music);
    state::set(p, state::kSound, sound);
    f.engine.random().reseed(seed);
    f.engine.module<AudioOut>().setReportEvents(true);
    f.engine.events().setRecording(true);
    content::registerGameScenes(f.engine);
    f.engine.loadSceneNow(content::kFightSceneName);
    if (!roar)
        if (Entity* e = f.scene().findAny("CrowdRoar")) e->get<AudioSource>()->setEnabled(false);
    if (!rewardBell) f.settings().OnlineReward = false;
    app::AutoPlayer player(seed);
    for (int frame = 0; frame < 60 * 60 * 8; ++frame) {
        player.beforeFrame(f.engine);
        f.engine.runFrame(kHeadlessFrameSec);
        const std::size_t at = r.mix.size() / 2;
        for (const std::string& line : f.engine.events().recorded()) {
            json j = json::parse(line);
            j["mix_sample"] = at;
            if (j["event"] == "sound")
                r.sounds.push_back({std::move(j), at});
            else
                r.events.push_back(std::move(j));
            if (r.events.size() && r.events.back()["event"] == "panel_shown") r.panel = true;
        }
        f.engine.events().clearRecorded();
        const std::vector<float> block = backend.renderFloat(kFramesPerTick);
        r.mix.insert(r.mix.end(), block.begin(), block.end());
        if (r.panel && f.engine.timeScale() == 0.0f) break;
    }
    EXPECT_TRUE(r.panel) << "the match never reached its panel";
    return r;
}

const RecordedMatch& match(const std::string& music, const std::string& sound, int seed = kSeed) {
    static std::map<std::string, RecordedMatch> played;
    const std::string key = music + "/" + sound + "/" + std::to_string(seed);
    auto it = played.find(key);
    if (it == played.end())
        it = played.emplace(key, playMatch(music, sound, true, true, seed)).first;
    return it->second;
}

// Where in the mix the first event of that name came (real time: slow motion stretches game
// time, not the mix).
double eventSec(const RecordedMatch& m, const std::string& name) {
    for (const json& e : m.events)
        if (e["event"] == name) return double(e["mix_sample"].get<std::size_t>()) / kRateHz;
    return -1.0;
}

struct Switches {
    const char* music;
    const char* sound;
};
class MatchMix : public ::testing::TestWithParam<Switches> {};

// Every effect (hits, swings, combo impacts, the crowd, the bell, the count) is played only
// with "Sound" on, the music only with "Music" on; with both off the whole match is silent.
TEST_P(MatchMix, EachSwitchLetsThroughOnlyItsOwnSounds) {
    const Switches s = GetParam();
    const bool musicOn = std::string(s.music) == "On";
    const bool soundOn = std::string(s.sound) == "On";
    const RecordedMatch& m = match(s.music, s.sound);
    ASSERT_FALSE(m.mix.empty());
    // A source that wakes playing is switched by the HUD as the first frame starts: a play
    // silenced before anything is mixed is never heard.
    auto silencedAtOnce = [&](std::size_t i) {
        const json& p = m.sounds[i].event;
        for (std::size_t j = i + 1; j < m.sounds.size() && m.sounds[j].sample == m.sounds[i].sample;
             ++j) {
            const json& q = m.sounds[j].event;
            if (q["kind"] == "effects_muted" && p["bus"] == "effects") return true;
            if (q["kind"] == "disabled" && q.value("source", "") == p.value("source", "?"))
                return true;
        }
        return false;
    };
    int musicPlays = 0, effectPlays = 0;
    for (std::size_t i = 0; i < m.sounds.size(); ++i) {
        const json& h = m.sounds[i].event;
        const std::string kind = h["kind"];
        if (kind != "play" && kind != "one_shot" && kind != "at_point") continue;
        if (silencedAtOnce(i)) continue;
        (h["bus"] == "music" ? musicPlays : effectPlays) += 1;
    }
    EXPECT_EQ(musicPlays > 0, musicOn);
    EXPECT_EQ(effectPlays > 0, soundOn);
    // The same match whatever is heard: it has combos, whose impacts are effects too.
    int combos = 0;
    for (const json& e : m.events) combos += e["event"] == "combo_start";
    EXPECT_GT(combos, 0);
    EXPECT_EQ(m.plays("ground_hit").empty(), !soundOn);
    EXPECT_EQ(m.plays("hard_hit").empty(), !soundOn);

    if (!musicOn && !soundOn) {
        EXPECT_LT(m.rms(0.0, double(m.mix.size()) / 2 / kRateHz), kSilentRms);
    }
    if (musicOn && !soundOn) {
        // Only the music: it ends at the round end's celebration and nothing follows it.
        double stopped = -1.0;
        for (const Heard& h : m.sounds)
            if (h.event["kind"] == "disabled" && h.event["bus"] == "music") {
                stopped = m.secOf(h);
                break;
            }
        ASSERT_GT(stopped, 0.0);
        EXPECT_GT(m.rms(0.5, stopped), kAudibleRms);
        EXPECT_LT(m.rms(stopped + 0.1, double(m.mix.size()) / 2 / kRateHz), kSilentRms);
    }
}

// The mix of music, crowd and every hit of a match stays below full scale.
TEST_P(MatchMix, NoSampleReachesFullScale) {
    const Switches s = GetParam();
    const RecordedMatch& m = match(s.music, s.sound);
    ASSERT_FALSE(m.mix.empty());
    EXPECT_EQ(m.clipped(), 0);
    EXPECT_LT(m.peak(), 1.0f);
    std::printf("Music %s Sound %s: %.1f s mixed, peak %.4f of full scale, %d clipped\n", s.music,
                s.sound, double(m.mix.size()) / 2 / kRateHz, double(m.peak()), m.clipped());
}

TEST(MatchMixLoud, AMatchThatOnceClippedStaysBelowFullScale) {
    const RecordedMatch& m = match("On", "On", kLoudSeed);
    ASSERT_FALSE(m.mix.empty());
    EXPECT_EQ(m.clipped(), 0);
    EXPECT_LT(m.peak(), 1.0f);
    std::printf("seed %d: %.1f s mixed, peak %.4f of full scale, %d clipped\n", kLoudSeed,
                double(m.mix.size()) / 2 / kRateHz, double(m.peak()), m.clipped());
}

INSTANTIATE_TEST_SUITE_P(Switches, MatchMix,
                         ::testing::Values(Switches{"On", "On"}, Switches{"On", "Off"},
                                           Switches{"Off", "On"}, Switches{"Off", "Off"}),
                         [](const auto& p) {
                             return std::string("Music") + p.param.music + "Sound" + p.param.sound;
                         });

// After the knock-out the match still sounds to its panel: the crowd roars at the fall, the
// count knocks one-two-three and the crowd roars at three, a won match rings the bell. Each is
// heard over what sounded just before it. The music has stopped by then, as the round end
// stops it, and the murmur goes on.
TEST(MatchMixEnd, TheCountTheBellAndTheCrowdAreHeardToThePanel) {
    const RecordedMatch& m = match("On", "On");
    ASSERT_FALSE(m.mix.empty());
    const double knockOut = eventSec(m, "knock_out");
    ASSERT_GT(knockOut, 0.0);
    double roundEndWinner = -1.0;
    for (const json& e : m.events)
        if (e["event"] == "round_end") roundEndWinner = e["winner"] == "Player" ? 1.0 : 0.0;
    ASSERT_EQ(roundEndWinner, 1.0) << "seed 3's autoplayer wins its match";

    auto heardOver = [&](const Heard& h, double riseSec, double windowSec) {
        const double t = double(h.sample) / kRateHz;
        const double before = m.rms(t - 0.3, t);
        const double after = m.rms(t + riseSec, t + riseSec + windowSec);
        EXPECT_GT(after, 1.5 * before + kAudibleRms)
            << h.event.dump() << " before " << before << " after " << after;
    };
    const auto counts = m.plays("pin_count");
    const auto swells = m.plays("crowd_swell");
    const auto bells = m.plays("bell");
    ASSERT_GE(counts.size(), 1u);
    ASSERT_GE(swells.size(), 2u) << "a roar at the knock-out and at the count's three";
    ASSERT_EQ(bells.size(), 2u) << "the round's bell and the winner's bell";
    EXPECT_EQ(counts.front()->event["source"], "HUD");
    for (const Heard* c : counts)
        for (int k = 0; k < content::kPinKnocks; ++k) {
            const double at = m.secOf(*c) + k * content::kPinKnockStepSec;
            EXPECT_GT(m.rms(at, at + 0.05), 1.5 * m.rms(at - 0.3, at - 0.05) + kAudibleRms)
                << "knock " << k + 1;
        }
    // The roar and the winner's bell against the same match without them: they are a good part
    // of the mix where they sound, the roar even at the fall, over the last blows and the music.
    auto adds = [&](const RecordedMatch& without, const Heard& h, double fromSec, double lenSec) {
        ASSERT_EQ(without.mix.size(), m.mix.size()) << "the same match, frame for frame";
        const std::size_t a = std::size_t((m.secOf(h) + fromSec) * kRateHz) * 2;
        const std::size_t b = std::min(m.mix.size(), a + std::size_t(lenSec * kRateHz) * 2);
        double diff = 0.0, rest = 0.0;
        for (std::size_t i = a; i < b; ++i) {
            diff += double(m.mix[i] - without.mix[i]) * (m.mix[i] - without.mix[i]);
            rest += double(without.mix[i]) * without.mix[i];
        }
        EXPECT_GT(std::sqrt(diff), 0.7 * std::sqrt(rest)) << h.event.dump();
    };
    const RecordedMatch noRoar = playMatch("On", "On", false, true);
    for (const Heard* s : swells) adds(noRoar, *s, 0.25, 0.5);
    const RecordedMatch noBell = playMatch("On", "On", true, false);
    EXPECT_EQ(noBell.plays("bell").size(), 1u);
    adds(noBell, *bells.back(), 0.0, 0.3);
    heardOver(*bells.front(), 0.0, 0.3);
    // The first roar comes with the fall; the count 3.5 s later (the celebration waits 3 s,
    // the count 0.5 s more); the winner's bell 7 s after the fall.
    EXPECT_NEAR(m.secOf(*swells.front()), knockOut, 0.1);
    EXPECT_NEAR(m.secOf(*counts.front()) - knockOut, 3.5, 0.1);
    EXPECT_GT(m.secOf(*bells.back()), m.secOf(*counts.front()));
    // Sound right up to the panel: the murmur still plays as the panel opens.
    const double panel = eventSec(m, "panel_shown");
    ASSERT_GT(panel, knockOut);
    EXPECT_GT(m.rms(panel - 0.5, panel), kAudibleRms);

    // One short mixdown of the end, for listening: the count, the roar at three and the bell,
    // in mono.
    const double from = m.secOf(*counts.front()) - 0.5;
    const std::size_t a = std::size_t(from * kRateHz);
    const std::size_t b = std::min(m.mix.size() / 2, a + std::size_t(5 * kRateHz));
    std::ofstream wav(std::string(TB_TEST_BINARY_DIR) + "/match_end.wav", std::ios::binary);
    auto put32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t((b - a) * 2);
    wav.write("RIFF", 4);
    put32(36 + bytes);
    wav.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRateHz);
    put32(kRateHz * 2);
    put16(2);
    put16(16);
    wav.write("data", 4);
    put32(bytes);
    for (std::size_t i = a; i < b; ++i) {
        const float v = std::clamp(0.5f * (m.mix[2 * i] + m.mix[2 * i + 1]), -1.0f, 1.0f);
        put16(std::uint16_t(std::int16_t(std::lround(v * 32767.0f))));
    }
}

}  // namespace

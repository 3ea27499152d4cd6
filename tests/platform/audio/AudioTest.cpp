/*
 * Checks the sound and particle components through what they send out, without playing anything.
 * Sources and playClipAtPoint hand commands to the AudioOut module, which passes them to a
 * backend; here that is mostly a recorder whose log the tests read by kind and clip. Particle
 * effects write to a log of their own. The fixture's scene has a music source that starts on
 * awake, an effects source without a clip, and a particle effect on a child entity. Several tests
 * clear the recorder first, so that later counts cover just the step under test.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/ParticleLog.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;
using Kind = AudioCommand::Kind;

namespace {

struct AudioScene : ::testing::Test {
    // The engine has to stay declared before the clips, because their initializers use its audio
    // library and members are initialized in declaration order.
    Engine e;
    const AudioClip* music = e.module<AudioLibrary>().add("menu_loop", 2.0f);
    const AudioClip* hit = e.module<AudioLibrary>().add("hit", 0.25f);
    AudioSource* musicSrc = nullptr;
    AudioSource* sfx = nullptr;
    ParticleEffect* vfx = nullptr;
    Entity* vfxEntity = nullptr;

    void SetUp() override {
        e.registerScene("s", [&](Scene& s) {
            SceneBuilder b(s);
            musicSrc = &b.entity("music").add<AudioSource>([&](AudioSource& a) {
                a.clip = music;
                a.playOnAwake = true;
                a.volume = 0.5f;
            });
            auto root = b.entity("effects").at({10, 0, 0});
            sfx = &root.add<AudioSource>([](AudioSource& a) { a.volume = 0.8f; });
            auto fx = root.child("punch_VFX").at({0, 2, 0});
            vfxEntity = &fx.entity();
            vfx = &fx.add<ParticleEffect>([](ParticleEffect& p) { p.durationSec = 0.5f; });
        });
        ASSERT_TRUE(e.loadSceneNow("s"));
    }
    // Valid only while the installed backend is a recorder: recorder() gives null for other kinds,
    // as the Counting test shows.
    AudioRecorder& rec() { return *e.module<AudioOut>().recorder(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.runFrame(kHeadlessFrameSec);
    }
};

}  // namespace

TEST_F(AudioScene, PlaysAreRecordedWithSourceClipVolumeAndTime) {
    auto plays = rec().of(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);  // the music plays on awake
    EXPECT_EQ(plays[0].sourceName, "music");
    EXPECT_EQ(plays[0].clip, music);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_TRUE(musicSrc->isPlaying());
    // The 2 s clip ends at about frame 120, so the checks at 119 and 121 frames stay one frame
    // clear of it on either side.
    frames(119);
    EXPECT_TRUE(musicSrc->isPlaying());
    frames(2);
    EXPECT_FALSE(musicSrc->isPlaying());  // a 2 s clip without loop ends

    frames(30);
    sfx->PlayOneShot(hit, 0.5f);
    auto shots = rec().of(Kind::OneShot, "hit");
    ASSERT_EQ(shots.size(), 1u);
    // The shot's own volume is multiplied by the source's: 0.5 * 0.8.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_EQ(shots[0].sourceName, "effects");
    // 119 + 2 + 30 frames have run since the scene was loaded.
    EXPECT_NEAR(shots[0].gameTimeSec, 151 * kHeadlessFrameSec, 1e-4);
    EXPECT_EQ(shots[0].position, Vec3(10, 0, 0));
    // A one-shot does not count as the source playing; isPlaying() follows Play().
    EXPECT_FALSE(sfx->isPlaying());

    musicSrc->loop = true;
    musicSrc->Play();
    // Long enough for the 2 s clip to run out twice, so the source is still playing because of the
    // loop.
    frames(300);
    EXPECT_TRUE(musicSrc->isPlaying());
    musicSrc->Stop();
    EXPECT_FALSE(musicSrc->isPlaying());
    // The clip that ran out earlier sent no Stop, so the one counted here comes from the explicit
    // call.
    EXPECT_EQ(rec().of(Kind::Stop).size(), 1u);
}

TEST_F(AudioScene, SwitchedOffSourceOrEntityPlaysNothing) {
    musicSrc->setEnabled(false);
    EXPECT_FALSE(musicSrc->isPlaying());
    ASSERT_EQ(rec().of(Kind::Disabled).size(), 1u);
    EXPECT_EQ(rec().of(Kind::Disabled)[0].sourceName, "music");
    rec().clear();
    musicSrc->Play();
    musicSrc->PlayOneShot(hit);
    sfx->entity().SetActive(false);
    sfx->PlayOneShot(hit);
    // Until now this source had no clip. With one set, the silence must come from the inactive
    // entity.
    sfx->clip = hit;
    sfx->Play();
    EXPECT_TRUE(rec().of(Kind::Play).empty());
    EXPECT_TRUE(rec().of(Kind::OneShot).empty());

    // Switching the music back on starts it again, as the screens' music switch expects.
    musicSrc->setEnabled(true);
    EXPECT_EQ(rec().of(Kind::Enabled).size(), 1u);
    EXPECT_EQ(rec().of(Kind::Play, "menu_loop").size(), 1u);
    EXPECT_TRUE(musicSrc->isPlaying());
}

TEST_F(AudioScene, ClipAtPointHasNoSource) {
    playClipAtPoint(e, hit, {1, 2, 3}, 0.7f);
    // A null clip is skipped without a command, which is why one entry is expected below.
    playClipAtPoint(e, nullptr, {1, 2, 3}, 0.7f);
    auto at = rec().of(Kind::AtPoint);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].clip, hit);
    EXPECT_EQ(at[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(at[0].volume, 0.7f);
    EXPECT_TRUE(at[0].sourceName.empty());
}

TEST_F(AudioScene, ParticlesPlayRestartAndFollowGameTime) {
    auto& log = e.module<ParticleLog>();
    vfx->Play();
    vfx->Play();  // already playing: no second start
    ASSERT_EQ(log.of(ParticleRecord::Kind::Play).size(), 1u);
    EXPECT_EQ(log.records()[0].entityName, "punch_VFX");
    // The recorded position is in world space: the child's (0, 2, 0) added to its parent's (10, 0,
    // 0).
    EXPECT_EQ(log.records()[0].position, Vec3(10, 2, 0));
    frames(20);
    EXPECT_TRUE(vfx->isPlaying());
    // Restarting a running effect is logged under its own kind and sets its clock back to zero, so
    // the full 0.5 s lies ahead again.
    vfx->Restart();
    EXPECT_EQ(log.of(ParticleRecord::Kind::Restart).size(), 1u);
    EXPECT_FLOAT_EQ(vfx->elapsedSec(), 0.0f);
    e.setTimeScale(0.0f);
    // About a second of frames, twice the effect's duration, but no game time passes at scale
    // zero.
    frames(60);
    EXPECT_TRUE(vfx->isPlaying());  // frozen with the game
    e.setTimeScale(1.0f);
    frames(31);
    EXPECT_FALSE(vfx->isPlaying());

    vfxEntity->SetActive(false);
    vfx->Play();
    EXPECT_EQ(log.of(ParticleRecord::Kind::Play).size(), 1u);  // an inactive effect shows nothing
    vfxEntity->SetActive(true);
    vfx->Play();
    vfx->Stop();
    EXPECT_EQ(log.of(ParticleRecord::Kind::Play).size(), 2u);
    // The effect that ran out by itself earlier logged no Stop; this one is from the call above.
    EXPECT_EQ(log.of(ParticleRecord::Kind::Stop).size(), 1u);
    EXPECT_FALSE(vfx->isPlaying());
}

TEST(AudioOut, AFrontEndInstallsItsOwnBackend) {
    // Counts through a pointer to the test's own variable, since the engine takes over the
    // backend. The counter is declared before the engine and so outlives it.
    struct Counting : AudioBackend {
        int* n;
        explicit Counting(int* c) : n(c) {}
        void submit(const AudioCommand&) override { ++*n; }
    };
    int count = 0;
    Engine e;
    auto& out = e.installModule(std::make_unique<AudioOut>(std::make_unique<Counting>(&count)));
    EXPECT_EQ(out.recorder(), nullptr);
    playClipAtPoint(e, e.module<AudioLibrary>().add("bell", 1.0f), {0, 0, 0});
    EXPECT_EQ(count, 1);
}

// The order a front-end and a scene come up in must not matter: a backend that arrives after
// the scene woke (as the desktop's does, after the first scene is built) is given every clip
// and hears what already plays, a looping murmur included; what has ended is not replayed.
TEST_F(AudioScene, ABackendInstalledAfterTheSceneWokeHearsWhatPlays) {
    struct Later : AudioRecorder {
        std::vector<std::string> prepared;
        void prepare(const AudioClip& c) override { prepared.push_back(c.name); }
    };
    const AudioClip* murmur = e.module<AudioLibrary>().add("murmur", 3.0f);
    sfx->clip = murmur;
    sfx->loop = true;
    sfx->Play();
    frames(2);
    ASSERT_TRUE(musicSrc->isPlaying());

    auto later = std::make_unique<Later>();
    // The pointer has to be taken before the move, which leaves the unique_ptr empty.
    Later* seen = later.get();
    e.module<AudioOut>().setBackend(e, std::move(later));
    // Clips are prepared in order of name, not in the order they were added, which was menu_loop,
    // hit, murmur.
    EXPECT_EQ(seen->prepared, (std::vector<std::string>{"hit", "menu_loop", "murmur"}));
    ASSERT_EQ(seen->of(Kind::Play).size(), 2u);
    EXPECT_EQ(seen->of(Kind::Play, "murmur").size(), 1u);
    EXPECT_EQ(seen->of(Kind::Play, "murmur")[0].sourceName, "effects");
    EXPECT_TRUE(seen->of(Kind::Play, "murmur")[0].loop);
    EXPECT_EQ(seen->of(Kind::Play, "menu_loop").size(), 1u);

    // The 2 s music has ended by the next swap: only the loop goes on.
    frames(130);
    auto third = std::make_unique<AudioRecorder>();
    AudioRecorder* thirdSeen = third.get();
    e.module<AudioOut>().setBackend(e, std::move(third));
    ASSERT_EQ(thirdSeen->of(Kind::Play).size(), 1u);
    EXPECT_EQ(thirdSeen->of(Kind::Play)[0].clip, murmur);
}

// With the effects switch off nothing on the effects bus reaches the backend (sources, their
// one-shots, clips at a point) while the music bus plays on; switching it off silences what
// sounds, and on again brings back the loops that still play.
TEST_F(AudioScene, TheEffectsSwitchSilencesEverythingButMusic) {
    const AudioClip* murmur = e.module<AudioLibrary>().add("murmur", 3.0f);
    sfx->clip = murmur;
    sfx->loop = true;
    sfx->Play();
    // Sources are on the effects bus unless told otherwise, so without this line the switch would
    // silence the music too.
    musicSrc->bus = AudioBus::Music;
    AudioOut& out = e.module<AudioOut>();
    rec().clear();

    out.setEffectsEnabled(e, false);
    // Muting goes out as one command for the whole bus, not as a Stop for each source.
    ASSERT_EQ(rec().log().size(), 1u);
    EXPECT_EQ(rec().log()[0].kind, Kind::EffectsMuted);
    EXPECT_FALSE(sfx->isPlaying());
    rec().clear();
    sfx->PlayOneShot(hit);
    playClipAtPoint(e, hit, {0, 0, 0});
    sfx->Play();
    musicSrc->Play();
    musicSrc->PlayOneShot(hit);
    // The two are the music source's Play and its one-shot. The hit clip gets through here and not
    // from sfx, because the bus belongs to the source and not to the clip.
    ASSERT_EQ(rec().log().size(), 2u);
    for (const AudioCommand& c : rec().log()) {
        EXPECT_EQ(c.bus, AudioBus::Music);
        EXPECT_EQ(c.sourceName, "music");
    }
    EXPECT_TRUE(musicSrc->isPlaying());

    rec().clear();
    out.setEffectsEnabled(e, true);
    ASSERT_EQ(rec().of(Kind::Play).size(), 1u);  // the murmur, not the music again
    EXPECT_EQ(rec().of(Kind::Play)[0].clip, murmur);
    EXPECT_TRUE(sfx->isPlaying());
    out.setEffectsEnabled(e, true);  // no change: nothing more
    // Still the murmur's Play from the first switch-on: that call logged nothing else and the
    // repeat added nothing.
    EXPECT_EQ(rec().log().size(), 1u);
}

TEST_F(AudioScene, CommandsAreReportedAsSoundEventsWhenAsked) {
    e.events().setRecording(true);
    sfx->PlayOneShot(hit, 0.5f);
    // Recording events is not enough by itself; AudioOut reports sounds as events once
    // setReportEvents() is on.
    EXPECT_TRUE(e.events().recorded().empty());
    e.module<AudioOut>().setReportEvents(true);
    sfx->PlayOneShot(hit, 0.5f);
    playClipAtPoint(e, hit, {0, 0, 0});
    ASSERT_EQ(e.events().recorded().size(), 2u);
    const std::string& shot = e.events().recorded()[0];
    // Each part is looked up separately, so the order of the fields does not matter. The volume is
    // 0.5 * 0.8 and has no closing character, so further digits from float printing still match.
    for (const char* part : {"\"event\":\"sound\"", "\"kind\":\"one_shot\"", "\"clip\":\"hit\"",
                             "\"source\":\"effects\"", "\"volume\":0.4", "\"bus\":\"effects\""})
        EXPECT_NE(shot.find(part), std::string::npos) << part << " in " << shot;
    EXPECT_NE(e.events().recorded()[1].find("\"kind\":\"at_point\""), std::string::npos);
}

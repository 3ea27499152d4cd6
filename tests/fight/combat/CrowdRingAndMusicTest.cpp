// The per-match dressing: crowd and mat looks drawn onto shared materials, crowd members set
// once, and the music clip drawn from the list.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "fight/combat/CrowdAndRingTexture.h"
#include "fight/combat/CrowdState.h"
#include "fight/combat/MaterialLibrary.h"
#include "fight/combat/MusicMan.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioOut.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// Texture values that tell every source material apart.
constexpr int kCrowdA1 = 10, kCrowdA2 = 11, kCrowdB1 = 20, kCrowdB2 = 21;
// The values must stay consecutive and ascending: the combination test accepts the range from
// first to last and subtracts the first to get an index from 0 to 2.
constexpr int kRingLooks[] = {30, 31, 32};

// Builds an arena whose dresser writes looks onto materials held by the engine's library. The
// materials outlive each scene, so tests load the arena repeatedly and read the result from the
// library, not from the component.
class DressingTest : public ::testing::Test {
  protected:
    Engine engine;
    // Initialised from the engine, so it must stay declared after it.
    MaterialLibrary& mats = engine.module<MaterialLibrary>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    // The scene holds one dresser; `skip` names a material the scene leaves empty.
    void registerArena(const char* skip = "") {
        auto texture = [this](const char* name, int look) {
            SharedMaterial* m = mats.get(name);
            m->mainTexture = look;
            return m;
        };
        texture("crowd3", kCrowdA1);
        texture("crowd4", kCrowdA2);
        texture("crowd5", kCrowdB1);
        texture("crowd6", kCrowdB2);
        // Index 0 gives ring2 the value 30 and index 2 gives ring4 the value 32. ring1 is left out
        // because it is the material that receives the drawn look.
        for (int i = 0; i < 3; ++i) texture(ringName(i + 2).c_str(), kRingLooks[i]);
        // The builder runs again at each load, after this call has returned, so it keeps its own
        // copy of the name.
        engine.registerScene("Arena", [this, skip = std::string(skip)](Scene& s) {
            auto m = [&](const char* n) { return skip == n ? nullptr : mats.get(n); };
            SceneBuilder b(s);
            b.entity("Dresser").with<CrowdAndRingTexture>([&](CrowdAndRingTexture& t) {
                t.crowd1 = m("crowd1");
                t.crowd2 = m("crowd2");
                t.crowd3 = m("crowd3");
                t.crowd4 = m("crowd4");
                t.crowd5 = m("crowd5");
                t.crowd6 = m("crowd6");
                t.ring1 = m("ring1");
                t.ring2 = m("ring2");
                t.ring3 = m("ring3");
                t.ring4 = m("ring4");
            });
        });
    }
    static std::string ringName(int i) { return "ring" + std::to_string(i); }
    int tex(const char* name) const { return mats.find(name)->mainTexture; }
};

TEST_F(DressingTest, EveryCrowdAndMatCombinationOccursOverSceneLoads) {
    registerArena();
    std::set<std::pair<int, int>> seen;
    // Two crowd looks and three mat looks make six pairs. If the draws are even, the chance that
    // 120 loads miss one of them is about two in a billion.
    for (int load = 0; load < 120; ++load) {
        engine.loadSceneNow("Arena");
        frames(1);
        // The two crowd materials always change together, as one look.
        const bool lookA = tex("crowd1") == kCrowdA1 && tex("crowd2") == kCrowdA2;
        const bool lookB = tex("crowd1") == kCrowdB1 && tex("crowd2") == kCrowdB2;
        ASSERT_TRUE(lookA || lookB) << "crowd1 " << tex("crowd1") << " crowd2 " << tex("crowd2");
        const int ring = tex("ring1");
        ASSERT_TRUE(ring >= kRingLooks[0] && ring <= kRingLooks[2]) << ring;
        // Records the pair as indexes: the second crowd look with mat value 31 is stored as {1,
        // 1}.
        seen.insert({lookA ? 0 : 1, ring - kRingLooks[0]});
        // Source materials only lend their textures; they never change.
        ASSERT_EQ(tex("crowd3"), kCrowdA1);
        ASSERT_EQ(tex("ring4"), kRingLooks[2]);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DressingTest, ChosenLookStaysOnTheSharedMaterialUntilTheNextStart) {
    registerArena();
    engine.loadSceneNow("Arena");
    frames(1);
    // The look is random, so the test remembers whichever one was drawn and compares against that.
    const int ring = tex("ring1");
    frames(30);  // chosen once: later frames draw nothing
    EXPECT_EQ(tex("ring1"), ring);
    // Another scene's objects using the material see the same look.
    engine.registerScene("Empty", [](Scene&) {});
    engine.loadSceneNow("Empty");
    frames(1);
    EXPECT_EQ(tex("ring1"), ring);
}

TEST_F(DressingTest, MaterialLeftEmptyTakesNoLookAndTheOthersStillChange) {
    // Covers both roles a material can have: crowd1 and ring1 receive a look, while crowd4 and
    // ring3 lend one.
    for (const char* skip : {"crowd1", "crowd4", "ring1", "ring3"}) {
        SCOPED_TRACE(skip);
        // No source material has the value -1, so finding it later proves that nothing was
        // written. The reset is needed in each pass because the library keeps the looks of the
        // pass before.
        for (const char* n : {"crowd1", "crowd2", "ring1"}) mats.get(n)->mainTexture = -1;
        // Registers the same scene name again, and the loads below rely on this newest builder
        // being the one that runs.
        registerArena(skip);
        std::set<int> rings;
        for (int load = 0; load < 40; ++load) {
            engine.loadSceneNow("Arena");
            frames(1);
            rings.insert(tex("ring1"));
        }
        // With no material to write to, all 40 loads must leave the marker, so the set holds -1
        // alone. In the other passes at least one of the first two mat looks must turn up.
        if (std::string(skip) == "ring1")
            EXPECT_EQ(rings, std::set<int>{-1});
        else
            EXPECT_TRUE(rings.count(kRingLooks[0]) || rings.count(kRingLooks[1]));
        // This also covers an empty crowd4: the missing source for crowd2 must not keep crowd1
        // from getting its look.
        if (std::string(skip) != "crowd1") {
            EXPECT_NE(tex("crowd1"), -1);
        }
    }
}

// Declares just the three parameters the test reads back. One idle state is enough, since no
// transition is tested.
ControllerPtr crowdController() {
    AnimatorControllerDesc d;
    d.name = "TestCrowd";
    d.parameters = {{"Clap", AnimatorParamType::Bool},
                    {"Celebrate", AnimatorParamType::Bool},
                    {"animID", AnimatorParamType::Float}};
    d.states = {{.name = "Idle"}};
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    // A fatal gtest assertion needs a function returning void, so this helper can only use the
    // non-fatal kind.
    EXPECT_TRUE(c) << error;
    return c;
}

TEST(CrowdStateTest, SetsClapAnimIdAndCelebrateOnceAtStart) {
    const struct {
        int id;
        bool clap, celebrate;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {7, true, true}};
    Engine engine;
    const ControllerPtr controller = crowdController();
    // Filled in the order of the cases while the scene is built, so index i pairs an animator with
    // its expected values. The member without an animator adds no entry.
    std::vector<Animator*> anims;
    engine.registerScene("Crowd", [&](Scene& s) {
        SceneBuilder b(s);
        for (const auto& c : cases) {
            auto fan = b.entity("Fan");
            anims.push_back(&fan.add<Animator>([&](Animator& a) { a.setController(controller); }));
            fan.with<CrowdState>([&](CrowdState& st) {
                st.ID = c.id;
                st.Clap = c.clap;
                st.Celeberate = c.celebrate;
            });
        }
        // A member with no animator just stands.
        b.entity("Cardboard").with<CrowdState>([](CrowdState& st) { st.Clap = true; });
    });
    engine.loadSceneNow("Crowd");
    engine.runFrame(kHeadlessFrameSec);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(anims[i]->GetBool("Clap"), cases[i].clap);
        EXPECT_EQ(anims[i]->GetBool("Celebrate"), cases[i].celebrate);
        // The whole-number ID arrives in a float parameter, so 7 is read back as 7.0.
        EXPECT_FLOAT_EQ(anims[i]->GetFloat("animID"), float(cases[i].id));
    }
    // Set once: a change made later by anyone else stays.
    anims[1]->SetBool("Clap", false);
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_FALSE(anims[1]->GetBool("Clap"));
}

// Observes the music through the audio recorder, which shows the clip that was really started and
// not just the index that was drawn. The two pointers are set again by the builder at each load,
// so they refer to the latest scene.
class MusicManTest : public ::testing::Test {
  protected:
    Engine engine;
    AudioLibrary& lib = engine.module<AudioLibrary>();
    MusicMan* man = nullptr;
    AudioSource* source = nullptr;

    AudioRecorder& recorder() { return *engine.module<AudioOut>().recorder(); }
    void registerMusic(std::vector<const AudioClip*> list) {
        // The list is captured by copy because the builder runs at later loads, when the parameter
        // no longer exists.
        engine.registerScene("Music", [this, list](Scene& s) {
            SceneBuilder b(s);
            auto e = b.entity("Music");
            source = &e.add<AudioSource>([](AudioSource& a) { a.loop = true; });
            man = &e.add<MusicMan>([&](MusicMan& m) { m.MusicList = list; });
        });
    }
    // The clip the music source started in the latest load, or null.
    const AudioClip* playedClip() {
        const auto plays = recorder().of(AudioCommand::Kind::Play);
        return plays.empty() ? nullptr : plays.back().clip;
    }
    void load() {
        // Clearing first limits the recorded commands to this load. Without it, the check for
        // exactly one Play would fail from the second run on.
        recorder().clear();
        engine.loadSceneNow("Music");
        engine.runFrame(kHeadlessFrameSec);
    }
};

TEST_F(MusicManTest, OneClipAlwaysPlaysThatClip) {
    const AudioClip* only = lib.add("only", 10.0f);
    registerMusic({only});
    // Repeated because the index is drawn anew at each load: a draw that could go past the end of
    // a one-clip list might pass a single run.
    for (int run = 0; run < 20; ++run) {
        load();
        ASSERT_EQ(man->ID, 0);
        ASSERT_EQ(playedClip(), only);
        ASSERT_TRUE(source->isPlaying());
    }
}

TEST_F(MusicManTest, PlaysTheDrawnClipAndEveryClipGetsDrawn) {
    const std::vector<const AudioClip*> list = {lib.add("a", 10.0f), lib.add("b", 10.0f),
                                                lib.add("c", 10.0f)};
    registerMusic(list);
    std::set<int> drawn;
    // With even draws, the chance that 60 loads miss one of three clips is far below one in a
    // billion.
    for (int run = 0; run < 60; ++run) {
        load();
        ASSERT_GE(man->ID, 0);
        ASSERT_LT(man->ID, 3);
        // Ties the index to the sound: an index of 2 must have started clip "c".
        ASSERT_EQ(playedClip(), list[std::size_t(man->ID)]);
        ASSERT_EQ(recorder().of(AudioCommand::Kind::Play).size(), 1u);
        drawn.insert(man->ID);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(MusicManTest, EmptyListOrSwitchedOffSourcePlaysNothing) {
    registerMusic({});
    load();
    EXPECT_EQ(playedClip(), nullptr);
    EXPECT_FALSE(source->isPlaying());

    // The "Music" setting works by switching the source off before the music starts.
    const AudioClip* song = lib.add("song", 10.0f);
    // The list holds a clip this time, so silence can only come from the source being disabled.
    // Both pointers are reassigned here, so the checks below read this scene's objects.
    engine.registerScene("Muted", [&](Scene& s) {
        SceneBuilder b(s);
        auto e = b.entity("Music");
        source = &e.add<AudioSource>([](AudioSource& a) { a.setEnabled(false); });
        man = &e.add<MusicMan>([&](MusicMan& m) { m.MusicList = {song}; });
    });
    recorder().clear();
    engine.loadSceneNow("Muted");
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(playedClip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace

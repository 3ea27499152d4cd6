/*
 * Loads animation clips and controllers from JSON files, first from a folder of deliberately
 * broken ones and then from the game's own assets. The broken files must each be refused with a
 * logged line that names the file and the fault, without stopping the good ones from loading.
 * LogCapture takes over the log sink for that and has to exist before the loader starts reporting.
 * The last test plays a loaded controller in an engine, with WaveListener noting the event its
 * clip sends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

const std::filesystem::path kTestData =
    std::filesystem::path(TB_ASSET_DIR) / ".." / "tests" / "platform" / "data" / "animation";

// Collects error lines while a test runs, so refusals can be checked and stay off stderr.
struct LogCapture {
    std::vector<std::string> errors;
    LogSink previous;
    LogCapture() {
        // The sink holds this object's address, so a LogCapture must stay where it was made and
        // not be copied. Levels other than Error are dropped while it is in place.
        previous = setLogSink([this](LogLevel l, const std::string& t) {
            if (l == LogLevel::Error) errors.push_back(t);
        });
    }
    ~LogCapture() { setLogSink(previous); }
};

class WaveListener : public Component {
  public:
    // The name entered here is what an animation event is matched against, so it has to agree with
    // the name in the clip.
    TB_OPS(Component, WaveListener, t.add("OnWave", &Self::OnWave);)
    std::vector<int> args;
    void OnWave(int v) { args.push_back(v); }
};

}  // namespace

TEST(AnimationAssets, BrokenFilesAreRefusedWithTheirPathAndFault) {
    struct Case {
        bool isController;
        const char* name;
        const char* fault;
    };
    // Each fault is only part of the logged line, enough to tell one refusal from another. The
    // flag picks the loader call: controllers first, then clips.
    const Case cases[] = {
        {true, "BadJson", "is not valid JSON"},
        {true, "MissingDefault", "default state 'Nope' is not a state"},
        {true, "MissingTarget", "goes to missing state 'Ghost'"},
        {true, "NoDestination", "goes nowhere"},
        {true, "UnknownParam", "unknown parameter 'Jump'"},
        {true, "UnknownBlendParam", "unknown parameter 'Speed'"},
        {true, "ZeroTimeCycle", "form a cycle: 'A' -> 'B' -> 'C' -> 'A'"},
        {true, "AnySelfLoop", "form a cycle: 'A' -> 'A'"},
        {true, "WrongType", "'transitions[0].duration': must be a number"},
        {true, "ModeMismatch", "tests bool parameter 'On' with Greater"},
        {true, "UsesBadClip", "clip 'ZeroLength' is missing or refused"},
        {true, "StatesNotList", "'states': must be a list"},
        {true, "NotThere", "not found"},
        {true, "NoTransitions", "'transitions': is missing"},
        {false, "ZeroLength", "clip length 0.000000 s is not positive"},
        {false, "NegativeLength", "is not positive"},
        {false, "BadEventArg", "'events[0].int': must be a whole number"},
        {false, "NotObject", "must hold a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A new loader for each row keeps its cache and problem list empty at the start, so the
        // counts below belong to this file alone.
        AnimationAssets assets(kTestData);
        const bool refused = c.isController ? !assets.controller(c.name) : !assets.clip(c.name);
        EXPECT_TRUE(refused);
        ASSERT_FALSE(log.errors.empty());
        // The last line is the one about the file asked for. UsesBadClip also loads the ZeroLength
        // clip, whose own refusal is logged before the controller's.
        const std::string& line = log.errors.back();
        EXPECT_NE(line.find(std::string(c.name) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
        EXPECT_EQ(assets.problems().size(), log.errors.size());
        // Refusals are cached: asking again neither reloads nor reports twice.
        if (c.isController)
            assets.controller(c.name);
        else
            assets.clip(c.name);
        EXPECT_EQ(assets.problems().size(), log.errors.size());
    }
}

TEST(AnimationAssets, OneBadFileDoesNotStopTheOthers) {
    LogCapture log;
    AnimationAssets assets(kTestData);
    const int refused = assets.loadAll();
    // The 4 are the clip rows of the table above; the 13 are its 14 controller rows less NotThere,
    // which has no file. A new broken file in the folder changes these numbers.
    EXPECT_EQ(refused, 4 + 13);  // every file in the folder but Step and Good
    // UsesBadClip asks for ZeroLength as well, yet that clip must still be reported once.
    EXPECT_EQ(static_cast<int>(log.errors.size()), refused);
    ControllerPtr good = assets.controller("Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->states().size(), 2u);
    EXPECT_EQ(assets.controller("Good"), good) << "cached by name";
    ClipPtr step = assets.clip("Step");
    ASSERT_TRUE(step);
    ASSERT_EQ(step->events.size(), 1u);
    EXPECT_EQ(step->events[0].arg.kind, OpArg::Kind::Float);
}

TEST(AnimationAssets, GameAssetsLoadAndTheDemoControllerWaves) {
    LogCapture log;
    AnimationAssets assets;
    EXPECT_EQ(assets.loadAll(), 0) << (log.errors.empty() ? "" : log.errors.front());
    ControllerPtr demo = assets.controller("Demo");
    ASSERT_TRUE(demo);

    Engine engine;
    Animator* anim = nullptr;
    WaveListener* listener = nullptr;
    engine.registerScene("demo", [&](Scene& s) {
        SceneBuilder b(s);
        auto e = b.entity("Waver");
        anim = &e.add<Animator>([&](Animator& a) { a.setController(demo); });
        listener = &e.add<WaveListener>();
    });
    ASSERT_TRUE(engine.loadSceneNow("demo"));
    // With no trigger set the controller has to stay in Idle, which also gives the starting value
    // of Busy.
    for (int i = 0; i < 30; ++i) engine.runFrame(kHeadlessFrameSec);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Busy"), 0.0f);
    anim->SetTrigger("Wave");
    // Both are gathered frame by frame, because the wave is over and Idle is back by the time the
    // loop ends.
    bool sawWave = false, sawBusy = false;
    for (int i = 0; i < 120; ++i) {
        engine.runFrame(kHeadlessFrameSec);
        sawWave = sawWave || anim->GetCurrentAnimatorStateInfo().IsName("Wave");
        sawBusy = sawBusy || anim->GetFloat("Busy") > 0.99f;
    }
    EXPECT_TRUE(sawWave);
    EXPECT_TRUE(sawBusy) << "the Busy curve drives its parameter while waving";
    // One entry means the event fired once in the whole wave, and its value is the integer
    // argument stored in the clip.
    EXPECT_EQ(listener->args, std::vector<int>{1});
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle")) << "the wave ends by itself";
    EXPECT_FALSE(anim->pose().boneNames->empty());
}

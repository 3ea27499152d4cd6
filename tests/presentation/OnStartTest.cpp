// The fight scene's start switch: what is shown at start, the cage by mode, and the tag
// partner re-draw that the roster then reads.
#include <gtest/gtest.h>

#include <set>

#include "fight/core/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "presentation/OnStart.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

// These tests build a small "GamePlay" scene and check which entities are active after the start
// switch has run. The preferences are the input: each test writes its values first, because the
// switch reads them while the scene opens. The scene callback stores raw pointers in the fixture,
// so they are null until the first load and refer to the newest load afterwards. The roster holds
// the partner entities in index order, which lets a test compare the drawn number with the one
// entity left active.
class OnStartTest : public ::testing::Test {
  protected:
    Engine engine;
    Entity* cutScene = nullptr;
    Entity* gameplay = nullptr;
    Entity* camera = nullptr;
    Entity* cage = nullptr;
    OnStart* onStart = nullptr;
    LevelManager* roster = nullptr;

    void SetUp() override {
        // Both handles are static and outlive a test's engine, so they are cleared before each new
        // scene.
        OnStart::_Start.reset();
        LevelManager::level_Manager.reset();
        engine.registerScene("GamePlay", [this](Scene& s) {
            SceneBuilder b(s);
            cutScene = &b.entity("CutScene").entity();
            auto root = b.entity("Gameplay");
            gameplay = &root.entity();
            std::vector<Entity*> partners;
            for (int i = 0; i < state::kWrestlerCount; ++i)
                partners.push_back(&root.child("S_P" + std::to_string(i)).entity());
            roster = &root.child("Roster").add<LevelManager>(
                [partners](LevelManager& lm) { lm.s_Player = partners; });
            camera = &b.entity("SpareCamera").entity();
            // Built inactive, so a visible cage must have been switched on by the code under test.
            cage = &b.entity("Cage").active(false).entity();
            onStart = &b.entity("Start").add<OnStart>([this](OnStart& o) {
                o.cutScene = cutScene;
                o.gameplay = gameplay;
                o.camera = camera;
                o.cage = cage;
            });
        });
    }
    Preferences& prefs() { return engine.module<Preferences>(); }
    void open() {
        engine.loadSceneNow("GamePlay");
        engine.runFrame(kHeadlessFrameSec);
    }
};

TEST_F(OnStartTest, OpensOnTheFightWithTheCageUnlessMedium) {
    struct Case {
        int mode;
        bool cageShown;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{0, true}}) {
        SCOPED_TRACE(testing::Message() << "Mode " << c.mode);
        // Cleared before every load, so the last check of the loop shows that this load's
        // component registered itself.
        OnStart::_Start.reset();
        state::set(prefs(), state::kMode, c.mode);
        open();
        EXPECT_EQ(cage->activeSelf(), c.cageShown);
        EXPECT_TRUE(gameplay->activeSelf());
        EXPECT_FALSE(camera->activeSelf());
        EXPECT_FALSE(cutScene->activeSelf());
        EXPECT_EQ(OnStart::_Start.get(), onStart);
    }
}

TEST_F(OnStartTest, PartnerRedrawNeverYieldsThePlayerAndCoversTheOthers) {
    for (int player = 0; player < state::kWrestlerCount; ++player) {
        SCOPED_TRACE(testing::Message() << "PlayerID " << player);
        state::set(prefs(), state::kPlayerID, player);
        std::set<int> drawn;
        // Repeats make a missed partner unlikely: with ten candidates drawn evenly, a given one
        // stays out of 80 draws with chance 0.9^80, about 0.0002.
        for (int run = 0; run < 80; ++run) {
            state::set(prefs(), state::kS_Player, player);  // what a bad earlier draw would leave
            // No frame is run here, so the re-draw and its write to the preferences must both be
            // finished when loading returns.
            engine.loadSceneNow("GamePlay");
            ASSERT_NE(onStart->rand, player);
            ASSERT_GE(onStart->rand, 0);
            ASSERT_LT(onStart->rand, state::kWrestlerCount);
            ASSERT_EQ(state::get(prefs(), state::kS_Player), onStart->rand);
            drawn.insert(onStart->rand);
        }
        // The assertions above limit the set to valid numbers other than the player's, so this
        // size means that every other wrestler came up.
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(state::kWrestlerCount - 1));
    }
}

TEST_F(OnStartTest, RosterStartsWithTheRedrawnPartner) {
    state::set(prefs(), state::kPlayers, 2);
    state::set(prefs(), state::kPlayerID, 4);
    // Same number as the player, which forces a re-draw; a roster that used the stored 4 would
    // show the wrong partner.
    state::set(prefs(), state::kS_Player, 4);
    open();
    EXPECT_EQ(roster->s_playerRand, onStart->rand);
    for (int i = 0; i < state::kWrestlerCount; ++i)
        EXPECT_EQ(roster->s_Player[static_cast<std::size_t>(i)]->activeSelf(), i == onStart->rand)
            << i;
}

TEST_F(OnStartTest, SkipByNameShowsTheFightAndHidesTheCutScene) {
    open();
    // Opening has already left the fight showing, so the state is reversed first; otherwise the
    // checks would pass even if the skip did nothing.
    cutScene->SetActive(true);
    gameplay->SetActive(false);
    ASSERT_TRUE(OnStart::_Start);
    EXPECT_TRUE(OnStart::_Start->call("OnSkip"));
    EXPECT_TRUE(gameplay->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
}

}  // namespace

// The versus screen: what it shows at each step, the entrance choice it stores, the partner it
// draws and the models it places, and the entrance its fight control starts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/Fight.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

constexpr int kModels = state::kWrestlerCount;

// Builds a bare versus scene in code and drives its controller directly. The engine lives for the
// whole test, so stored preferences carry over from one opening to the next, while every opening
// builds new entities and points the fields below at them. A pointer copied before a reload must
// not be used after it.
class FightTest : public ::testing::Test {
  protected:
    Engine engine;
    Fight* fight = nullptr;
    AllCutSceneManager* entrances = nullptr;
    Entity* dance = nullptr;
    Entity* after = nullptr;  // what follows the entrance
    Entity* music = nullptr;
    // Read while the scene is being built, so a test has to change it before calling open().
    int playerModels = kModels;

    void SetUp() override {
        // The instance is static and outlives a single test's engine, so it is cleared before the
        // new scene is built.
        AllCutSceneManager::all_Instance.reset();
        // Runs on every load of the scene, not once per test, and overwrites the fixture's
        // pointers each time.
        engine.registerScene("LetsFight", [this](Scene& s) {
            SceneBuilder b(s);
            auto at = [&](const char* name, Vec3 p, float yaw) {
                return &b.entity(name).at(p).euler({0.0f, yaw, 0.0f}).entity();
            };
            auto plain = [&](const char* name, bool on = true) {
                return &b.entity(name).active(on).entity();
            };
            music = &b.entity("Music").with<AudioSource>().entity();
            dance = plain("DanceEntry", false);
            after = plain("ComboScreen", false);
            // The manager starts hidden, and of the entrances only the dance is wired up, so every
            // style ends up playing that one.
            auto all = b.entity("Entrances").active(false);
            entrances = &all.add<AllCutSceneManager>([&](AllCutSceneManager& a) {
                a.dance_Entry = dance;
                a.gameplay = after;
                a.sound = music;
            });
            fight = &b.entity("Controllers").add<Fight>([&](Fight& f) {
                // The four markers differ in both position and yaw, so a model placed on the wrong
                // one, or placed without being turned, is noticed.
                f.PP2 = at("PP2", {-1.0f, 0.0f, 0.0f}, 120.0f);
                f.PP1 = at("PP1", {-2.0f, 0.0f, 1.0f}, 140.0f);
                f.EP2 = at("EP2", {1.0f, 0.0f, 0.0f}, 240.0f);
                f.EP1 = at("EP1", {2.0f, 0.0f, 1.0f}, 220.0f);
                // Player models are named from zero and match the stored PlayerID directly. Enemy
                // models are named from one, so "E4" sits at index 3 of its list.
                for (int i = 0; i < playerModels; ++i)
                    f.Player.push_back(plain(("P" + std::to_string(i)).c_str(), false));
                for (int i = 0; i < kModels; ++i)
                    f.Enemy.push_back(plain(("E" + std::to_string(i + 1)).c_str(), false));
                // Apart from the entrance manager, these objects start in the opposite state to
                // the one expected after opening. A switch the controller forgets to make
                // therefore shows up as a failure instead of passing by luck.
                f.letFightUI = plain("LetFightUI");
                f.letsFightChar = plain("LineUp");
                f.cutSelection = plain("CutSelection", false);
                f.letsFightObj = plain("Staging", false);
                f.camera = plain("Camera", false);
                f.allCutSceneManager = &all.entity();
                f.playerDanceUI = plain("DanceMark", false);
                f.carDanceUI = plain("CarMark");
                f.victoryDanceUI = plain("WalkInMark");
                f.playerDance = plain("DancePreview", false);
                f.carDance = plain("CarPreview");
                f.victoryDance = plain("WalkInPreview");
                f.player_Dance = plain("player_Dance", false);
                f.car_Dance = plain("car_Dance", false);
                f.victory_Dance = plain("victory_Dance", false);
                f.music = music;
            });
        });
    }
    Preferences& prefs() { return engine.module<Preferences>(); }
    // Has to be called before open(), as the screen is judged on what was stored when it loaded.
    // It leaves the partner key alone, so tests that care about a stale partner set that
    // themselves.
    void match(int player, int players, std::string enemy1, std::string enemy2) {
        state::set(prefs(), state::kPlayerID, player);
        state::set(prefs(), state::kPlayers, players);
        state::set(prefs(), state::kEnemy1, std::move(enemy1));
        state::set(prefs(), state::kEnemy2, std::move(enemy2));
    }
    // One frame is run after the load, and the tests check the state that frame leaves. A failed
    // load ends this helper only, not the test that called it.
    void open() {
        ASSERT_TRUE(engine.loadSceneNow("LetsFight"));
        engine.runFrame(kHeadlessFrameSec);
    }
    // Looks at each model's own switch and ignores its parents. Entries must not be null.
    static std::vector<const Entity*> shown(const std::vector<Entity*>& list) {
        std::vector<const Entity*> out;
        for (const Entity* e : list)
            if (e->activeSelf()) out.push_back(e);
        return out;
    }
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // 0.9999 limit allows about 1.6 degrees of error; the 20 degrees between PP1 and PP2 give a
    // dot product near 0.985 and are rejected.
    static bool standsOn(const Entity* model, const Entity* marker) {
        return distance(model->transform().position(), marker->transform().position()) < 1e-4f &&
               std::abs(glm::dot(model->transform().rotation(), marker->transform().rotation())) >
                   0.9999f;
    }
};

TEST_F(FightTest, OpensOnTheChoiceWithTheDanceChosen) {
    // Storing the walk-in first shows that opening the screen overwrites the old choice, not
    // merely that an empty one defaults to the dance.
    state::set(prefs(), state::kEntry, 3);  // an earlier visit's choice
    state::set(prefs(), state::kMusic, std::string("Off"));
    open();
    EXPECT_EQ(state::get(prefs(), state::kEntry), Fight::kDanceEntry);
    // The table holds pointers to members, not entities, so each one is read from the controller
    // that the latest load created.
    const struct {
        Entity* Fight::*field;
        bool up;
    } expected[] = {{&Fight::camera, true},        {&Fight::letFightUI, false},
                    {&Fight::cutSelection, true},  {&Fight::letsFightChar, false},
                    {&Fight::letsFightObj, true},  {&Fight::allCutSceneManager, false},
                    {&Fight::playerDance, true},   {&Fight::playerDanceUI, true},
                    {&Fight::player_Dance, true},  {&Fight::carDance, false},
                    {&Fight::carDanceUI, false},   {&Fight::car_Dance, true},
                    {&Fight::victoryDance, false}, {&Fight::victoryDanceUI, false},
                    {&Fight::victory_Dance, true}};
    for (const auto& e : expected)
        EXPECT_EQ((fight->*e.field)->activeSelf(), e.up) << (fight->*e.field)->name();
    EXPECT_FALSE(music->get<AudioSource>()->enabled()) << "music is off in the settings";
}

// Whatever is chosen, and however often, the last choice is stored and the fight control
// starts an entrance: the dance for every style, the only entrance this bare scene holds.
TEST_F(FightTest, TheFightControlPlaysTheLastChoiceStoredUnderEntry) {
    // The picks are made in order by operation name. The last two cases check that a later pick
    // replaces an earlier one in the previews, the marks and the stored number alike.
    const struct {
        const char* what;
        std::vector<const char*> picks;
        int entry;
        const char* preview;  // the one preview up before the line-up
    } cases[] = {
        {"no choice made", {}, 1, "DancePreview"},
        {"car", {"CutSceneManager_CarDance"}, 2, "CarPreview"},
        {"walk-in", {"CutSceneManager_Victory"}, 3, "WalkInPreview"},
        {"car, then back to the dance",
         {"CutSceneManager_CarDance", "CutSceneManager_Dance"},
         1,
         "DancePreview"},
        {"dance, then walk-in",
         {"CutSceneManager_Dance", "CutSceneManager_Victory"},
         3,
         "WalkInPreview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is loaded afresh for each case, so the instance is cleared to make the last
        // check of the pass speak about this load's manager.
        AllCutSceneManager::all_Instance.reset();
        // With music on in the settings, a silent source at the end of the pass cannot be put down
        // to the preference.
        state::set(prefs(), state::kMusic, std::string("On"));
        open();
        for (const char* op : c.picks) ASSERT_TRUE(fight->call(op));
        for (Entity* e : {fight->playerDance, fight->carDance, fight->victoryDance})
            EXPECT_EQ(e->activeSelf(), e->name() == c.preview) << e->name();
        // A mark is paired with its preview by the first three letters of their names: "Dan",
        // "Car" and "Wal". Renaming either entity in the scene breaks this check.
        for (Entity* e : {fight->playerDanceUI, fight->carDanceUI, fight->victoryDanceUI})
            EXPECT_EQ(e->activeSelf(),
                      e->name().substr(0, 3) == std::string(c.preview).substr(0, 3))
                << e->name();
        EXPECT_EQ(state::get(prefs(), state::kEntry), c.entry);

        // The line-up step hides the choice, its previews and its controls together, but the
        // camera has to stay on until the entrance takes over.
        fight->DoneFight();
        EXPECT_TRUE(fight->letFightUI->activeSelf());
        EXPECT_TRUE(fight->letsFightChar->activeSelf());
        EXPECT_TRUE(fight->camera->activeSelf());
        for (Entity* e :
             {fight->cutSelection, fight->letsFightObj, fight->player_Dance, fight->car_Dance,
              fight->victory_Dance, fight->playerDance, fight->carDance, fight->victoryDance})
            EXPECT_FALSE(e->activeSelf()) << e->name();

        // The marks are checked only from here on, since the step before makes no promise about
        // them.
        fight->LetsFight();
        for (Entity* e :
             {fight->camera, fight->letFightUI, fight->letsFightChar, fight->cutSelection,
              fight->playerDanceUI, fight->carDanceUI, fight->victoryDanceUI})
            EXPECT_FALSE(e->activeSelf()) << e->name();
        EXPECT_TRUE(dance->activeSelf()) << "an entrance plays";
        EXPECT_FALSE(after->activeSelf());
        EXPECT_FALSE(fight->allCutSceneManager->activeSelf()) << "the manager hides itself";
        EXPECT_FALSE(music->get<AudioSource>()->enabled()) << "the screen's music gives way";
        EXPECT_EQ(state::get(prefs(), state::kEntry), c.entry) << "the choice is kept";
        ASSERT_EQ(AllCutSceneManager::all_Instance.get(), entrances);
    }
}

// Ending the entrance by its own end or by a skip leaves the scene in the same state.
TEST_F(FightTest, TheEntranceEndsOnTheScreenThatFollowsItWhicheverWayItEnds) {
    // The first name is the dance's own end and the second is the skip. Both are called on the
    // manager directly, so no time has to pass.
    for (const char* finish : {"GamePlay_DanceCut", "OnSkip"}) {
        SCOPED_TRACE(finish);
        AllCutSceneManager::all_Instance.reset();
        open();
        // The line-up step is left out on purpose of the check: starting straight from the choice
        // must work too, with the dance that opening selects.
        fight->LetsFight();
        ASSERT_TRUE(dance->activeSelf());
        ASSERT_TRUE(entrances->call(finish));
        EXPECT_TRUE(after->activeSelf());
        EXPECT_FALSE(dance->activeSelf());
        EXPECT_FALSE(music->get<AudioSource>()->enabled());
        ASSERT_TRUE(entrances->call(finish));  // a skip after the end changes nothing
        EXPECT_TRUE(after->activeSelf());
        EXPECT_FALSE(dance->activeSelf());
    }
}

TEST_F(FightTest, ThePartnerIsNeverThePlayerAndEveryOtherWrestlerCanBeDrawn) {
    for (int player = 0; player < kModels; ++player) {
        SCOPED_TRACE(testing::Message() << "PlayerID " << player);
        // A one-on-one match is enough here, because the partner is drawn whatever the match type.
        match(player, 1, "E1", "No_Enemy");
        std::set<int> drawn;
        // Many openings are needed because the draw is random. With ten models, for example, an
        // even draw would miss a given one of the nine candidates in all eighty runs about once in
        // 12,000 tries.
        for (int run = 0; run < 80; ++run) {
            // The partner key is reset to the player's own index before each opening. If the
            // screen failed to store its draw, the key would still hold the player and could not
            // equal the drawn index.
            state::set(prefs(), state::kS_Player, player);
            open();
            ASSERT_NE(fight->rand, player);
            ASSERT_GE(fight->rand, 0);
            ASSERT_LT(fight->rand, kModels);
            ASSERT_EQ(state::get(prefs(), state::kS_Player), fight->rand);
            drawn.insert(fight->rand);
        }
        // Every drawn index lies inside the roster and differs from the player, so this count is
        // reached only when each other wrestler came up at least once.
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kModels - 1));
    }
}

// A stored PlayerID outside the roster shows the first wrestler, as the character screen
// does, and the partner is never that wrestler either.
TEST_F(FightTest, AnIndexOutsideTheRosterShowsTheFirstWrestlerAndNeverIndexesPastTheList) {
    // One value below the range, the first one past its end, and one far beyond it.
    for (int stored : {-1, kModels, 99}) {
        SCOPED_TRACE(stored);
        match(stored, 2, "E2", "E3");
        for (int run = 0; run < 20; ++run) {
            open();
            // The fallback wrestler is index 0, so the draw must exclude 0 and not the stored
            // number. Excluding 99, say, would let the first wrestler be drawn as his own partner,
            // leaving one model shown where two are expected.
            ASSERT_NE(fight->rand, 0);
            const auto up = shown(fight->Player);
            ASSERT_EQ(up.size(), 2u);
            EXPECT_TRUE(fight->Player[0]->activeSelf());
            EXPECT_TRUE(standsOn(fight->Player[0], fight->PP2));
        }
    }
}

// With a single player model nobody but the player could be drawn: the draw is not made
// rather than never end.
TEST_F(FightTest, APlayerListOfOneEndsTheDrawWithoutAPartner) {
    playerModels = 1;
    match(0, 1, "E1", "No_Enemy");
    // The 7 is a marker value that a one-model list could never produce. Finding it unchanged
    // afterwards shows that no draw was stored.
    state::set(prefs(), state::kS_Player, 7);
    open();
    EXPECT_EQ(state::get(prefs(), state::kS_Player), 7);
    EXPECT_TRUE(fight->Player[0]->activeSelf());
}

TEST_F(FightTest, OneOnOneShowsOneModelASideAndTagTeamTwoOnTheirMarkers) {
    const struct {
        const char* what;
        int players;
        const char* enemy1;
        const char* enemy2;
        // How many models each side should show: none without a match type, one for a single
        // match, two for tag team.
        std::size_t playerSide, opponentSide;
    } cases[] = {
        {"one on one", 1, "E4", "No_Enemy", 1, 1},
        // A stale partner key is not shown in a one-on-one match.
        {"one on one, an old partner still stored", 1, "E4", "E9", 1, 1},
        {"tag team", 2, "E4", "E9", 2, 2},
        {"no match type stored", 0, "E4", "E9", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        match(6, c.players, c.enemy1, c.enemy2);
        open();
        // A partner is drawn and stored for every match type.
        EXPECT_NE(state::get(prefs(), state::kS_Player), 6);
        EXPECT_EQ(shown(fight->Player).size(), c.playerSide);
        EXPECT_EQ(shown(fight->Enemy).size(), c.opponentSide);
        // With no match type nothing is shown on either side, so there are no positions to check.
        if (c.players == 0) continue;
        // The player's index is used as stored, while "E4" becomes index 3. The main wrestlers
        // take the markers ending in 2 and the partners those ending in 1.
        EXPECT_TRUE(fight->Player[6]->activeSelf());
        EXPECT_TRUE(standsOn(fight->Player[6], fight->PP2));
        EXPECT_TRUE(fight->Enemy[3]->activeSelf());
        EXPECT_TRUE(standsOn(fight->Enemy[3], fight->EP2));
        if (c.players != 2) continue;
        // The partner is random, so the index is taken from the controller. It cannot be 6, which
        // would need one model to stand on two markers.
        Entity* partner = fight->Player[static_cast<std::size_t>(fight->rand)];
        EXPECT_TRUE(partner->activeSelf());
        EXPECT_TRUE(standsOn(partner, fight->PP1));
        EXPECT_TRUE(fight->Enemy[8]->activeSelf());
        EXPECT_TRUE(standsOn(fight->Enemy[8], fight->EP1));
    }
}

TEST_F(FightTest, BackLoadsTheLevelScreenFromAnyStep) {
    // An empty scene under the right name is enough, since only the name of the loaded scene is
    // checked.
    engine.registerScene("Level Selection", [](Scene&) {});
    // Step 0 goes back from the choice, step 1 from the line-up and step 2 while an entrance is
    // playing. Each pass opens the screen again, because the one before left it.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        open();
        if (step >= 1) fight->DoneFight();
        if (step >= 2) fight->LetsFight();
        fight->Back();
        // The frame gives the requested scene change a chance to take effect before the name is
        // read.
        engine.runFrame(kHeadlessFrameSec);
        EXPECT_EQ(engine.scene()->name(), "Level Selection");
    }
}

}  // namespace

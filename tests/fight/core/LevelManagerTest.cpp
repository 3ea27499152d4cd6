// Roster set-up: which bodies are active after the match choice is read from the store.
#include <gtest/gtest.h>

#include "fight/core/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

// Holds one roster of four slots a side. The arrays run in parallel, so one index means the same
// wrestler as selector, free body, combo body and standby. Tests change the fields and the store
// before build(), which reads them.
struct Roster {
    Engine engine;
    LevelManager* lm = nullptr;
    // Names of the opponent side's selector and standby entities.
    std::vector<std::string> enemyNames{"E1", "E2", "E3", "E4"};
    bool twoEnemy = false;
    int enemyRand2 = 0;

    void build() {
        engine.registerScene("r", [this](Scene& s) {
            SceneBuilder b(s);
            LevelManager& l = b.entity("Roster").add<LevelManager>([this](LevelManager& x) {
                x.isTwoEnemy = twoEnemy;
                x.enemyRand_2 = enemyRand2;
                x.enemyRand_1 = 1;  // the scene's stored index
            });
            for (std::size_t i = 0; i < enemyNames.size(); ++i) {
                const std::string n = std::to_string(i);
                l.playerSelector.push_back(&b.entity("PS" + n).entity());
                l.players.push_back(&b.entity("PF" + n).entity());
                l.comboPlayers.push_back(&b.entity("PC" + n).entity());
                l.s_Player.push_back(&b.entity("PW" + n).entity());
                l.enemySelector.push_back(&b.entity(enemyNames[i]).entity());
                l.enemy.push_back(&b.entity("EF" + n).entity());
                l.comboEnemy.push_back(&b.entity("EC" + n).entity());
                // The standby entity carries the same name as the selector in its slot. A name
                // that is active in both roles would therefore appear twice in active().
                l.s_Enemy.push_back(&b.entity(enemyNames[i]).entity());
            }
            lm = &l;
        });
        engine.loadSceneNow("r");
        // One frame runs so that the component can apply the match choice to the bodies. Values
        // stored after this point would come too late for the checks.
        engine.runFrame(kHeadlessFrameSec);
    }
    // Names come back in the order the entities were created, slot by slot with the player's side
    // first, so the tests can compare whole lists. The Roster entity is left out because it is
    // always there.
    std::vector<std::string> active() const {
        std::vector<std::string> out;
        for (auto& e : engine.scene()->entities())
            if (e->activeSelf() && e->name() != "Roster") out.push_back(e->name());
        return out;
    }
    Preferences& prefs() { return engine.module<Preferences>(); }
};

}  // namespace

TEST(LevelManager, OneOnOneFindsTheOpponentByNameLastMatchWins) {
    Roster r;
    // The same name sits in slots 1 and 3, so the index found tells whether the search stops at
    // the first match or keeps the last.
    r.enemyNames = {"E1", "E7", "E3", "E7"};
    state::set(r.prefs(), state::kPlayers, 1);
    state::set(r.prefs(), state::kPlayerID, 2);
    state::set(r.prefs(), state::kEnemy1, std::string("E7"));
    r.build();
    EXPECT_EQ(r.lm->playerRand, 2);
    EXPECT_EQ(r.lm->enemyRand_1, 3) << "two entities carry the name: the higher index is used";
    EXPECT_EQ(r.active(), (std::vector<std::string>{"PS2", "PF2", "E7", "EF3"}))
        << "one selector and free-fight body a side; no standby body in one-on-one";
}

// The two sides are looked up differently: the player's partner is the stored number 3 itself,
// while the opponents are stored as names, E3 leading to slot 2 and E2 to slot 1.
TEST(LevelManager, TagTeamTakesThePartnerFromTheStoreAndOpponentsFromStandbyNames) {
    Roster r;
    state::set(r.prefs(), state::kPlayers, 2);
    state::set(r.prefs(), state::kPlayerID, 0);
    state::set(r.prefs(), state::kS_Player, 3);
    state::set(r.prefs(), state::kEnemy1, std::string("E3"));
    state::set(r.prefs(), state::kEnemy2, std::string("E2"));
    r.build();
    EXPECT_EQ(r.lm->s_playerRand, 3);
    EXPECT_EQ(r.lm->enemyRand_1, 2);
    EXPECT_EQ(r.lm->s_enemyRand, 1);
    EXPECT_TRUE(r.lm->s_Player[3]->activeSelf());
    EXPECT_TRUE(r.lm->s_Enemy[1]->activeSelf());
    for (Entity* c : r.lm->comboPlayers) EXPECT_FALSE(c->activeSelf());
}

TEST(LevelManager, UnsetMatchTypeKeepsTheSceneIndicesAndOutOfRangeIsRefused) {
    Roster r;
    state::set(r.prefs(), state::kPlayerID, 3);  // not read without a match type
    r.twoEnemy = true;
    r.enemyRand2 = 9;  // beyond the arrays: refused, never read past the end
    r.build();
    EXPECT_EQ(r.lm->playerRand, 0);
    EXPECT_EQ(r.lm->enemyRand_1, 1);
    // The opponent pair is slot 1, the index set in the scene. The full list also shows that the
    // refused index 9 activated no body at all.
    EXPECT_EQ(r.active(), (std::vector<std::string>{"PS0", "PF0", "E2", "EF1"}));
    EXPECT_EQ(LevelManager::level_Manager.get(), r.lm);
}

// A stored wrestler index the roster cannot hold (a damaged store, a preset) must still put a
// fighter in the ring: it reads as a missing one, the first wrestler.
TEST(LevelManager, StoredWrestlerIndexOutsideTheRosterFieldsTheFirstWrestler) {
    // The roster has slots 0 to 3, so 11 and 99 lie above it and -1 below. 2147483647 is the
    // largest 32-bit int, where even adding 1 before a range check would overflow.
    for (int players : {1, 2})
        for (int stored : {11, -1, 99, 2147483647}) {
            SCOPED_TRACE(::testing::Message() << "Players " << players << " index " << stored);
            Roster r;
            state::set(r.prefs(), state::kPlayers, players);
            state::set(r.prefs(), state::kPlayerID, stored);
            // The partner's index is damaged in the same way, but it only counts in a tag-team
            // match, so it is checked only when players is 2.
            state::set(r.prefs(), state::kS_Player, stored);
            state::set(r.prefs(), state::kEnemy1, std::string("E3"));
            state::set(r.prefs(), state::kEnemy2, std::string("E2"));
            r.build();
            EXPECT_EQ(r.lm->playerRand, 0);
            EXPECT_TRUE(r.lm->players[0]->activeSelf());
            EXPECT_TRUE(r.lm->playerSelector[0]->activeSelf());
            if (players == 2) {
                EXPECT_EQ(r.lm->s_playerRand, 0);
                EXPECT_TRUE(r.lm->s_Player[0]->activeSelf());
            }
        }
}

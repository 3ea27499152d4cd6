// The end of a match in the fight scene as the game builds it: a combo pool run dry knocks its
// fighter out through the same round end, panel and reward as a strike does, once; a struck
// fighter drops, the banner shows, the controls go, and the bell slows the scene.
#include <gtest/gtest.h>

#include <string>

#include "FightSceneFixture.h"
#include "fight/combat/ComboMeterBar.h"
#include "fight/combat/HitReaction.h"
#include "platform/animation/RagdollPuppet.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiPointerHandler.h"

using namespace tb;
using namespace tb::test;

namespace {
// Counts recorded event lines, not occurrences: the comparison adds 1 or 0, so a line holding the
// needle twice still counts once.
int countLines(Engine& e, const std::string& needle) {
    int n = 0;
    for (const std::string& line : e.events().recorded())
        n += line.find(needle) != std::string::npos;
    return n;
}
bool inState(Entity* body, const char* state) {
    return body->get<Animator>()->GetCurrentAnimatorStateInfo().IsName(state);
}
}  // namespace

TEST(KnockOutFlow, AnEmptiedComboPoolEndsTheMatchOnceThroughTheSameRoundEnd) {
    // One row per side that can lose. The rows differ in who must be named winner, which panel
    // opens and what is paid: a player's win adds 100 coins, a defeat 0.
    struct Case {
        const char* attacker;
        const char* winner;
        const char* panel;
        int coinsGained;
    };
    const Case cases[] = {{"Player", "Player", "WinPanel", 100},
                          {"Enemy", "Enemy", "FailPanel", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attacker) + " attacks");
        FightSceneFixture f;
        f.preset({1, 0, "E3", "No_Enemy", 0, 2, 0});  // Medium 1: combo blow 6, reward 100
        f.build();
        // With the bell held the opponent's own logic stays off, so the combo requested below is
        // the only thing that touches the pools.
        f.holdTheBell();
        // Recording must be on before the combo is requested, or the knock-out counts further down
        // would miss its event.
        f.engine.events().setRecording(true);
        const bool playerAttacks = std::string(c.attacker) == "Player";
        Entity* receiver = playerAttacks ? f.eFree() : f.pFree();
        // Each fighter has two bodies. The pool, health and knock-out flag are read from the
        // free-fight body, the pose from the combo body.
        Entity* receiverCombo = playerAttacks ? f.eCombo() : f.pCombo();
        receiver->get<HealthSystem>()->CurrentHp = 6;  // the next blow empties it
        Preferences& prefs = f.engine.module<Preferences>();
        const int coins = state::get(prefs, state::kCoin);

        ComboManager& cm = f.cm();
        cm.OnComboClick(c.attacker);
        // The wait stops at the first check that finds the pool at 0 (6 - 6), so the next two
        // expectations look at the middle of the exchange.
        ASSERT_TRUE(f.until([&] { return f.hp(receiver) == 0; }, 5.0f)) << "no blow landed";
        EXPECT_FALSE(receiver->activeSelf()) << "the blow lands in the exchange";
        EXPECT_FALSE(receiver->get<HitReaction>()->knockedOut()) << "not in the middle of it";
        ASSERT_TRUE(f.until([&] { return receiver->get<HitReaction>()->knockedOut(); }, 6.0f))
            << "the emptied pool never knocked him out";
        EXPECT_EQ(cm.winnerPerson, c.winner);
        // The emptied pool leaves the same health of 5 that the struck-loser test writes by hand
        // to bring on its knock-out.
        EXPECT_FLOAT_EQ(f.health(receiver), 5.0f);
        EXPECT_TRUE(receiverCombo->activeSelf() && !receiver->activeSelf())
            << "on the round-end body, and the exchange's return did not undo it";
        EXPECT_TRUE(inState(receiverCombo, "Down")) << "thrown by the combo: he lies still";
        EXPECT_EQ(countLines(f.engine, "\"cause\":\"combo\""), 1);

        f.seconds(2.2f);
        auto* enemyMeter = f.scene().findAny("EnemyComboMeter")->get<ComboMeterBar>();
        auto* playerMeter = f.scene().findAny("PlayerComboMeter")->get<ComboMeterBar>();
        // Only the receiver's pool was hit, so his meter reads 0 and the attacker's stays full.
        EXPECT_FLOAT_EQ((playerAttacks ? enemyMeter : playerMeter)->fraction(), 0.0f);
        EXPECT_FLOAT_EQ((playerAttacks ? playerMeter : enemyMeter)->fraction(), 1.0f);
        EXPECT_EQ(enemyMeter->bar->activeSelf(), !playerAttacks)
            << "the opponent's meter goes 2 s after his pool empties";

        ASSERT_TRUE(f.until([&] { return f.scene().findAny(c.panel)->activeSelf(); }, 30.0f))
            << c.panel << " never opened";
        // Two more seconds with the panel open give a repeated reward or knock-out time to show in
        // the counts below.
        f.seconds(2.0f);
        EXPECT_EQ(state::get(prefs, state::kCoin), coins + c.coinsGained);
        EXPECT_EQ(countLines(f.engine, "\"knock_out\""), 1) << "once a match";
        EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f) << "the panel froze the scene";
        EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
    }
}

TEST(KnockOutFlow, AStruckLoserDropsTheHudShowsItAndTheBellSlowsTheScene) {
    FightSceneFixture f;
    f.preset({1, 0, "E3", "No_Enemy", 0, 1, 7});  // Easy 8: a level the table leaves alone
    f.build();
    f.holdTheBell();
    Preferences& prefs = f.engine.module<Preferences>();
    const int coins = state::get(prefs, state::kCoin);
    Entity* loser = f.eFree();
    Entity* controls = f.scene().findAny("MobileControls");
    Entity* banner = f.scene().findAny("KnockOutBanner");
    ASSERT_TRUE(controls && banner);
    EXPECT_TRUE(controls->activeInHierarchy());
    EXPECT_FALSE(banner->activeSelf());

    // Writing the health directly stands in for a strike and leaves the combo pool alone; two
    // frames are enough for the knock-out to register.
    loser->get<User_Stats>()->Health = 5.0f;
    f.frames(2);
    ASSERT_TRUE(loser->get<HitReaction>()->knockedOut());
    EXPECT_TRUE(inState(f.eCombo(), "Fall")) << "the loser goes down";
    EXPECT_TRUE(banner->activeSelf());
    // Checked before the fade has run: input has to stop at the knock-out, not when the controls
    // vanish. Only components that handle pointers must be disabled.
    for (Component* c : controls->getAllInChildren<Component>(true))
        if (dynamic_cast<UiPointerHandler*>(c)) {
            EXPECT_FALSE(c->enabled()) << c->entity().name() << " still takes input";
        }
    f.seconds(0.6f);
    EXPECT_FALSE(controls->activeSelf()) << "faded away";
    f.seconds(1.0f);
    EXPECT_TRUE(inState(f.eCombo(), "Down")) << "and stays down";

    RagdollPuppet* puppet = loser->getInChildren<RagdollPuppet>(true);
    ASSERT_TRUE(puppet);
    EXPECT_TRUE(puppet->isAlive());
    // Stopping at the first slowed frame ties the puppet and banner checks below to the bell
    // itself.
    ASSERT_TRUE(f.until([&] { return f.engine.timeScale() < 1.0f; }, 6.0f)) << "no slow motion";
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.5f);
    EXPECT_FALSE(puppet->isAlive()) << "the puppet is dead from the bell on";
    EXPECT_FALSE(banner->activeSelf()) << "the banner has cleared for the close view";
    f.seconds(3.3f);  // 1.65 s of game time
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.5f);
    // This brings the wait to 3.5 s of frames, or 1.75 s of game time at half speed, so the slow
    // motion must end between 1.65 s and 1.75 s.
    f.seconds(0.2f);
    EXPECT_FLOAT_EQ(f.engine.timeScale(), 1.0f);

    ASSERT_TRUE(f.until([&] { return f.scene().findAny("WinPanel")->activeSelf(); }, 20.0f));
    EXPECT_EQ(state::get(prefs, state::kCoin), coins + 150) << "an unlisted level still pays";
    EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
}

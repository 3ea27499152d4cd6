// The fight scene as the game builds it: roster activation for both match kinds, a headless
// stretch of free fighting, every combo pair from request to free fighting again, and a punch
// thrown through the real controls and controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "FightSceneFixture.h"
#include "content/WrestlerBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventTrigger.h"

using namespace tb;
using namespace tb::test;
using content::FightSide;

namespace {

struct RosterCase {
    const char* label;
    MatchPreset preset;
    int player, enemy, partner, enemyPartner;  // expected indices; -1: no standby shown
};

void PrintTo(const RosterCase& c, std::ostream* os) {
    *os << c.label;
}

std::vector<Entity*> allWrestlerEntities(const LevelManager& lm) {
    std::vector<Entity*> out;
    for (const auto* list : {&lm.playerSelector, &lm.players, &lm.comboPlayers, &lm.enemySelector,
                             &lm.enemy, &lm.comboEnemy, &lm.s_Player, &lm.s_Enemy})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

}  // namespace

class FightSceneRoster : public ::testing::TestWithParam<RosterCase> {};

TEST_P(FightSceneRoster, ActivatesExactlyTheRosterAndFightsHeadless) {
    const RosterCase& c = GetParam();
    FightSceneFixture f;
    f.preset(c.preset);
    f.build();
    LevelManager& lm = f.roster();
    ASSERT_EQ(lm.players.size(), 11u);
    ASSERT_EQ(allWrestlerEntities(lm).size(), 88u);
    EXPECT_EQ(lm.playerRand, c.player);
    EXPECT_EQ(lm.enemyRand_1, c.enemy);
    EXPECT_EQ(lm.enemySelector[static_cast<std::size_t>(c.enemy)]->name(), c.preset.enemy1);

    std::set<Entity*> expected = {lm.players[c.player], lm.playerSelector[c.player],
                                  lm.enemy[c.enemy], lm.enemySelector[c.enemy]};
    // The fight's start switch draws the partner anew, never the player's own wrestler.
    const int partner =
        c.partner >= 0 ? state::get(f.engine.module<Preferences>(), state::kS_Player) : -1;
    if (c.partner >= 0) {
        EXPECT_NE(partner, c.player);
        EXPECT_EQ(lm.s_playerRand, partner);
        expected.insert(lm.s_Player[static_cast<std::size_t>(partner)]);
    }
    if (c.enemyPartner >= 0) expected.insert(lm.s_Enemy[static_cast<std::size_t>(c.enemyPartner)]);
    std::set<Entity*> active;
    for (Entity* e : allWrestlerEntities(lm))
        if (e->activeSelf()) active.insert(e);
    EXPECT_EQ(active, expected);

    f.frames(600);
    // Whatever happened in the ring, nobody else came in, and each fighter is shown by one body.
    for (Entity* e : allWrestlerEntities(lm)) {
        const bool inRing = e == f.pFree() || e == f.eFree() || e == f.pCombo() || e == f.eCombo();
        if (!inRing) {
            EXPECT_EQ(e->activeSelf(), expected.count(e) == 1) << e->name();
        }
    }
    EXPECT_NE(f.pFree()->activeSelf(), f.pCombo()->activeSelf());
    EXPECT_NE(f.eFree()->activeSelf(), f.eCombo()->activeSelf());
    EXPECT_TRUE(f.settings().RoundStarted) << "the bell rang";
    for (Entity* e : {f.pFree(), f.eFree()})
        EXPECT_LT(glm::length(e->transform().position()), 6.0f) << e->name();
    EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
}

INSTANTIATE_TEST_SUITE_P(
    Presets, FightSceneRoster,
    ::testing::Values(
        RosterCase{"EasyLevel1OneOnOne", {1, 0, "E3", "No_Enemy", 0, 1, 0}, 0, 2, -1, -1},
        RosterCase{"TagTeam", {2, 4, "E7", "E9", 6, 2, 3}, 4, 6, 6, 8}),
    [](const ::testing::TestParamInfo<RosterCase>& p) { return std::string(p.param.label); });

// Seven combos in a row play the seven pairs in order, the opponent attacking every other one:
// the bodies meet, the receiver loses one combo blow, and both fighters are back on their
// free-fight bodies near where they met.
TEST(FightSceneCombos, EveryPairClosesDealsItsBlowOnceAndEnds) {
    FightSceneFixture f;
    f.preset({1, 0, "E3", "No_Enemy", 0, 2, 0});  // Medium: the full combo blow for both sides
    f.build();
    f.holdTheBell();
    ComboManager& cm = f.cm();
    const int blow = 6;  // the Medium level-1 row of the level table
    for (int pair = 0; pair < 7; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const bool playerAttacks = pair % 2 == 0;
        Entity* receiverFree = playerAttacks ? f.eFree() : f.pFree();
        // A full pool: above the refusal line, and one blow cannot empty it.
        HealthSystem* pool = receiverFree->get<HealthSystem>();
        pool->CurrentHp = pool->MaxHp;
        const int before = f.hp(receiverFree);
        ASSERT_EQ(cm.randAnimator, pair);
        cm.OnComboClick(playerAttacks ? "Player" : "Enemy");
        ASSERT_TRUE(f.until([&] { return cm.isComboActive; }, 1.0f));
        ASSERT_TRUE(f.until([&] { return !cm.isComboActive; }, 3.0f)) << "the bodies never met";
        EXPECT_LE(f.apart(f.pCombo(), f.eCombo()), 1.0f);
        EXPECT_EQ(cm.isPostioned, playerAttacks);
        ASSERT_TRUE(f.until([&] { return cm.comboPerson.empty(); }, 6.0f)) << "no completion";
        EXPECT_EQ(f.hp(receiverFree), before - blow) << "one blow per combo";
        EXPECT_TRUE(f.pFree()->activeSelf() && f.eFree()->activeSelf());
        EXPECT_FALSE(f.pCombo()->activeSelf() || f.eCombo()->activeSelf());
        EXPECT_LT(f.apart(f.pFree(), f.eFree()), 2.5f);
        for (Entity* e : {f.pFree(), f.eFree()})
            EXPECT_LT(glm::length(e->transform().position()), 6.0f);
        f.seconds(0.5f);
    }
    EXPECT_EQ(cm.randAnimator, 0) << "the order wraps after the seventh";
}

// A punch from the punch control: the controller's events set the swing, test the reach and
// take the opponent's health; out of reach it misses.
TEST(FightScenePunch, LandsAtCloseRangeAndMissesFromAfar) {
    const struct {
        float apartM;
        float healthAfter;
    } cases[] = {{0.9f, 100.0f - (3.0f + 2.0f)},  // style 0 deals 3, the Easy addition 2
                 {2.0f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apartM);
        FightSceneFixture f;
        f.preset({1, 0, "E3", "No_Enemy", 0, 1, 0});
        f.build();
        f.bellWithAQuietOpponent();
        Entity* enemy = f.eFree();
        const Vec3 e = enemy->transform().position();
        f.pFree()->transform().setPosition(e - Vec3(c.apartM, 0.0f, 0.0f));
        Entity* punch = f.scene().find("PunchButton");
        ASSERT_TRUE(punch);
        punch->get<UiEventTrigger>()->onPointerDown(UiPointerEvent{});
        f.seconds(0.3f);
        punch->get<UiEventTrigger>()->onPointerUp(UiPointerEvent{});
        f.seconds(1.2f);
        EXPECT_NEAR(f.health(enemy), c.healthAfter, 0.05f)
            << "the swing weakens with the stamina it costs";
        EXPECT_FLOAT_EQ(f.health(f.pFree()), 100.0f);
    }
}

// The round end stages the two combo bodies with the winner and loser controllers; whether they
// start on a round-end point's spots or apart in a corner, they settle and the count begins.
TEST(FightSceneRoundEnd, WinnerAndLoserSettleWithinReach) {
    const struct {
        const char* label;
        Vec3 player, enemy;
        const char* winner;
    } cases[] = {{"near a point", {-1.0f, 0.0f, 0.2f}, {0.2f, 0.0f, 0.2f}, "Player"},
                 {"apart in a corner", {2.6f, 0.0f, 2.6f}, {2.6f, 0.0f, 1.2f}, "Enemy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FightSceneFixture f;
        f.preset({1, 0, "E3", "No_Enemy", 0, 1, 0});
        f.build();
        f.holdTheBell();
        f.pFree()->transform().setPosition(c.player);
        f.eFree()->transform().setPosition(c.enemy);
        ComboManager& cm = f.cm();
        cm.RoundEnd(c.winner);
        ASSERT_TRUE(cm.isRoundEned);
        ASSERT_TRUE(f.until([&] { return !cm.isRoundEned; }, 4.0f)) << "the bodies never settled";
        EXPECT_LT(f.apart(f.pCombo(), f.eCombo()), 1.0f);
        f.seconds(3.2f);
        Entity* winner = std::string(c.winner) == "Player" ? f.pCombo() : f.eCombo();
        Entity* loser = winner == f.pCombo() ? f.eCombo() : f.pCombo();
        EXPECT_TRUE(winner->get<Animator>()->GetCurrentAnimatorStateInfo().IsName("Win"));
        EXPECT_TRUE(loser->get<Animator>()->GetCurrentAnimatorStateInfo().IsName("Lose"));
        EXPECT_LT(f.apart(f.pCombo(), f.eCombo()), 1.0f) << "nobody walked off";
    }
}

// Whole matches through the on-screen controls alone: walk in with the joystick, punch and kick
// whenever in reach. The opponent fights back; every match ends on a panel within the ring, some
// are won, and a won one pays the level's coins.
TEST(FightSceneMatch, MatchesThroughTheControlsEndOnAPanel) {
    int wins = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FightSceneFixture f;
        f.engine.random().reseed(static_cast<std::uint64_t>(seed));
        f.preset({1, 0, "E3", "No_Enemy", 0, 1, 0});
        f.build();
        Scene& s = f.scene();
        UiEventTrigger* stick = s.find("Joystick")->get<UiEventTrigger>();
        UiEventTrigger* punch = s.find("PunchButton")->get<UiEventTrigger>();
        UiEventTrigger* kick = s.find("KickButton")->get<UiEventTrigger>();
        Entity* winPanel = s.findAny("WinPanel");
        Entity* failPanel = s.findAny("FailPanel");
        const Vec2 rest(360.0f, 300.0f);
        UiPointerEvent touch;
        bool steering = false;
        float widest = 0.0f;  // farthest a free-fight body got from the ring's centre lines
        const int coinsBefore = state::get(f.engine.module<Preferences>(), state::kCoin);
        int frame = 0;
        for (; frame < 60 * 240 && !winPanel->activeSelf() && !failPanel->activeSelf(); ++frame) {
            Entity* me = f.pFree();
            Entity* them = f.eFree();
            for (Entity* e : {me, them}) {
                const Vec3 at = e->transform().position();
                widest = std::max({widest, std::abs(at.x), std::abs(at.z)});
            }
            if (me->activeSelf() && them->activeSelf()) {
                const bool far = f.apart(me, them) > 1.0f;
                if (far && !steering) {
                    touch.position = rest;
                    stick->onPointerDown(touch);
                    touch.position = rest + Vec2(200.0f, 0.0f);  // towards the opponent
                    stick->onDrag(touch);
                    steering = true;
                } else if (!far && steering) {
                    stick->onPointerUp(touch);
                    steering = false;
                }
                // A press, a release 1/6 s later, the next press once the control takes one.
                if (!far && frame % 50 == 0)
                    (frame % 150 == 0 ? kick : punch)->onPointerDown(touch);
            }
            if (frame % 50 == 10) {
                punch->onPointerUp(touch);
                kick->onPointerUp(touch);
            }
            f.engine.runFrame(kHeadlessFrameSec);
        }
        ASSERT_TRUE(winPanel->activeSelf() || failPanel->activeSelf())
            << "no panel after " << frame / 60 << " s";
        EXPECT_LE(widest, 3.0f) << "the ropes hold the fighters in the ring";
        const int coinsAfter = state::get(f.engine.module<Preferences>(), state::kCoin);
        if (winPanel->activeSelf()) {
            ++wins;
            EXPECT_GT(coinsAfter, coinsBefore);
        } else {
            EXPECT_EQ(coinsAfter, coinsBefore);
        }
    }
    EXPECT_GT(wins, 0);
}

// Block and dodge controls show on the body: the guard holds while the control is held, a dodge
// press plays one side-step, and both return to free movement.
TEST(FightSceneDefence, GuardHoldsWhileHeldAndADodgeStepsOnce) {
    FightSceneFixture f;
    f.preset({1, 0, "E3", "No_Enemy", 0, 1, 0});
    f.build();
    f.bellWithAQuietOpponent();
    Animator* anim = f.pFree()->get<Animator>();
    auto state = [&] { return anim->GetCurrentAnimatorStateInfo().name(); };
    UiEventTrigger* block = f.scene().find("BlockButton")->get<UiEventTrigger>();
    UiEventTrigger* dodge = f.scene().find("DodgeButton")->get<UiEventTrigger>();
    block->onPointerDown(UiPointerEvent{});
    f.seconds(1.5f);
    EXPECT_EQ(state(), "Block");
    block->onPointerUp(UiPointerEvent{});
    f.seconds(0.3f);
    EXPECT_EQ(state(), "Locomotion");

    dodge->onPointerDown(UiPointerEvent{});
    int dodgeFrames = 0;
    for (int i = 0; i < 120; ++i) {
        f.frames(1);
        if (state() == "Dodge") ++dodgeFrames;
    }
    EXPECT_GT(dodgeFrames, 10);
    EXPECT_LT(dodgeFrames, 40) << "one step per press, even while it is held";
    EXPECT_EQ(state(), "Locomotion");
    dodge->onPointerUp(UiPointerEvent{});
}

// The combo control starts a combo, and after the move it rests a few seconds before it takes
// the next one.
TEST(FightSceneCombos, TheComboControlRestsAfterAMove) {
    FightSceneFixture f;
    f.preset({1, 0, "E3", "No_Enemy", 0, 1, 0});
    f.build();
    f.holdTheBell();
    UiButton* control = f.scene().find("ComboButton")->get<UiButton>();
    ComboManager& cm = f.cm();
    ASSERT_TRUE(control->interactable);
    control->click();
    ASSERT_TRUE(f.until([&] { return cm.isComboActive; }, 1.0f));
    ASSERT_TRUE(f.until([&] { return !cm.isComboActive && cm.comboPerson.empty(); }, 8.0f));
    f.seconds(4.0f);
    EXPECT_FALSE(control->interactable) << "still resting";
    control->click();
    f.seconds(0.5f);
    EXPECT_FALSE(cm.isComboActive) << "a press on a resting control does nothing";
    f.seconds(1.5f);
    EXPECT_TRUE(control->interactable);
}

// At the bell the fighters greet each other: both left fists reach for the bump's targets at
// full weight while they stand apart, and let go once they have met.
TEST(FightSceneGreeting, LeftFistsReachForTheBumpUntilTheFightersMeet) {
    FightSceneFixture f;
    f.preset({});
    f.build();
    ASSERT_TRUE(f.until([&] { return f.settings().RoundStarted; }, 10.0f)) << "the bell never rang";
    f.frames(2);
    const FKManage& fk = f.settings();
    ASSERT_TRUE(fk.fistTarget1 && fk.fistTarget2);
    for (auto [body, target] :
         {std::pair{f.pFree(), fk.fistTarget1}, std::pair{f.eFree(), fk.fistTarget2}}) {
        SCOPED_TRACE(body->name());
        const IkGoal& fist = body->get<Animator>()->ikGoal(AvatarIKGoal::LeftHand);
        EXPECT_FLOAT_EQ(fist.positionWeight, 1.0f);
        EXPECT_LT(distance(fist.position, target->transform().position()), 1e-4f);
        EXPECT_EQ(body->get<Animator>()->ikGoal(AvatarIKGoal::RightHand).positionWeight, 0.0f);
    }
    // Fighting ends the greeting: the opponent comes in and swings.
    ASSERT_TRUE(f.until([&] { return f.settings().Fistbumped; }, 20.0f))
        << "the greeting never ended";
    f.frames(2);
    for (Entity* body : {f.pFree(), f.eFree()})
        EXPECT_EQ(body->get<Animator>()->ikGoal(AvatarIKGoal::LeftHand).positionWeight, 0.0f)
            << body->name();
}

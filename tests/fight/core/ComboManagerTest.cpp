// The combo exchange from request to the return to free fighting, its per-frame checks, and
// the round end's staging of winner and loser.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fight/FightFixture.h"
#include "platform/core/Log.h"

using namespace tb;
using namespace tb::test;

namespace {

// GoogleTest builds a new ComboTest, and with it a new fight, for each TEST_F, so the pair index,
// timers, hit points and view changed by one test never reach the next.
struct ComboTest : ::testing::Test {
    FightFixture f;
    void SetUp() override {
        f.preset(2, 0);  // Medium level 1: combo blows remove 6
        f.build();
    }
    float apart(Entity* a, Entity* b) {
        return distance(a->transform().position(), b->transform().position());
    }
};

// Counts recorded lines, not occurrences. The closing quote is part of the search text, so
// "combo_start" cannot match a longer event name that merely begins that way. Callers switch
// recording on before the action they want counted.
int eventsNamed(Engine& e, const std::string& name) {
    int n = 0;
    for (const std::string& line : e.events().recorded())
        n += line.find("\"event\":\"" + name + "\"") != std::string::npos;
    return n;
}

}  // namespace

TEST_F(ComboTest, PlayerComboRunsFromRequestToFreeFightingAgain) {
    ComboManager& cm = *f.cm;
    // Kept before any zooming, so the check at the combo's end compares with whatever view the
    // fight was set up with instead of a fixed number.
    const float setUpView = cm.cameraViewValue;
    EXPECT_EQ(cm.comboPerson, "Player");
    EXPECT_TRUE(cm.hammerAttackHappening) << "no hammer before the ring entry";
    // The player zooms out before the move; the move's end gives the fight its view back.
    cm.CameraZoomOut();
    cm.CameraZoomOut();
    EXPECT_EQ(cm.cameraViewValue, setUpView + 2.0f);

    // The combo control, pressed as the HUD wires it.
    f.comboButton->get<UiButton>()->click();
    EXPECT_FALSE(f.pCombo()->activeSelf());
    // The two waits straddle the set-up delay: at 0.3 s the free bodies must still show, and at
    // 0.3 + 0.15 = 0.45 s the combo bodies must have replaced them.
    f.seconds(0.3f);
    EXPECT_TRUE(f.pFree()->activeSelf()) << "set-up waits 0.4 s";
    f.seconds(0.15f);
    ASSERT_TRUE(f.pCombo()->activeSelf());
    EXPECT_FALSE(f.pFree()->activeSelf());
    EXPECT_TRUE(f.eCombo()->activeSelf());
    EXPECT_FALSE(f.eFree()->activeSelf());
    EXPECT_EQ(f.pivot->get<Animator>()->GetInteger("Zoom"), 2);
    EXPECT_FALSE(f.comboButton->get<UiButton>()->interactable) << "no combo control during a move";

    // The bodies walk towards each other; contact starts the move and the slow-down.
    int guard = 0;
    while (cm.isComboActive && guard++ < 300) f.frames(1);
    ASSERT_FALSE(cm.isComboActive);
    EXPECT_LE(apart(f.pCombo(), f.eCombo()), 1.0f);
    // The pair index started at 0 and has already moved on here, with the move only just begun: it
    // advances at contact, not at the request or at the combo's end.
    EXPECT_EQ(cm.randAnimator, 1);
    EXPECT_TRUE(cm.isPostioned);
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("playerCombo"));
    // Two samples bracket the slow-down: 0.65 s after contact the speed is 0.6, and 0.65 + 0.6 =
    // 1.25 s after contact it is back to 1.
    f.seconds(0.65f);
    EXPECT_FLOAT_EQ(f.pCombo()->get<Animator>()->speed, 0.6f);
    // Hit points are read from the free-fight bodies even while these are inactive and the combo
    // bodies are performing. That is why the loss shows on eFree in the middle of the move.
    EXPECT_EQ(f.hp(f.eFree()), f.fullHp(f.eFree()) - 6)
        << "the receiving state dealt the level's combo blow";
    EXPECT_EQ(f.hp(f.pFree()), f.fullHp(f.pFree()));
    f.seconds(0.6f);
    EXPECT_FLOAT_EQ(f.eCombo()->get<Animator>()->speed, 1.0f);

    guard = 0;
    while (!cm.isComboOver && guard++ < 600) f.frames(1);
    ASSERT_TRUE(cm.isComboOver) << "the completion event ended the combo";
    // Repeats the check made during the move. A receiving state that dealt its blow again before
    // completion would leave the opponent 12 down instead of 6.
    EXPECT_EQ(f.hp(f.eFree()), f.fullHp(f.eFree()) - 6) << "damage once per combo";
    EXPECT_TRUE(f.pFree()->activeSelf());
    EXPECT_FALSE(f.eCombo()->activeSelf());
    EXPECT_NEAR(f.eFree()->transform().position().y, 0.3f, 1e-5f) << "the receiver is set down";
    EXPECT_EQ(cm.comboPerson, "");
    EXPECT_EQ(cm.cameraViewValue, setUpView) << "every combo end restores the fight's view";
    EXPECT_EQ(f.pivot->get<Animator>()->GetInteger("Zoom"), 1);
    // Set by hand so that the false read 8.1 s later must come from the delayed opening that the
    // combo's end started, not from a value left over from earlier in the test.
    cm.hammerAttackHappening = true;
    f.seconds(8.1f);
    EXPECT_FALSE(cm.hammerAttackHappening) << "hammer attacks open 8 s after a combo";
}

TEST_F(ComboTest, RequestsAreRefusedOrRedirected) {
    // The arrange step runs on a built fight just before the request, and starts says whether that
    // request may lead to a combo.
    struct Case {
        const char* what;
        std::function<void(FightFixture&)> arrange;
        bool starts;
    };
    // The health rows pin the border: 1 hit point on either side refuses the combo, 2 still allows
    // it. The inside rows show that one flag alone is not enough to refuse; both must be set.
    const Case cases[] = {
        {"healthy fighters", [](FightFixture&) {}, true},
        {"player hit points 1",
         [](FightFixture& x) { x.pFree()->get<HealthSystem>()->CurrentHp = 1; }, false},
        {"opponent hit points 1",
         [](FightFixture& x) { x.eFree()->get<HealthSystem>()->CurrentHp = 1; }, false},
        {"opponent hit points 2",
         [](FightFixture& x) { x.eFree()->get<HealthSystem>()->CurrentHp = 2; }, true},
        {"ring entry running", [](FightFixture& x) { x.cm->isEntryCombo = true; }, false},
        {"both inside", [](FightFixture& x) { x.cm->isPlayerInside = x.cm->isEnemyInside = true; },
         false},
        {"only one inside", [](FightFixture& x) { x.cm->isPlayerInside = true; }, true},
        {"at the chair", [](FightFixture& x) { x.cm->isChairNear = true; }, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own fight, because an accepted request swaps bodies and would change
        // the starting point of the rows after it.
        FightFixture x;
        x.preset(1, 0);
        x.build();
        x.engine.events().setRecording(true);
        c.arrange(x);
        x.cm->OnComboClick("Player");
        // Longer than the 0.4-s set-up, so an accepted request has had time to record its start,
        // and a count of 0 really means a refusal.
        x.seconds(0.5f);
        EXPECT_EQ(eventsNamed(x.engine, "combo_start"), c.starts ? 1 : 0) << c.what;
        // A request at a prop is the prop attack's, never the combo's.
        EXPECT_EQ(x.cm->chairTablePerson, std::string(c.what) == "at the chair" ? "Player" : "")
            << c.what;
    }
}

TEST_F(ComboTest, CombosCycleThroughThePairsAndTheOpponentAttacksWithHalvesSwapped) {
    ComboManager& cm = *f.cm;
    std::vector<int> order;
    for (int n = 0; n < 4; ++n) {
        // The index is noted before each request, so the list holds the pair each combo is about
        // to use. 0, 1, 2, 0 shows three pairs and the wrap back to the first.
        order.push_back(cm.randAnimator);
        cm.OnComboClick(n == 3 ? "Enemy" : "Player");
        int guard = 0;
        // The flag stays true after a finished combo. Without this reset the loop could end before
        // a single frame of the new combo had run, and the later totals would be wrong.
        cm.isComboOver = false;
        while (!cm.isComboOver && guard++ < 900) f.frames(1);
        ASSERT_TRUE(cm.isComboOver) << "combo " << n;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FALSE(cm.isPostioned) << "the last combo had the opponent attacking";
    EXPECT_EQ(f.hp(f.pFree()), f.fullHp(f.pFree()) - 6)
        << "the player received the opponent's combo";
    // The first three rounds have the player attacking at 6 a blow, so the opponent is down 18.
    // The fourth has the sides swapped and costs the player 6.
    EXPECT_EQ(f.hp(f.eFree()), f.fullHp(f.eFree()) - 3 * 6);
}

TEST_F(ComboTest, ControlAvailabilityFollowsCooldownAndZones) {
    ComboManager& cm = *f.cm;
    // The control's state is worked out in a per-frame check, so a frame has to run before it can
    // be read. The same holds after the zone flags are changed further down.
    f.frames(1);
    EXPECT_TRUE(f.comboButton->get<UiButton>()->interactable);
    EXPECT_TRUE(f.fill->activeSelf());
    cm.PlayerComboButtonNonIteractive(2.0f);
    // Brackets the 2-s cooldown: still blocked at 1.9 s, open again at 1.9 + 0.2 = 2.1 s. The fill
    // entity goes dark together with the control.
    f.seconds(1.9f);
    EXPECT_FALSE(f.comboButton->get<UiButton>()->interactable);
    EXPECT_FALSE(f.fill->activeSelf());
    f.seconds(0.2f);
    EXPECT_TRUE(f.comboButton->get<UiButton>()->interactable);
    cm.isPlayerInside = cm.isEnemyInside = true;
    f.frames(1);
    EXPECT_FALSE(f.comboButton->get<UiButton>()->interactable);
}

TEST_F(ComboTest, OpponentCounterAndTaunts) {
    ComboManager& cm = *f.cm;
    // On its combo body the opponent's counter resets without a request.
    f.eFree()->SetActive(false);
    cm.enemyComboCounter = 2;
    f.frames(1);
    EXPECT_EQ(cm.enemyComboCounter, 0);
    // Outlasts the 0.4-s set-up. Had the counter's reset also asked for a combo, its combo body
    // would be showing by now.
    f.seconds(0.5f);
    EXPECT_FALSE(f.pCombo()->activeSelf());
    f.eFree()->SetActive(true);

    // Taunts wait until the fighters stand more than 1.4 apart.
    f.pFree()->transform().setPosition({0, 0, 0});
    f.eFree()->transform().setPosition({0, 0, 1.4f});
    cm.tauntOfEnemy = cm.tauntOfPlayer = true;
    f.frames(1);
    EXPECT_TRUE(cm.tauntOfEnemy) << "exactly 1.4 apart is still too close";
    f.eFree()->transform().setPosition({0, 0, 1.5f});
    f.frames(1);
    EXPECT_FALSE(cm.tauntOfEnemy);
    EXPECT_FALSE(cm.tauntOfPlayer);
    EXPECT_TRUE(cm.tauntDelay);
    // The test accepts a range of taunts instead of one fixed number. 0 would mean that no taunt
    // was chosen.
    const int taunt = f.pFree()->get<Animator>()->GetInteger("PlayerTaunt");
    EXPECT_GE(taunt, 1);
    EXPECT_LE(taunt, 3);
    EXPECT_GE(f.eFree()->get<Animator>()->GetInteger("EnemyTaunt"), 1);
    // Called directly instead of being waited for. It clears the delay flag that the taunt above
    // raised.
    cm.EnemyTaunt();
    EXPECT_FALSE(cm.tauntDelay);

    // The view spans 44 to 56 in steps of 1, so 12 calls cross the whole range. Twenty calls each
    // way run past both ends and show that the value stops at its limits.
    for (int i = 0; i < 20; ++i) cm.CameraZoomOut();
    EXPECT_EQ(cm.cameraViewValue, 56.0f);
    for (int i = 0; i < 20; ++i) cm.CameraZoomIn();
    EXPECT_EQ(cm.cameraViewValue, 44.0f);
}

TEST_F(ComboTest, RoundEndStagesWinnerAndLoserAndStartsThePinCount) {
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    f.pFree()->transform().setPosition({0.2f, 0, -1});
    cm.RoundEnd("Player");
    EXPECT_EQ(cm.winnerPerson, "Player");
    EXPECT_TRUE(f.pCombo()->activeSelf());
    EXPECT_FALSE(f.pFree()->activeSelf());
    // The player was within 1.5 of the point: winner's spot for him, loser's for the opponent.
    EXPECT_NEAR(f.pCombo()->transform().position().z, -1.4f, 1e-5f);
    EXPECT_NEAR(f.eCombo()->transform().position().z, -0.6f, 1e-5f);
    EXPECT_TRUE(cm.isRoundEned);
    // The bodies stand 0.8 apart, at -1.4 and -0.6, which is within the 1.0 that counts as
    // settled. One frame's check is therefore enough to end the wait.
    f.frames(1);
    EXPECT_FALSE(cm.isRoundEned) << "the two spots are settled at once";
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("Idle"));
    // Brackets the pause between settling and the celebration: no win move at about 2.9 s, the win
    // move at about 3.1 s.
    f.seconds(2.9f);
    EXPECT_FALSE(f.pCombo()->get<Animator>()->GetBool("Win"));
    f.seconds(0.2f);
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("Win"));
    EXPECT_TRUE(f.eCombo()->get<Animator>()->GetBool("Lose"));
    EXPECT_FALSE(f.hud->music->get<AudioSource>()->enabled()) << "the match music stops";
    f.seconds(3.6f);
    int counts = 0;
    for (const std::string& line : f.engine.events().recorded())
        counts += line.find("pin_count") != std::string::npos;
    EXPECT_EQ(counts, 3) << "1, 2, 3";
}

// A knock-out can land in any phase of a combo: the round end's staging must hold whatever the
// exchange was doing, and nothing may bring the fighters back to free fighting afterwards.
TEST(ComboRoundEnd, TheRoundEndHoldsWhateverPhaseTheComboWasIn) {
    struct Case {
        const char* what;
        const char* side;
        // Chosen around the 0.4-s set-up: 0.2 and 0.35 fall before the bodies are swapped, 0.45
        // just after the swap while they still approach, and 1.6 in the move itself.
        float afterRequestSec;  // when the knock-out lands
    };
    const Case cases[] = {
        {"player set-up pending", "Player", 0.2f},
        {"opponent set-up pending", "Enemy", 0.35f},
        {"closing in", "Player", 0.45f},
        {"playing", "Enemy", 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        f.engine.events().setRecording(true);
        cm.OnComboClick(c.side);
        f.seconds(c.afterRequestSec);
        cm.RoundEnd("Enemy");
        // Taken after the round end, because the later phases have already recorded a start of
        // their own. Only an increase from here on is a failure, whatever the number is now.
        const int combosAtRoundEnd = eventsNamed(f.engine, "combo_start");
        // The content may still deliver the old move's completion event.
        f.seconds(0.5f);
        cm.onAnimationComplete();
        int framesFree = 0;
        // Looks at every frame for 20 s instead of only at the end, so a free body that flashes up
        // for one frame is caught. The span also outlasts the 12-s limit on a stuck combo.
        for (int i = 0; i < 20 * 60; ++i) {
            f.frames(1);
            framesFree += f.pFree()->activeSelf() || f.eFree()->activeSelf();
        }
        EXPECT_EQ(framesFree, 0) << "frames in which a fighter was back to free fighting";
        EXPECT_TRUE(f.pCombo()->activeSelf());
        EXPECT_TRUE(f.eCombo()->activeSelf());
        EXPECT_EQ(f.pCombo()->get<Animator>()->controller()->name(), "Loser")
            << "the winner's and loser's moves stay loaded";
        EXPECT_EQ(f.eCombo()->get<Animator>()->controller()->name(), "Winner");
        EXPECT_EQ(eventsNamed(f.engine, "combo_start"), combosAtRoundEnd)
            << "no combo starts after the round end";
        EXPECT_FALSE(cm.isComboActive);
        EXPECT_FLOAT_EQ(f.pCombo()->get<Animator>()->speed, 1.0f)
            << "the combo's slow-down does not reach the finale";
        EXPECT_TRUE(f.eCombo()->get<Animator>()->GetBool("Win")) << "the celebration ran";
        EXPECT_EQ(eventsNamed(f.engine, "pin_count"), 3);
    }
}

namespace {

// A combo half that stands where it was put: the two bodies never close in.
ControllerPtr standStillController(const char* flag) {
    // The flag is declared as a parameter, but no transition uses it. Setting it therefore changes
    // nothing, and the body stays in its single state without walking.
    AnimatorControllerDesc d;
    d.name = "TestStandStill";
    d.parameters.push_back({flag, AnimatorParamType::Bool});
    d.states.push_back({"Stand", MotionKind::Clip, makeClip("stand", 1.0f, true)});
    return mustBuild(d);
}

// Diverts log output into a list for as long as the object lives. The sink holds a pointer to this
// object, so an instance must stay where it was made and not be copied.
struct LogLines {
    std::vector<std::string> lines;
    LogSink previous;
    LogLines() {
        previous = setLogSink([this](LogLevel, const std::string& t) { lines.push_back(t); });
    }
    // The earlier sink has to come back before the list is gone, or the next log message would be
    // written into a destroyed vector.
    ~LogLines() { setLogSink(previous); }
    int containing(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

// The combo runs from request to completion within `limitSec`; false when it did not.
bool playCombo(FightFixture& f, const char* side, float limitSec = 15.0f) {
    // Clears the result of any earlier combo first, otherwise the loop would not run and the
    // function would report success at once. The default limit of 15 s allows 15 * 60 = 900
    // frames.
    f.cm->isComboOver = false;
    f.cm->OnComboClick(side);
    for (int i = 0; i < static_cast<int>(limitSec * 60.0f) && !f.cm->isComboOver; ++i) f.frames(1);
    return f.cm->isComboOver;
}

}  // namespace

// A second request inside the 0.4-s set-up window, from either side, is refused: one exchange
// runs, it ends cleanly, and the next request after it plays as usual.
TEST(ComboGuard, ASecondRequestInsideTheSetUpWindowIsRefused) {
    struct Case {
        const char* first;
        const char* second;
        float gapSec;
    };
    // Every gap is shorter than 0.4 s, so the second request always meets a set-up still pending.
    // The rows cover all four orders of the two sides.
    const Case cases[] = {
        {"Player", "Player", 0.0f},
        {"Player", "Enemy", 0.2f},
        {"Enemy", "Player", 0.35f},
        {"Enemy", "Enemy", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + " after " +
                     std::to_string(c.gapSec) + " s");
        FightFixture f;
        f.preset(2, 0);  // combo blow 6
        f.build();
        ComboManager& cm = *f.cm;
        f.engine.events().setRecording(true);
        cm.OnComboClick(c.first);
        EXPECT_TRUE(cm.comboSetupPending());
        f.seconds(c.gapSec);
        cm.OnComboClick(c.second);
        int guard = 0;
        while (!cm.isComboOver && guard++ < 900) f.frames(1);
        ASSERT_TRUE(cm.isComboOver);
        f.seconds(0.5f);  // long enough for a second set-up to have shown itself
        EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 1);
        EXPECT_EQ(cm.randAnimator, 1) << "one pair used";
        EXPECT_FALSE(cm.comboSetupPending());
        EXPECT_FALSE(cm.scriptedExchangeRunning());
        EXPECT_FALSE(cm.isComboActive);
        EXPECT_TRUE(f.pFree()->activeSelf());
        EXPECT_TRUE(f.eFree()->activeSelf());
        EXPECT_FALSE(f.pCombo()->activeSelf());
        // The side that did not make the first request takes the blow. Had the second request
        // replaced the first, the loss would be on the wrong fighter; had both run, there would be
        // more than one blow.
        Entity* receiver = std::string(c.first) == "Player" ? f.eFree() : f.pFree();
        EXPECT_EQ(f.hp(receiver), f.fullHp(receiver) - 6) << "one blow";

        // Nothing was left behind: the next request runs the next pair and deals its blow.
        ASSERT_TRUE(playCombo(f, c.second));
        EXPECT_EQ(cm.randAnimator, 2);
        EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 2);
    }
}

TEST(ComboGuard, ARequestWhileAMoveRunsIsRefused) {
    FightFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    f.engine.events().setRecording(true);
    cm.OnComboClick("Player");
    // Just past the 0.4-s set-up, so the bodies are already staged and moving when the second
    // request arrives.
    f.seconds(0.45f);
    ASSERT_TRUE(cm.scriptedExchangeRunning());
    const Vec3 where = f.pCombo()->transform().position();
    cm.OnComboClick("Enemy");
    f.seconds(0.5f);
    EXPECT_EQ(eventsNamed(f.engine, "combo_start"), 1);
    EXPECT_GT(distance(f.pCombo()->transform().position(), where), 0.2f)
        << "the move went on, not staged again";
}

// Exchanges whose end never comes are ended by the watchdog, not before a generous time, with
// both fighters free again and nothing left that would spoil the next combo.
TEST(ComboWatchdog, AStuckComboEndsAndTheNextOnePlays) {
    struct Case {
        const char* what;
        bool closesIn;
        bool completes;
        float clipSec;  // of the receiving move
        float limitSec;
    };
    // The limits show the rule: a 3-s clip gives 3 * 3 = 9 s, so the 12-s minimum applies, while a
    // 5-s clip gives 3 * 5 = 15 s, which is longer and wins.
    const Case cases[] = {
        {"bodies never close in", false, true, 3.0f, 12.0f},
        {"completion event never comes", true, false, 3.0f, 12.0f},
        {"long move, no completion", true, false, 5.0f, 15.0f},  // three plays of its clip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        f.preset(2, 0);
        f.build();
        ComboManager& cm = *f.cm;
        // A fresh fight starts with pair 0, so the faulty controllers go into slot 0 and must be
        // in place before the request.
        if (!c.closesIn) {
            cm.comboPlayersAnimator[0] = standStillController("playerCombo");
            cm.comboEnemiesAnimator[0] = standStillController("enemyCombo");
        } else {
            cm.comboPlayersAnimator[0] = attackerController(c.clipSec);
            cm.comboEnemiesAnimator[0] = receiverController("JPBOM_Y", c.clipSec, c.completes);
        }
        // Declared after the fixture, so it is destroyed first and the normal sink is back before
        // the fight is torn down.
        LogLines log;
        f.engine.events().setRecording(true);
        cm.OnComboClick("Player");
        // The limit counts from the end of the 0.4-s set-up. For 12 s it falls at 12.4: this wait
        // stops at 12.2, and the next 0.4 s reaches 12.6.
        f.seconds(0.4f + c.limitSec - 0.2f);
        EXPECT_TRUE(cm.scriptedExchangeRunning()) << "ended early";
        EXPECT_TRUE(f.pCombo()->activeSelf());
        EXPECT_EQ(log.containing("combo exchange has not finished"), 0);
        f.seconds(0.4f);
        EXPECT_FALSE(cm.scriptedExchangeRunning());
        EXPECT_EQ(log.containing("combo exchange has not finished"), 1);
        EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 1);
        EXPECT_TRUE(f.pFree()->activeSelf());
        EXPECT_TRUE(f.eFree()->activeSelf());
        EXPECT_FALSE(f.pCombo()->activeSelf());
        EXPECT_FALSE(f.eCombo()->activeSelf());
        EXPECT_FALSE(cm.isComboActive);
        EXPECT_EQ(cm.comboPerson, "");
        EXPECT_EQ(f.pivot->get<Animator>()->GetInteger("Zoom"), 1);
        // Whether the stuck combo dealt its blow depends on the row, so the next combo's damage is
        // measured from this reading instead of from full health.
        const int hpAfterStuck = f.hp(f.eFree());

        // The next pair is a sound one (a move that never made contact keeps its turn): it
        // plays to its end and its blow lands.
        EXPECT_EQ(cm.randAnimator, c.closesIn ? 1 : 0);
        cm.comboPlayersAnimator[0] = attackerController(3.0f);
        cm.comboEnemiesAnimator[0] = receiverController("JPBOM_Y", 3.0f);
        ASSERT_TRUE(playCombo(f, "Player"));
        EXPECT_EQ(f.hp(f.eFree()), hpAfterStuck - 6);
        EXPECT_EQ(eventsNamed(f.engine, "exchange_timeout"), 1);
    }
}

TEST(ComboWatchdog, NeverRunsAfterTheRoundEnd) {
    FightFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    // With no completion event this combo could only end by the time limit. The round end comes at
    // 5 s, and the 20 s that follow run well past the 12 s at which the limit would have struck.
    cm.comboEnemiesAnimator[0] = receiverController("JPBOM_Y", 3.0f, false);
    LogLines log;
    cm.OnComboClick("Player");
    f.seconds(5.0f);
    ASSERT_TRUE(cm.scriptedExchangeRunning());
    cm.RoundEnd("Player");
    f.seconds(20.0f);
    EXPECT_EQ(log.containing("has not finished"), 0);
    EXPECT_FALSE(f.pFree()->activeSelf());
    EXPECT_FALSE(f.eFree()->activeSelf());
    EXPECT_FALSE(cm.beginScriptedExchange("tag", 5.0f, [] {}))
        << "no exchange starts after the round end";
}

// Round-end bodies that never come within 1.0: after a generous wait the closing scene goes
// on to the celebration and the pin count instead of waiting for ever.
TEST(ComboRoundEnd, BodiesThatNeverSettleStillReachThePinCount) {
    FightFixture f;
    f.preset(2, 0);
    f.build();
    ComboManager& cm = *f.cm;
    Entity* point = cm.roundEndPoints[0];
    point->children()[0]->transform().setPosition({0, 0, 1.5f});  // the spots 3 apart
    point->children()[1]->transform().setPosition({0, 0, -3.5f});
    LogLines log;
    f.engine.events().setRecording(true);
    cm.RoundEnd("Player");
    // Stops 0.1 s short of giving up, and the next 0.2 s crosses it. The wait must hold to the
    // end, then release the idle pose and log one message.
    f.seconds(ComboManager::kSettleGiveUpSec - 0.1f);
    EXPECT_TRUE(cm.isRoundEned) << "still waiting for the bodies";
    EXPECT_FALSE(f.pCombo()->get<Animator>()->GetBool("Idle"));
    f.seconds(0.2f);
    EXPECT_FALSE(cm.isRoundEned);
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("Idle"));
    EXPECT_EQ(log.containing("did not settle"), 1);
    f.seconds(3.1f);
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("Win"));
    EXPECT_TRUE(f.eCombo()->get<Animator>()->GetBool("Lose"));
    f.seconds(3.6f);
    EXPECT_EQ(eventsNamed(f.engine, "pin_count"), 3);
}

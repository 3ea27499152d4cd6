// The combo exchange from request to the return to free fighting, its per-frame checks, and
// the round end's staging of winner and loser.
#include <gtest/gtest.h>

#include "fight/FightFixture.h"

using namespace tb;
using namespace tb::test;

namespace {

struct ComboTest : ::testing::Test {
    FightFixture f;
    void SetUp() override {
        f.preset(2, 0);  // Medium level 1: combo blows remove 6
        f.build();
    }
    float apart(Entity* a, Entity* b) { return distance(a->transform().position(), b->transform().position()); }
};

}  // namespace

TEST_F(ComboTest, PlayerComboRunsFromRequestToFreeFightingAgain) {
    ComboManager& cm = *f.cm;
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
    EXPECT_EQ(cm.randAnimator, 1);
    EXPECT_TRUE(cm.isPostioned);
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("playerCombo"));
    f.seconds(0.65f);
    EXPECT_FLOAT_EQ(f.pCombo()->get<Animator>()->speed, 0.6f);
    EXPECT_EQ(f.hp(f.eFree()), 100 - 6) << "the receiving state dealt the level's combo blow";
    EXPECT_EQ(f.hp(f.pFree()), 100);
    f.seconds(0.6f);
    EXPECT_FLOAT_EQ(f.eCombo()->get<Animator>()->speed, 1.0f);

    guard = 0;
    while (!cm.isComboOver && guard++ < 600) f.frames(1);
    ASSERT_TRUE(cm.isComboOver) << "the completion event ended the combo";
    EXPECT_EQ(f.hp(f.eFree()), 94) << "damage once per combo";
    EXPECT_TRUE(f.pFree()->activeSelf());
    EXPECT_FALSE(f.eCombo()->activeSelf());
    EXPECT_NEAR(f.eFree()->transform().position().y, 0.3f, 1e-5f) << "the receiver is set down";
    EXPECT_EQ(cm.comboPerson, "");
    EXPECT_EQ(cm.cameraViewValue, setUpView) << "every combo end restores the fight's view";
    EXPECT_EQ(f.pivot->get<Animator>()->GetInteger("Zoom"), 1);
    cm.hammerAttackHappening = true;
    f.seconds(8.1f);
    EXPECT_FALSE(cm.hammerAttackHappening) << "hammer attacks open 8 s after a combo";
}

TEST_F(ComboTest, RequestsAreRefusedOrRedirected) {
    struct Case {
        const char* what;
        std::function<void(FightFixture&)> arrange;
        bool starts;
    };
    const Case cases[] = {
        {"healthy fighters", [](FightFixture&) {}, true},
        {"player hit points 1", [](FightFixture& x) { x.pFree()->get<HealthSystem>()->CurrentHp = 1; }, false},
        {"opponent hit points 1", [](FightFixture& x) { x.eFree()->get<HealthSystem>()->CurrentHp = 1; }, false},
        {"opponent hit points 2", [](FightFixture& x) { x.eFree()->get<HealthSystem>()->CurrentHp = 2; }, true},
        {"ring entry running", [](FightFixture& x) { x.cm->isEntryCombo = true; }, false},
        {"both inside", [](FightFixture& x) { x.cm->isPlayerInside = x.cm->isEnemyInside = true; }, false},
        {"only one inside", [](FightFixture& x) { x.cm->isPlayerInside = true; }, true},
        {"at the chair", [](FightFixture& x) { x.cm->isChairNear = true; }, false},
    };
    for (const Case& c : cases) {
        FightFixture x;
        x.preset(1, 0);
        x.build();
        c.arrange(x);
        x.cm->OnComboClick("Player");
        x.seconds(0.5f);
        EXPECT_EQ(x.pCombo()->activeSelf(), c.starts) << c.what;
    }
}

TEST_F(ComboTest, CombosCycleThroughThePairsAndTheOpponentAttacksWithHalvesSwapped) {
    ComboManager& cm = *f.cm;
    std::vector<int> order;
    for (int n = 0; n < 4; ++n) {
        order.push_back(cm.randAnimator);
        cm.OnComboClick(n == 3 ? "Enemy" : "Player");
        int guard = 0;
        cm.isComboOver = false;
        while (!cm.isComboOver && guard++ < 900) f.frames(1);
        ASSERT_TRUE(cm.isComboOver) << "combo " << n;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FALSE(cm.isPostioned) << "the last combo had the opponent attacking";
    EXPECT_EQ(f.hp(f.pFree()), 100 - 6) << "the player received the opponent's combo";
    EXPECT_EQ(f.hp(f.eFree()), 100 - 3 * 6);
}

TEST_F(ComboTest, ControlAvailabilityFollowsCooldownAndZones) {
    ComboManager& cm = *f.cm;
    f.frames(1);
    EXPECT_TRUE(f.comboButton->get<UiButton>()->interactable);
    EXPECT_TRUE(f.fill->activeSelf());
    cm.PlayerComboButtonNonIteractive(2.0f);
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
    const int taunt = f.pFree()->get<Animator>()->GetInteger("PlayerTaunt");
    EXPECT_GE(taunt, 1);
    EXPECT_LE(taunt, 3);
    EXPECT_GE(f.eFree()->get<Animator>()->GetInteger("EnemyTaunt"), 1);
    cm.EnemyTaunt();
    EXPECT_FALSE(cm.tauntDelay);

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
    f.frames(1);
    EXPECT_FALSE(cm.isRoundEned) << "the two spots are settled at once";
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("Idle"));
    f.seconds(2.9f);
    EXPECT_FALSE(f.pCombo()->get<Animator>()->GetBool("Win"));
    f.seconds(0.2f);
    EXPECT_TRUE(f.pCombo()->get<Animator>()->GetBool("Win"));
    EXPECT_TRUE(f.eCombo()->get<Animator>()->GetBool("Lose"));
    EXPECT_FALSE(f.hud->music->get<AudioSource>()->enabled()) << "the match music stops";
    f.seconds(3.6f);
    int counts = 0;
    for (const std::string& line : f.engine.events().recorded()) counts += line.find("pin_count") != std::string::npos;
    EXPECT_EQ(counts, 3) << "1, 2, 3";
}

// The fight camera rig: easing per frame between the fighters' midpoint and the player, the
// taunt hold, the turn towards the defender during an exchange and the chair-attack hold.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "presentation/CameraRig.h"

using namespace tb;

namespace {

// Checks how the camera rig moves and turns by stepping a headless engine frame by frame and
// comparing transforms with values worked out by hand. The fixture builds a small scene of two
// free-fight bodies, two combo bodies, a roster, a combo manager and the rig, with the easing
// speed as a parameter. Tests run one frame first so that the rig picks up its bodies, then set
// flags on the combo manager or the rig and step on. The roster and combo manager are reached
// through static instances, so these are reset before a scene is built.
constexpr float kEps = 1e-4f;

// The absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
// rounding from handing acos a value outside its domain. The result runs from 0 to 180 degrees.
float angleDeg(const Quat& a, const Quat& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::fmin(1.0f, d)) * kRadToDeg;
}

class CameraRigTest : public ::testing::Test {
  protected:
    Engine engine;
    Entity* player = nullptr;
    Entity* enemy = nullptr;
    Entity* playerCombo = nullptr;
    Entity* enemyCombo = nullptr;
    Entity* holder = nullptr;
    CameraRig* rig = nullptr;
    ComboManager* cm = nullptr;

    // Clears the static instances left by an earlier scene. Tests that build several scenes in a
    // loop call this by hand too, since the framework runs it once per test.
    void SetUp() override {
        LevelManager::level_Manager.reset();
        ComboManager::cm_Instance.reset();
    }

    // Free-fight bodies at x 2 and 6, combo bodies facing opposite ways at z 4, the rig behind.
    void build(float moveSpeed) {
        engine.registerScene("Rig", [this, moveSpeed](Scene& s) {
            SceneBuilder b(s);
            player = &b.entity("P1").tag("Player").at({2, 0, 0}).entity();
            enemy = &b.entity("E1").tag("Enemy").at({6, 0, 0}).entity();
            playerCombo =
                &b.entity("P1_Combo").at({1, 0, 4}).euler({0, 90, 0}).active(false).entity();
            enemyCombo =
                &b.entity("E1_Combo").at({3, 0, 4}).euler({0, -90, 0}).active(false).entity();
            b.entity("Roster").with<LevelManager>([this](LevelManager& lm) {
                lm.players = {player};
                lm.enemy = {enemy};
                lm.comboPlayers = {playerCombo};
                lm.comboEnemy = {enemyCombo};
            });
            cm = &b.entity("Combo").add<ComboManager>([](ComboManager&) {});
            auto rigEntity = b.entity("Rig").at({0, 0, 10});
            holder = &rigEntity.child("MainCamHolder").at({0, 0.5f, -1}).entity();
            rig = &rigEntity.add<CameraRig>([this, moveSpeed](CameraRig& r) {
                r.MoveSpeed = moveSpeed;
                r.MainCamHolder = holder;
            });
        });
        engine.loadSceneNow("Rig");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    Vec3 rigPos() const { return rig->entity().transform().position(); }
    // A combo exchange: the free-fight bodies give way to the combo bodies.
    void startExchange(const char* attacker) {
        player->SetActive(false);
        enemy->SetActive(false);
        playerCombo->SetActive(true);
        enemyCombo->SetActive(true);
        // Names the attacker, so the defender the rig should turn to is the other side's combo
        // body.
        cm->comboPerson = attacker;
    }
};

TEST_F(CameraRigTest, EasesTowardsMidpointThenPlayerByClampedSpeed) {
    const Vec3 playerPos(2, 0, 0);
    const Vec3 midpoint(4, 0, 0);
    const Vec3 start(0, 0, 10);
    struct Case {
        float moveSpeed;
        int framesAfterPickup;
        Vec3 expected;
    };
    // A frame eases to the midpoint, then to the player, by the same share. At 0.2 the start (0,
    // 0, 10) becomes (0.8, 0, 8) and then (1.04, 0, 6.4). Repeated, one axis follows x = 0.64x +
    // 0.16M + 0.2P, which rests at (0.8M + P) / 1.8, here x 2.89.
    const Case cases[] = {
        {0.0f, 120, start},    // never moves
        {1.0f, 1, playerPos},  // midpoint, then exactly onto the player, in one frame
        {2.5f, 1, playerPos},  // clamped to 1
        {-1.0f, 60, start},    // clamped to 0
        {0.2f, 1, Vec3(0.8f + 1.2f * 0.2f, 0, 8.0f * 0.8f)},
        {0.2f, 400, (0.8f * midpoint + playerPos) / 1.8f},  // where open fighting settles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "MoveSpeed " << c.moveSpeed << ", frames " << c.framesAfterPickup);
        SetUp();
        build(c.moveSpeed);
        frames(1);
        EXPECT_NEAR(glm::length(rigPos() - start), 0.0f, kEps)
            << "the first frame only picks up the bodies";
        frames(c.framesAfterPickup);
        EXPECT_NEAR(glm::length(rigPos() - c.expected), 0.0f, 1e-3f);
    }
}

TEST_F(CameraRigTest, TauntOnlyFollowsThePlayerAndDoesNotTurn) {
    build(0.2f);
    frames(1);
    startExchange("Player");
    cm->tauntDelay = true;
    const Quat before = rig->entity().transform().rotation();
    frames(300);
    EXPECT_LT(angleDeg(rig->entity().transform().rotation(), before), 1e-3f);
    // Following the hidden player body alone ends on it, not between the combo bodies.
    EXPECT_NEAR(glm::length(rigPos() - player->transform().position()), 0.0f, 1e-3f);

    cm->tauntDelay = false;
    frames(1);
    EXPECT_GT(angleDeg(rig->entity().transform().rotation(), before), 0.1f)
        << "the exchange turn resumes";
}

TEST_F(CameraRigTest, ExchangeFramesComboBodiesAndFacesTheDefender) {
    struct Case {
        const char* attacker;
        bool facesPlayerCombo;
    };
    for (const Case c : {Case{"Enemy", true}, Case{"Player", false}, Case{"", false}}) {
        SCOPED_TRACE(c.attacker);
        SetUp();
        build(0.2f);
        frames(1);
        startExchange(c.attacker);
        const Entity* defender = c.facesPlayerCombo ? playerCombo : enemyCombo;
        const Entity* other = c.facesPlayerCombo ? enemyCombo : playerCombo;
        // The rig is placed without a rotation and the combo bodies at yaw 90 and -90, so either
        // defender starts 90 degrees away. After one frame the angle must lie between 85.5 and 90.
        const float startAngle =
            angleDeg(rig->entity().transform().rotation(), defender->transform().rotation());
        frames(1);
        const float afterOne =
            angleDeg(rig->entity().transform().rotation(), defender->transform().rotation());
        EXPECT_LT(afterOne, startAngle);
        EXPECT_GT(afterOne, startAngle * 0.95f) << "a turn of a small share per frame, not a snap";
        frames(900);
        EXPECT_LT(angleDeg(rig->entity().transform().rotation(), defender->transform().rotation()),
                  0.5f);
        // The two combo bodies face opposite ways, so a rig settled on the defender is close to
        // 180 degrees from the other. This catches a turn towards the wrong body.
        EXPECT_GT(angleDeg(rig->entity().transform().rotation(), other->transform().rotation()),
                  90.0f);
        const Vec3 comboMid =
            (playerCombo->transform().position() + enemyCombo->transform().position()) * 0.5f;
        EXPECT_NEAR(
            glm::length(rigPos() - (0.8f * comboMid + player->transform().position()) / 1.8f), 0.0f,
            1e-3f);
    }
}

// The position settles where an ordinary exchange does, because the same two easing steps run; the
// flag takes away just the turn. It is set before the bodies swap so that no frame of the exchange
// runs without it.
TEST_F(CameraRigTest, HammerAttackFramesComboBodiesWithoutTurning) {
    build(0.2f);
    frames(1);
    cm->isHammerAttackHappend = true;
    startExchange("Enemy");
    const Quat before = rig->entity().transform().rotation();
    frames(400);
    EXPECT_LT(angleDeg(rig->entity().transform().rotation(), before), 1e-3f);
    const Vec3 comboMid =
        (playerCombo->transform().position() + enemyCombo->transform().position()) * 0.5f;
    EXPECT_NEAR(glm::length(rigPos() - (0.8f * comboMid + player->transform().position()) / 1.8f),
                0.0f, 1e-3f);
}

// No chair camera target exists yet, so the rig holds its rotation; the hold flag still runs
// its one-second-in-four rhythm.
TEST_F(CameraRigTest, ChairAttackHoldsRotationAndCyclesTheRotateFlag) {
    build(0.2f);
    frames(1);
    startExchange("Player");
    cm->chairAttackPressed = true;
    const Quat before = rig->entity().transform().rotation();
    // Sample times count from here, with the chair flag set and no frame run since.
    const double t0 = engine.time().time;
    struct Sample {
        double atSec;
        bool isRotate;
    };
    // The flag is false in the first second of a four-second cycle: 0.5, 4.5 and 8.5 s fall there,
    // while 1.5, 3.9 and 5.5 s do not. Samples must be in rising order, because the loop can only
    // step the clock forwards.
    for (const Sample s : {Sample{0.5, false}, Sample{1.5, true}, Sample{3.9, true},
                           Sample{4.5, false}, Sample{5.5, true}, Sample{8.5, false}}) {
        while (engine.time().time - t0 < s.atSec) frames(1);
        EXPECT_EQ(rig->isRotate, s.isRotate) << "at " << s.atSec << " s";
    }
    EXPECT_LT(angleDeg(rig->entity().transform().rotation(), before), 1e-3f);
}

TEST_F(CameraRigTest, HolderEasesHomeOnlyWhileShakeTimerIsNegative) {
    build(0.5f);
    frames(1);
    rig->ShakeCamera(0.3f, 0.25f);
    EXPECT_FLOAT_EQ(rig->ShakeTimer, 0.25f);
    EXPECT_FLOAT_EQ(rig->ShakeAmount, 0.3f);
    frames(30);
    // Still at its built offset after 30 frames: a timer that is not negative leaves the holder
    // alone.
    EXPECT_NEAR(glm::length(holder->transform().localPosition - Vec3(0, 0.5f, -1)), 0.0f, kEps);
    // Set by hand to open the easing. Home is the holder's local origin, so one frame at speed 0.5
    // halves the offset from (0, 0.5, -1) to (0, 0.25, -0.5).
    rig->ShakeTimer = -1.0f;
    frames(1);
    EXPECT_NEAR(glm::length(holder->transform().localPosition - Vec3(0, 0.25f, -0.5f)), 0.0f, kEps);
}

TEST_F(CameraRigTest, WithoutARosterTheRigStaysPut) {
    engine.registerScene("Bare", [this](Scene& s) {
        SceneBuilder b(s);
        // Speed 1 would carry the rig onto a target within a single frame, so staying at (1, 2, 3)
        // shows that it found none.
        rig =
            &b.entity("Rig").at({1, 2, 3}).add<CameraRig>([](CameraRig& r) { r.MoveSpeed = 1.0f; });
    });
    engine.loadSceneNow("Bare");
    frames(10);
    EXPECT_NEAR(glm::length(rigPos() - Vec3(1, 2, 3)), 0.0f, kEps);
}

}  // namespace

// The HUD's combo meters: each follows its own side's pool, the opponent's goes away 2 s after
// his pool empties (and stays if it refills first), and a meter that is gone hears nothing.
#include <gtest/gtest.h>

#include "fight/combat/ComboMeterBar.h"
#include "fight/combat/HealthSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiImage.h"

using namespace tb;

namespace {
// Checks how the bars on the HUD answer changes in two combo pools, using a small headless scene
// with one tagged body and one meter for each side. The constructor registers the scene, loads it
// and runs one frame, so a test starts with the objects already running. Tests then change a pool
// through SubstractHealth and read the fill or the bar's active state straight afterwards, running
// frames only where time has to pass. The pointers are filled in while the scene is built and
// point at that scene's objects.
struct MeterScene {
    Engine engine;
    HealthSystem* player = nullptr;
    HealthSystem* enemy = nullptr;
    ComboMeterBar* playerMeter = nullptr;
    ComboMeterBar* enemyMeter = nullptr;

    MeterScene() {
        engine.registerScene("t", [this](Scene& s) {
            SceneBuilder b(s);
            for (auto [slot, tag, enemySide] : {std::tuple{&playerMeter, "Player", false},
                                                std::tuple{&enemyMeter, "Enemy", true}}) {
                auto holder = b.entity(std::string(tag) + "Meter");
                auto bar = holder.child("Bar");
                UiImage& fill = bar.add<UiImage>();
                *slot = &holder.add<ComboMeterBar>([&](ComboMeterBar& m) {
                    m.fighterTag = tag;
                    m.fill = &fill;
                    // The bar is a child of the entity that carries the meter, so hiding the bar
                    // leaves the meter itself active and able to show it again.
                    m.bar = &bar.entity();
                    m.hideWhenEmptied = enemySide;
                });
            }
            for (auto [slot, tag] : {std::pair{&player, "Player"}, std::pair{&enemy, "Enemy"}}) {
                *slot = &b.entity(std::string(tag) + "Body")
                             .tag(tag)
                             .add<HealthSystem>([](HealthSystem& h) {
                                 h.MaxHp = 20;
                                 h.CurrentHp = 20;
                             });
            }
        });
        engine.loadSceneNow("t");
        engine.runFrame(kHeadlessFrameSec);
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame: 1.9 s gives 114 frames and 1.1 s gives 66,
        // even if the float product falls just short.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            engine.runFrame(kHeadlessFrameSec);
    }
    bool enemyBarShown() const { return enemyMeter->bar->activeSelf(); }
};
}  // namespace

TEST(ComboMeterBar, EachSideFollowsItsOwnPool) {
    MeterScene m;
    EXPECT_FLOAT_EQ(m.playerMeter->fill->fillAmount(), 1.0f) << "the bodies' first announcement";
    // 5 off a pool of 20 leaves 15, so the fill is 15 / 20 = 0.75.
    m.enemy->SubstractHealth(5);
    EXPECT_FLOAT_EQ(m.enemyMeter->fill->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(m.playerMeter->fill->fillAmount(), 1.0f) << "the other side's blow";
    m.player->SubstractHealth(8);
    EXPECT_FLOAT_EQ(m.playerMeter->fill->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(m.enemyMeter->fill->fillAmount(), 0.75f);
    // The blow is larger than the 12 points left, so the fill has to stop at 0. The wait then
    // outlasts the 2 s after which the opponent's bar would go.
    m.player->SubstractHealth(30);
    m.seconds(3.0f);
    EXPECT_FLOAT_EQ(m.playerMeter->fill->fillAmount(), 0.0f);
    EXPECT_TRUE(m.playerMeter->bar->activeSelf()) << "the player's meter never goes away";
}

TEST(ComboMeterBar, OpponentsMeterLeavesTwoSecondsAfterEmptying) {
    struct Case {
        const char* label;
        float refillAfterSec;  // < 0: never
        bool shownAtThreeSec;
    };
    const Case cases[] = {{"left empty", -1.0f, false}, {"refilled in time", 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MeterScene m;
        ASSERT_TRUE(m.enemyBarShown());
        m.enemy->SubstractHealth(20);
        m.seconds(1.9f);
        EXPECT_TRUE(m.enemyBarShown());
        // Subtracting a negative amount refills: 4 points return 1.9 s after the pool emptied,
        // just ahead of the 2 s mark.
        if (c.refillAfterSec >= 0.0f) m.enemy->SubstractHealth(-4);
        m.seconds(1.1f);
        EXPECT_EQ(m.enemyBarShown(), c.shownAtThreeSec);
        // Any later change brings it back.
        m.enemy->SubstractHealth(-2);
        EXPECT_TRUE(m.enemyBarShown());
    }
}

TEST(ComboMeterBar, AMeterThatIsGoneHearsNothing) {
    MeterScene m;
    // The count is shared by all pools, so the checks compare with this starting value and not
    // with a fixed number.
    const std::size_t listening = HealthSystem::listenerCount();
    m.engine.scene()->destroy(m.enemyMeter->entity());
    m.engine.runFrame(kHeadlessFrameSec);
    // The notification walks its listeners: one left behind would be called on a freed meter.
    EXPECT_EQ(HealthSystem::listenerCount(), listening - 1);
    m.enemy->SubstractHealth(5);
    m.player->SubstractHealth(5);
    EXPECT_FLOAT_EQ(m.playerMeter->fill->fillAmount(), 0.75f);
    m.engine.unloadScene();
    EXPECT_EQ(HealthSystem::listenerCount(), listening - 2) << "the scene's end takes the rest";
}

// Integer hit points and the per-level table.
#include <gtest/gtest.h>

#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/combat/HealthSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {
// Counts the "Death" messages its body receives. A count rather than a flag, because the tests
// must tell one delivery from two.
struct DeathCounter : Component {
    int deaths = 0;
    void Death() { ++deaths; }
    TB_OPS(Component, DeathCounter, t.add("Death", &Self::Death);)
};
}  // namespace

TEST(HealthSystem, ClampsNotifiesAndAnnouncesDeath) {
    Engine e;
    Scene s(e, "t", 0);
    std::vector<float> seen;
    // The subscription is static, not tied to one HealthSystem, and is made before the component
    // starts so that its first announcement is caught. The callback holds `seen` by reference, so
    // it has to be unsubscribed before the test returns.
    const int sub = HealthSystem::subscribe([&](float frac, Entity&) { seen.push_back(frac); });
    HealthSystem* hs = nullptr;
    DeathCounter* dc = nullptr;
    {
        SceneBuilder b(s);
        auto body = b.entity("body");
        hs = &body.add<HealthSystem>([](HealthSystem& h) {
            h.MaxHp = 10;
            h.CurrentHp = 2;
        });
        dc = &body.add<DeathCounter>();
    }
    s.flushStarts();
    EXPECT_EQ(seen.size(), 1u) << "start announces the current value once";
    struct Step {
        bool invulnerable;
        int damage;
        int expectHp;
        int expectDeaths;
    };
    // The steps share one body, each starting from the hit points the last one left: 2 stays 2
    // while invulnerable, 2 - 3 stops at 0 and sends Death, 0 + 50 stops at MaxHp 10, 10 - 4 gives
    // 6. Negative damage heals.
    const Step steps[] = {{true, 5, 2, 0}, {false, 3, 0, 1}, {false, -50, 10, 1}, {false, 4, 6, 1}};
    for (const Step& st : steps) {
        hs->invulnerable = st.invulnerable;
        hs->SubstractHealth(st.damage);
        EXPECT_EQ(hs->CurrentHp, st.expectHp);
        EXPECT_EQ(dc->deaths, st.expectDeaths);
    }
    // One announcement from the start plus one from each of the four steps; the last carries 6 of
    // 10 as the fraction 0.6.
    EXPECT_EQ(seen.size(), 5u) << "every subtraction notifies, invulnerable too";
    EXPECT_FLOAT_EQ(seen.back(), 0.6f);
    HealthSystem::unsubscribe(sub);
}

TEST(HealthManagerAccordingLevel, TableRowsAndValuesOutsideIt) {
    struct Case {
        int mode, level;
        float delay;
        int combo, hammer, chair, coins;
    };
    // Modes 0 and 4 and level 6 of mode 1 have no row: their 33 coins are what the set-up below
    // puts in, so a miss leaves that field alone.
    const Case cases[] = {
        {1, 0, 2.0f, 8, 0, 5, 100}, {1, 4, 1.5f, 6, 8, 8, 150},  {1, 6, 0.0f, 0, 0, 5, 33},
        {2, 5, 0.9f, 5, 5, 5, 180}, {2, 10, 1.0f, 4, 7, 7, 100}, {3, 7, 0.5f, 2, 2, 2, 300},
        {3, 9, 0.7f, 2, 2, 2, 300}, {0, 0, 0.0f, 0, 0, 5, 33},   {4, 1, 0.0f, 0, 0, 5, 33},
    };
    for (const Case& c : cases) {
        Engine e;
        Preferences& p = e.module<Preferences>();
        state::set(p, state::kMode, c.mode);
        if (auto key = state::levelNumberKey(c.mode)) state::set(p, *key, c.level);
        // The instance pointer is static and outlives the engine of one case; it is cleared so
        // that a non-null value below comes from this case's component.
        HealthManagerAccordingLevel::h_Instance.reset();
        e.registerScene("t", [](Scene& s) {
            s.create("table").add<HealthManagerAccordingLevel>(
                [](HealthManagerAccordingLevel& h) { h.coins = 33; });
        });
        e.loadSceneNow("t");
        e.runFrame(kHeadlessFrameSec);
        const HealthManagerAccordingLevel* h = HealthManagerAccordingLevel::h_Instance.get();
        ASSERT_NE(h, nullptr);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        EXPECT_FLOAT_EQ(h->delayTime, c.delay);
        EXPECT_EQ(h->comboPowerLess, c.combo);
        EXPECT_EQ(h->hammerPowerLess, c.hammer);
        EXPECT_EQ(h->chairPowerLess, c.chair);
        EXPECT_EQ(h->coins, c.coins);
    }
}

// Combo blows land while the free-fight body is off for the exchange; its "Death" must reach
// the body when it comes back, once, and not at all when the pool was refilled meanwhile.
TEST(HealthSystem, DeathOnAnInactiveBodyArrivesWhenItReturns) {
    struct Case {
        const char* label;
        int healWhileAway;
        int expectDeaths;
    };
    // Both cases drain 4 - 6 to 0 while away; the second then heals to 5, which must withdraw the
    // waiting Death.
    const Case cases[] = {{"emptied while away", 0, 1}, {"refilled while away", -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine e;
        Scene s(e, "t", 0);
        HealthSystem* hs = nullptr;
        DeathCounter* dc = nullptr;
        Entity* body = nullptr;
        {
            SceneBuilder b(s);
            auto eb = b.entity("body");
            hs = &eb.add<HealthSystem>([](HealthSystem& h) {
                h.MaxHp = 10;
                h.CurrentHp = 4;
            });
            dc = &eb.add<DeathCounter>();
            body = &eb.entity();
        }
        s.flushStarts();
        body->SetActive(false);
        hs->SubstractHealth(6);
        EXPECT_EQ(hs->CurrentHp, 0);
        EXPECT_EQ(dc->deaths, 0) << "nobody is there to hear it";
        if (c.healWhileAway) hs->SubstractHealth(c.healWhileAway);
        body->SetActive(true);
        EXPECT_EQ(dc->deaths, c.expectDeaths);
        // In the first case the pool is still empty on this second return, so a Death sent for the
        // empty pool itself, not for the one pending notice, would show up as a second count.
        body->SetActive(false);
        body->SetActive(true);
        EXPECT_EQ(dc->deaths, c.expectDeaths) << "delivered once, not on every return";
    }
}

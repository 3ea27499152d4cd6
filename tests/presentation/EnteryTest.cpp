// The ring entry on the game's bodies and its own controllers: the exit point, the walk in and
// the meeting that ends it, the camera's close-up and back, the hammer's four-second lock-out,
// and the requests it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/TagAssets.h"
#include "fight/FightFixture.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/Entery.h"

using namespace tb;
using tb::test::FightFixture;

namespace {

// Plays the ring entry on the full fight fixture, with an entry trigger, an exit point and a
// target added to its scene. A test places the free bodies, requests an entry for one side and
// steps frames until the combo manager's entry flag drops. The flag, the camera's Zoom value and
// which bodies are active then tell how the entry ended. The same signals show that a refused
// request changed nothing and that an entry without a meeting is cut off.
const Vec3 kTarget(0.0f, 0.0f, 2.0f);
const Vec3 kExit(0.0f, 0.0f, 3.5f);

struct EntryFixture : FightFixture {
    Entery* entery = nullptr;
    Entity* exitPoint = nullptr;

    void start() {
        preset(1, 0);
        // Set before build() so that the extra entities become part of the scene it makes. The
        // lambda also fills the fixture's pointers, which stay null until then.
        extend = [this](SceneBuilder& b) {
            content::wireTagAndEntry(*cm, engine.module<content::TagAssets>());
            auto e = b.entity("Entery").at({0.0f, 1.0f, 5.0f});
            e.with<BoxCollider>([](BoxCollider& c) {
                c.isTrigger = true;
                c.size = Vec3(6.0f, 2.0f, 1.5f);
            });
            auto exit = e.child("ExitPoint");
            // Set in world space: a child's at() is relative to its parent, and the parent at (0,
            // 1, 5) would shift the point to (0, 1, 8.5).
            exit.entity().transform().setPosition(kExit);
            exit.entity().transform().setRotation(quatFromEulerDeg({0.0f, 180.0f, 0.0f}));
            exitPoint = &exit.entity();
            Entity& target = b.entity("Target").at(kTarget).entity();
            entery = &e.add<Entery>([&](Entery& x) { x.target = &target; });
        };
        build();
    }
    // The tests read 2 as the close-up during an entry and 1 as the normal view after it.
    int zoom() const { return pivot->get<Animator>()->GetInteger("Zoom"); }
    float apartCombos() const {
        return distance(pCombo()->transform().position(), eCombo()->transform().position());
    }
    // Steps until the entry is over or `limitSec` passes; the seconds it took.
    float runEntry(float limitSec = 30.0f) {
        // Counts frames at 60 a second, so 30 s allows 1800. Reaching the limit returns the limit
        // itself; callers check isEntryCombo to tell that from an entry that ended.
        int n = 0;
        while (cm->isEntryCombo && n < static_cast<int>(limitSec * 60.0f)) {
            frames(1);
            ++n;
        }
        return static_cast<float>(n) / 60.0f;
    }
};

}  // namespace

TEST(RingEntry, AFighterTouchingTheColliderLandsOnTheExitPointOthersAreIgnored) {
    for (const char* tag : {"Player", "Enemy", "Chair"}) {
        SCOPED_TRACE(tag);
        EntryFixture f;
        f.start();
        Entity& body = f.engine.scene()->create("Toucher");
        body.setTag(tag);
        body.transform().setPosition({1.0f, 0.0f, 1.0f});
        // Calls the handler directly, so the body need not overlap the collider: it stands at z 1,
        // while the box spans z 4.25 to 5.75.
        f.entery->OnTriggerEnter(body);
        const bool fighter = std::string(tag) != "Chair";
        EXPECT_EQ(distance(body.transform().position(), kExit) < 1e-4f, fighter);
        if (fighter) {
            EXPECT_NEAR(glm::dot(body.transform().rotation(), f.exitPoint->transform().rotation()),
                        1.0f, 1e-4f);
        }
    }
}

TEST(RingEntry, TheWrestlerInsideWalksOverAndTheFreeBodiesTakeOverWhereTheyMeet) {
    for (bool playerEnters : {true, false}) {
        SCOPED_TRACE(playerEnters ? "EntryForPlayer" : "EntryForEnemy");
        EntryFixture f;
        f.start();
        Entity* climber = playerEnters ? f.pFree() : f.eFree();
        // Puts the entering wrestler where the trigger would have left him, since no collider is
        // touched here.
        climber->transform().setPosition(kExit);
        climber->transform().setRotation(f.exitPoint->transform().rotation());
        playerEnters ? f.entery->EntryForPlayer() : f.entery->EntryForEnemy();
        ASSERT_TRUE(f.cm->isEntryCombo);
        EXPECT_TRUE(f.pCombo()->activeSelf());
        EXPECT_FALSE(f.pFree()->activeSelf());
        EXPECT_EQ(f.zoom(), 2);
        f.frames(1);
        EXPECT_TRUE(f.cm->pairedMoveBlocked()) << "no combo or weapon under the entry";
        const float took = f.runEntry();
        EXPECT_FALSE(f.cm->isEntryCombo) << "ended after " << took << " s";
        EXPECT_LT(took, 8.0f);
        EXPECT_EQ(f.zoom(), 1);
        EXPECT_TRUE(f.pFree()->activeSelf());
        EXPECT_FALSE(f.pCombo()->activeSelf());
        EXPECT_TRUE(f.eFree()->activeSelf());
        // The free bodies must take over the combo bodies' places. Had they kept their old ones,
        // the climber would still be at the exit point. The 0.15 m is slack over the meeting
        // distance.
        EXPECT_LT(distance(f.pFree()->transform().position(), f.eFree()->transform().position()),
                  Entery::kMeetM + 0.15f)
            << "the free bodies stand where the combo bodies met";
        EXPECT_FALSE(f.cm->scriptedExchangeRunning());
    }
}

TEST(RingEntry, CombosStartingCloseEndAtTheFirstCheckAndTheHammerWaitsFourSeconds) {
    EntryFixture f;
    f.start();
    // Half a metre apart, already near enough to count as met, so no walking is needed.
    f.pFree()->transform().setPosition({0.0f, 0.0f, 0.0f});
    f.eFree()->transform().setPosition({0.5f, 0.0f, 0.0f});
    // The flag must start out true, or the final check that it went false would prove nothing.
    ASSERT_TRUE(f.cm->hammerAttackHappening);
    f.entery->EntryForPlayer();
    EXPECT_EQ(f.zoom(), 2);
    f.frames(1);
    EXPECT_FALSE(f.cm->isEntryCombo) << "ended at the first check";
    EXPECT_EQ(f.zoom(), 1);
    // Checked 0.1 s before and 0.1 s after the lock-out runs out, to pin the moment from both
    // sides.
    f.seconds(Entery::kHammerRegainSec - 0.1f);
    EXPECT_TRUE(f.cm->hammerAttackHappening);
    f.seconds(0.2f);
    EXPECT_FALSE(f.cm->hammerAttackHappening) << "weapons allowed 4 s after the meeting";
}

TEST(RingEntry, TheEntryIsRefusedUnderAnotherMove) {
    const struct {
        const char* name;
        std::function<void(EntryFixture&)> before;
    } cases[] = {
        {"a combo runs",
         [](EntryFixture& f) {
             f.cm->OnComboClick("Player");
             f.seconds(0.5f);
         }},
        {"an entry runs", [](EntryFixture& f) { f.entery->EntryForEnemy(); }},
        {"the round is over", [](EntryFixture& f) { f.cm->RoundEnd("Player"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        f.start();
        c.before(f);
        // Taken after the blocking move has begun, so the comparison below is with that move's
        // state and not with an idle fight.
        const std::string running = f.cm->scriptedExchangeName();
        const bool wasEntry = f.cm->isEntryCombo;
        f.entery->EntryForPlayer();
        EXPECT_EQ(f.cm->isEntryCombo, wasEntry);
        EXPECT_EQ(f.cm->scriptedExchangeName(), running);
        // The periodic check should be pending just in the case where an entry was already
        // running; a refused request must not start one of its own.
        EXPECT_EQ(f.entery->IsInvoking("TargetFinder"), wasEntry) << "no second check";
    }
}

TEST(RingEntry, AnEntryWhoseWrestlersNeverMeetIsEndedByTheWatchdog) {
    EntryFixture f;
    f.start();
    // Nobody walks: neither controller moves its body.
    f.cm->entry = test::endController("StandsStill");
    f.cm->entryRev = test::endController("StandsToo");
    // Opposite corners, about 7.07 m apart, so the first distance check cannot end the entry.
    f.pFree()->transform().setPosition({-2.5f, 0.0f, -2.5f});
    f.eFree()->transform().setPosition({2.5f, 0.0f, 2.5f});
    f.entery->EntryForEnemy();
    // Allows two seconds past the limit, so that a late end is measured as late and not cut off at
    // the expected time.
    const float took = f.runEntry(Entery::kEntryLimitSec + 2.0f);
    EXPECT_FALSE(f.cm->isEntryCombo);
    EXPECT_NEAR(took, Entery::kEntryLimitSec, 0.2f);
    EXPECT_TRUE(f.pFree()->activeSelf());
    EXPECT_TRUE(f.eFree()->activeSelf());
    // The repeating check must stop with the entry, or it would go on running against the next
    // fight state.
    EXPECT_FALSE(f.entery->IsInvoking("TargetFinder"));
}

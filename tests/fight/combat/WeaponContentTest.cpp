// The weapon content as the attack classes expect it: every event of the four controllers is
// answered on every combo body it can play on, and each controller reacts to the parameters
// the code sets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fight/WeaponFixture.h"
#include "platform/scene/BoundName.h"

using namespace tb;
using namespace tb::test;

// Two checks work together: each event found must be answered on the body, and the names gathered
// over all pairs must match a fixed list. The first catches a missing handler, the second an event
// lost from the clips or newly added to them.
TEST(WeaponContent, EveryWeaponClipEventIsAnsweredOnEveryComboBody) {
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    const content::WeaponAssets& w = f.engine.module<content::WeaponAssets>();
    std::set<std::string> events;
    int bodies = 0;
    for (const auto* list : {&f.lm->comboPlayers, &f.lm->comboEnemy})
        for (const Entity* body : *list) {
            ++bodies;
            for (const ControllerPtr& c :
                 {w.hammerAttack, w.hammerAttackRev, w.chairTableAttack, w.chairTableAttackRev}) {
                // Stops the test on a null controller, since the pointer is dereferenced just
                // below.
                ASSERT_TRUE(c);
                BoundNames bound;
                Animator::eventNamesOf(*c, *body, bound);
                for (const BoundName& b : bound) {
                    events.insert(b.name);
                    EXPECT_TRUE(isAnswered(b)) << b.name << " on " << body->name();
                }
            }
        }
    // Guards against an empty pass: with no bodies in the lists, the loops would check nothing.
    // Four bodies with four controllers make 16 pairs.
    EXPECT_EQ(bodies, 4);
    const std::set<std::string> expected = {
        "HammerPicking", "HammerPicked",        "SmallHitVFX",
        "LargeHitVFX",   "ReactionOnHammerHit", "OnChairPickUp",
        "ChairPicked",   "InitializingObject",  "AnimationComplete"};
    EXPECT_EQ(events, expected);
}

// Each state the code steers into is reached by the parameter it sets.
TEST(WeaponContent, TheControllersFollowTheParametersTheAttacksSet) {
    // The steps of a case build on each other: each starts in the state the previous one reached,
    // so their order matters.
    struct Step {
        const char* param;
        int value;  // bools: 0 or 1
        bool isInt;
        const char* reaches;
    };
    struct Case {
        const char* controller;
        std::vector<Step> steps;
    };
    WeaponFixture f;
    f.preset(2, 0);
    f.build();
    const content::WeaponAssets& w = f.engine.module<content::WeaponAssets>();
    // Several steps set a value the parameter already has. HammerReaction stays 0 from HammerLie
    // through HammerGetUp to HammerRecovered, so those states must follow while the parameter is
    // merely held.
    const Case cases[] = {
        {"HammerAttack",
         {{"hammerPick", 1, false, "HammerPickUp"},
          {"MoveBack", 1, false, "HammerStepBack"},
          {"hammerPick", 1, false, "HammerHeavyBlow"},
          {"hammerPick", 0, false, "Stand"}}},
        {"HammerAttackRev",
         {{"HammerReaction", 2, true, "HammerHeavyReaction"},
          {"HammerReaction", 0, true, "HammerLie"},
          {"HammerReaction", 0, true, "HammerGetUp"},
          {"HammerReaction", 0, true, "HammerRecovered"}}},
        {"ChairTableAttack",
         {{"PickUp", 1, false, "PropPickUp"},
          {"PickUp", 1, false, "PropFollowThrough"},
          {"PickUp", 1, false, "PropDone"}}},
        {"ChairTableAttackRev",
         {{"IsChairHit", 1, false, "PropHit"},
          {"IsChairHit", 1, false, "PropGetUp"},
          {"IsChairHit", 1, false, "PropRecovered"}}},
    };
    // A plain entity, so no component answers the events and moves anything.
    Entity& dummy = f.engine.scene()->create("Dummy");
    Animator& a = dummy.add<Animator>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // The name selects the controller as well as labelling the trace. Any name other than the
        // first three falls through to chairTableAttackRev, so a new case needs its own branch.
        ControllerPtr ctrl = std::string(c.controller) == "HammerAttack"      ? w.hammerAttack
                             : std::string(c.controller) == "HammerAttackRev" ? w.hammerAttackRev
                             : std::string(c.controller) == "ChairTableAttack"
                                 ? w.chairTableAttack
                                 : w.chairTableAttackRev;
        a.setController(ctrl);
        for (const Step& s : c.steps) {
            if (s.isInt)
                a.SetInteger(s.param, s.value);
            else
                a.SetBool(s.param, s.value != 0);
            bool reached = false;
            // Allows up to 360 frames and looks after each one, so a state that lasts only briefly
            // is still seen. Waiting for the transition to end means the next parameter is set
            // from a settled state.
            for (int i = 0; i < 6 * 60 && !reached; ++i) {
                f.frames(1);
                reached = a.GetCurrentAnimatorStateInfo().IsName(s.reaches) && !a.IsInTransition();
            }
            // A miss does not end the case, and later steps then start from the wrong state. The
            // first failure reported is the one to read.
            EXPECT_TRUE(reached) << s.reaches;
        }
    }
}

// Every name the content binds — a control's wired call, a clip's event, a waypoint's message —
// must reach an operation of that name, in every scene the game registers. A misspelt name
// would otherwise be dropped without a trace at run time.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/BoundName.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"
#include "platform/scene/UnansweredNames.h"

namespace tb::test {
namespace {

// The combo controller swaps its controllers onto the combo bodies of whichever wrestlers
// fight, so their events must be answered on every combo body of the roster.
void swappedControllerNames(const Scene& scene, BoundNames& out) {
    for (const auto& e : scene.entities()) {
        const ComboManager* cm = e->get<ComboManager>();
        if (!cm) continue;
        std::vector<ControllerAsset> swapped = {cm->entry,
                                                cm->entryRev,
                                                cm->hammerAttack,
                                                cm->hammerAttackRev,
                                                cm->winner,
                                                cm->loser,
                                                cm->chairTableAttack,
                                                cm->chairTableAttackRev,
                                                cm->HandTouch,
                                                cm->EntryAfterHandTouch,
                                                cm->idleState};
        swapped.insert(swapped.end(), cm->comboPlayersAnimator.begin(),
                       cm->comboPlayersAnimator.end());
        swapped.insert(swapped.end(), cm->comboEnemiesAnimator.begin(),
                       cm->comboEnemiesAnimator.end());
        for (const auto& r : scene.entities()) {
            const LevelManager* lm = r->get<LevelManager>();
            if (!lm) continue;
            for (const auto* bodies : {&lm->comboPlayers, &lm->comboEnemy})
                for (const Entity* body : *bodies)
                    for (const ControllerAsset& c : swapped)
                        if (body && c) Animator::eventNamesOf(*c, *body, out);
        }
    }
}

std::vector<std::string> unansweredIn(const Scene& scene) {
    BoundNames bound;
    for (const auto& e : scene.entities())
        for (const auto& c : e->components()) c->boundNames(bound);
    swappedControllerNames(scene, bound);
    std::set<std::string> faults;  // a clip shared by eleven bodies is one fault, not eleven
    for (const BoundName& b : bound) {
        if (isAnswered(b)) continue;
        std::string line = "'" + b.name + "' from " + b.via + " on '" + entityPath(*b.binder) + "'";
        line += b.target ? " to '" + entityPath(*b.target) + "'" : " with no target";
        faults.insert(line);
    }
    return {faults.begin(), faults.end()};
}

TEST(NameCheck, EveryBoundNameInEveryRegisteredSceneIsAnswered) {
    Engine engine;
    const LogSink previous = setLogSink([](LogLevel, const std::string&) {});
    content::registerGameScenes(engine);
    const std::vector<std::string> scenes = engine.sceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        SCOPED_TRACE("scene " + name);
        ASSERT_TRUE(engine.loadSceneNow(name));
        // Awake and Start have run: components that wire themselves up have done so.
        engine.runFrame(kHeadlessFrameSec);
        Scene& scene = *engine.scene();
        BoundNames any;
        for (const auto& e : scene.entities())
            for (const auto& c : e->components()) c->boundNames(any);
        EXPECT_FALSE(any.empty()) << "the scene binds no names at all: the walk saw nothing";
        std::string listing;
        for (const std::string& f : unansweredIn(scene)) listing += "\n  " + f;
        EXPECT_TRUE(listing.empty()) << "names nothing answers:" << listing;
    }
    setLogSink(previous);
}

}  // namespace
}  // namespace tb::test

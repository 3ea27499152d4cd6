// Each entrance style on the game's own scenes, from the versus screen's choice to the fight,
// one-on-one and tag team, watched to its end and skipped with a tap: the hand-over (what is
// shown, who stands where, which camera looks) is the same either way, and the entrance leaves
// nothing of itself running.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/ArenaArt.h"
#include "content/CrowdMotion.h"
#include "fight/core/LevelManager.h"
#include "menus/MenuFixture.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Camera.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/CutSceneManager.h"
#include "presentation/ThirdCutManager.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;

namespace {

struct Pose {
    std::string name;
    Vec3 at;
};

// What the next screen takes over from the entrance.
struct HandOver {
    // The name carries its parent's, as in "ComboScreen/Camera", because several roots hold an
    // entity called plain "Camera".
    std::string camera;           // the main camera's entity
    // Filled for the versus scene only. A fight hand-over leaves it empty, so there it always
    // compares equal.
    std::vector<std::string> up;  // the versus scene's roots that are shown
    std::vector<Pose> wrestlers;  // who stands where in the next screen
    // Lists are compared in order, so both runs must collect roots and wrestlers in the same
    // sequence. The size test comes first because the loop indexes both lists with one counter.
    // Names must match exactly, while positions may differ by up to 0.001 units; facing is not
    // recorded at all.
    bool operator==(const HandOver& o) const {
        if (camera != o.camera || up != o.up || wrestlers.size() != o.wrestlers.size())
            return false;
        for (std::size_t i = 0; i < wrestlers.size(); ++i)
            if (wrestlers[i].name != o.wrestlers[i].name ||
                distance(wrestlers[i].at, o.wrestlers[i].at) > 1e-3f)
                return false;
        return true;
    }
};

// Text for failure messages only. Positions are printed to two decimals but compared to 0.001, so
// x = 1.002 against x = 1.004 fails the comparison while both print as 1.00.
std::string describe(const HandOver& h) {
    std::string s = "camera " + h.camera + "; up:";
    for (const auto& u : h.up) s += " " + u;
    s += "; at:";
    for (const auto& w : h.wrestlers) {
        char buf[96];
        // The buffer size bounds the write, so an overlong name is cut short in the message
        // instead of overrunning the array.
        std::snprintf(buf, sizeof buf, " %s(%.2f %.2f %.2f)", w.name.c_str(), w.at.x, w.at.y,
                      w.at.z);
        s += buf;
    }
    return s;
}

// Only the direct parent is prefixed, not the full path. A scene without a main camera gives
// "none", so that state can be compared and printed like any other.
std::string cameraName(const Scene& scene) {
    const Camera* c = Camera::main(scene);
    return c ? (c->entity().parent() ? c->entity().parent()->name() + "/" : "") + c->entity().name()
             : "none";
}

HandOver versusHandOver(MenuFixture& f) {
    HandOver h;
    Scene& scene = *f.engine->scene();
    h.camera = cameraName(scene);
    for (const char* root : {"VersusView", "DanceEntry", "CarEntry", "WalkInEntry", "ComboScreen",
                             "CarEntryCanvas", "WalkInEntryCanvas", "EntranceCanvas"})
        if (Entity* e = f.find(root); e && e->activeInHierarchy()) h.up.push_back(root);
    for (const char* model : {"PlayerPreview", "OpponentPreview"})
        if (Entity* e = f.findLive(model))
            h.wrestlers.push_back({model, e->transform().position()});
    return h;
}

HandOver fightHandOver(MenuFixture& f) {
    HandOver h;
    h.camera = cameraName(*f.engine->scene());
    const LevelManager* roster = LevelManager::level_Manager.get();
    // Without a roster the list of wrestlers stays empty. Two such results would compare equal,
    // which is why the test also demands a minimum number of wrestlers.
    if (!roster) return h;
    // The lists are walked in a fixed order, which the order-sensitive comparison relies on. Null
    // slots and hidden wrestlers are skipped, and an entity held by two lists would be recorded
    // twice.
    for (const auto* list : {&roster->players, &roster->comboPlayers, &roster->enemy,
                             &roster->comboEnemy, &roster->s_Player, &roster->s_Enemy})
        for (const Entity* e : *list)
            if (e && e->activeInHierarchy())
                h.wrestlers.push_back({e->name(), e->transform().position()});
    return h;
}

// Nothing of the entrances is left running once the next screen is up.
void expectNothingRunning(MenuFixture& f) {
    for (const char* root : {"CarEntry", "WalkInEntry"}) {
        Entity* e = f.find(root);
        // A fatal assertion leaves only this helper; the caller carries on with the rest of its
        // run.
        ASSERT_NE(e, nullptr) << root;
        for (const Entity* cam :
             {e->findDeep("Camera"), e->findDeep("Camera2"),
              e->findDeep("CameraPivot") ? e->findDeep("CameraPivot")->findDeep("Camera")
                                         : nullptr})
            if (cam) {
                // Three tweens is the count a camera is expected to have at rest, so a fourth
                // means a move added during the entrance was not removed. Changing the scene's own
                // camera tweens means changing this number.
                EXPECT_EQ(cam->getAll<Tween>().size(), 3u) << root << ": added moves left";
            }
    }
    if (auto* car = f.find("CarEntry")->get<CutSceneManager>()) {
        EXPECT_EQ(car->liveCameraMoves(), 0u);
        // Delayed calls are looked up by method name. One still pending could fire after the
        // hand-over and change the screen that has taken over.
        for (const char* op : {"WaitForPlay", "Wait", "WaitingForOn"})
            EXPECT_FALSE(car->IsInvoking(op)) << op;
    }
    if (auto* walk = f.find("WalkInEntry")->get<ThirdCutManager>()) {
        EXPECT_EQ(walk->liveCameraMoves(), 0u);
        for (const char* op : {"WaitForPlay", "Wait", "WaitingforCall"})
            EXPECT_FALSE(walk->IsInvoking(op)) << op;
    }
    if (Entity* crowd = f.find(content::kCrowdName)) {
        if (auto* c = crowd->get<content::CrowdMotion>()) {
            EXPECT_EQ(c->mode(), content::CrowdMotion::Mode::Idle) << "the crowd sits down again";
        }
    }
}

struct Played {
    float entranceSec = 0.0f;  // game seconds from the fight control to the combo screen
    HandOver versus, fight;
};

// Each call builds its own fixture, so a watched run and a skipped run share no scene or
// preferences. The choices are stored before the scene loads, and the seed is set before it too,
// so both runs start from the same random state.
Played playEntrance(const char* style, bool tagTeam, bool skip) {
    Played r;
    MenuFixture f;
    state::set(f.prefs(), state::kPlayerID, 3);
    state::set(f.prefs(), state::kMode, state::kModeEasy);
    state::set(f.prefs(), state::kPlayers, tagTeam ? 2 : 1);
    state::set(f.prefs(), state::kEnemy1, std::string("E6"));
    state::set(f.prefs(), state::kEnemy2, std::string(tagTeam ? "E9" : "No_Enemy"));
    f.engine->random().reseed(11);
    f.engine->loadSceneNow(state::kLetsFightScene);
    f.frames(2);
    f.tap(style);
    f.tap("DoneFight");
    f.tap("LetsFight");
    // Read after the tap on the fight control, so time spent on the choice and line-up is not
    // counted.
    const double start = f.engine->time().time;
    if (skip) {
        f.seconds(1.2f);
        f.tap("SkipEntrance");
    }
    // A non-fatal check, since fatal ones cannot be used in a function that returns a value. If
    // sixty seconds pass without the control, the run goes on and the later checks fail as well.
    EXPECT_TRUE(f.until([&] { return f.findLive("ComboFight") != nullptr; }, 60.0f));
    r.entranceSec = static_cast<float>(f.engine->time().time - start);
    f.frames(2);
    r.versus = versusHandOver(f);
    expectNothingRunning(f);
    // A watched entrance runs for more frames than a skipped one and may use up more random
    // numbers. Seeding again here lets both fights start from the same sequence.
    f.engine->random().reseed(23);
    f.tap("ComboFight");
    EXPECT_TRUE(f.until([&] { return f.sceneName() == state::kGamePlayScene; }, 20.0f));
    f.frames(3);
    r.fight = fightHandOver(f);
    return r;
}

TEST(EntranceScenario, EveryStyleHandsOverTheSameWatchedOrSkipped) {
    // The style is the name of the control that gets tapped; the root only labels the printed
    // timing.
    const struct {
        const char* style;
        const char* root;
    } styles[] = {{"player_Dance", "DanceEntry"},
                  {"car_Dance", "CarEntry"},
                  {"victory_Dance", "WalkInEntry"}};
    for (const auto& s : styles)
        for (const bool tag : {false, true}) {
            SCOPED_TRACE(std::string(s.style) + (tag ? " tag team" : " one on one"));
            const Played watched = playEntrance(s.style, tag, false);
            const Played skipped = playEntrance(s.style, tag, true);
            std::printf("[entrance] %s %s: watched %.2f s, skipped %.2f s\n", s.root,
                        tag ? "tag" : "1v1", watched.entranceSec, skipped.entranceSec);
            EXPECT_EQ(watched.versus, skipped.versus) << describe(watched.versus) << "\n vs \n"
                                                      << describe(skipped.versus);
            EXPECT_EQ(watched.fight, skipped.fight) << describe(watched.fight) << "\n vs \n"
                                                    << describe(skipped.fight);
            // Equality alone would also pass if both runs ended in the same wrong state, so the
            // watched run is pinned to exact values here.
            EXPECT_EQ(watched.versus.up, std::vector<std::string>{"ComboScreen"});
            EXPECT_EQ(watched.versus.camera, "ComboScreen/Camera");
            EXPECT_GE(watched.fight.wrestlers.size(), tag ? 4u : 2u) << describe(watched.fight);
            // The skip is tapped after 1.2 seconds, which leaves under 0.4 for the combo screen to
            // appear. If the skipped run takes 1.3 seconds, the watched one must take more than
            // 3.3.
            EXPECT_GT(watched.entranceSec, skipped.entranceSec + 2.0f) << "the skip cut it short";
            EXPECT_LT(skipped.entranceSec, 1.6f);
        }
}

}  // namespace

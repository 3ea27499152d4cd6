// The car, labelled and walk-in entrance controllers on a bare scene: their line-ups, camera
// keyframes, fades and finishes, the walk's volumes, and that every entrance, left or ended,
// leaves no camera move, delayed call or waiting sequence behind and never waits for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/PathFollower.h"
#include "platform/animation/TweenFOV.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/CutSceneManager.h"
#include "presentation/OnStart.h"
#include "presentation/SecondCutManager.h"
#include "presentation/ThirdCutManager.h"
#include "presentation/Victory.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

// Runs the entrance controllers headless on a hand-built scene. The fixture puts three entrance
// roots, two of them with controllers, under one selector; match() writes the line-up to the
// preferences and play() loads the scene, shows the selector and runs a frame. Tests then call the
// controllers' steps or walk models into volumes by hand, advance time, and read active flags,
// tween counts and positions. The controllers' static instances must be reset before a scene is
// loaded again. The labelled entrance gets a scene of its own within its test.
constexpr int kModels = state::kWrestlerCount;
const CameraKey kSceneStart{{1.0f, 2.0f, 3.0f}, {5.0f, 10.0f, 0.0f}, 55.0f};
const CameraKey kSceneStart2{{-1.0f, 1.0f, -3.0f}, {0.0f, 20.0f, 0.0f}, 45.0f};

// The walkers' controller as far as the code drives it: the climb's bool.
ControllerPtr climbController() {
    AnimatorControllerDesc d;
    d.name = "Walk";
    // Uses the parameter name from Victory itself, so that the climb's write and the test's read
    // meet on the same parameter.
    d.parameters = {{Victory::kStairUpParam, AnimatorParamType::Bool}};
    d.states = {{"Walk"}};
    return AnimatorController::build(d);
}

bool near(const Vec3& a, const Vec3& b) {
    return distance(a, b) < 1e-3f;
}

// Three entrance roots under one selector, each with its controller and two lists of models;
// what follows the entrances is a plain entity.
class EntranceTest : public ::testing::Test {
  public:
    Engine engine;
    AllCutSceneManager* all = nullptr;
    CutSceneManager* car = nullptr;
    ThirdCutManager* walk = nullptr;
    Entity* carRoot = nullptr;
    Entity* walkRoot = nullptr;
    Entity* danceRoot = nullptr;
    Entity* after = nullptr;
    Entity* selector = nullptr;
    Entity* music = nullptr;
    std::vector<Entity*> carEnemy, walkPlayer, walkEnemy;
    Entity* carPath = nullptr;
    // The walk's volumes, entered by hand.
    Entity* cameraRot = nullptr;
    Entity* stop = nullptr;
    Entity* victoryVolume = nullptr;
    Entity* entryPoint = nullptr;
    Entity* entrSecond = nullptr;
    // Read while the scene is built, so it must be set before play().
    bool walkOpponentsMissing = false;

    void SetUp() override {
        AllCutSceneManager::all_Instance.reset();
        ThirdCutManager::t_Instance.reset();
        // Registers just the recipe: build() runs when play() loads the scene, which lets a test
        // change fixture settings first.
        engine.registerScene("LetsFight", [this](Scene& s) { build(s); });
    }

    static void camera(EntityBuilder c, const CameraKey& k) {
        c.with<Camera>();
        // The scene's own glide, over at once: the flights start from where it lands.
        TweenPosition::Begin(c.entity(), 0.0f, k.pos, k.pos);
        TweenRotation::Begin(c.entity(), 0.0f, k.rot, k.rot);
        TweenFOV::Begin(c.entity(), 0.0f, k.fov, k.fov);
    }

    // Fills the caller's four pointers. The markers stand at different places, so a position check
    // can tell which one a model was put on.
    void markers(EntityBuilder root, Entity*& ep1, Entity*& ep2, Entity*& pp1, Entity*& pp2) {
        pp2 = &root.child("PP2").at({-1.0f, 0.0f, 0.0f}).euler({0.0f, 90.0f, 0.0f}).entity();
        pp1 = &root.child("PP1").at({-2.0f, 0.0f, 1.0f}).euler({0.0f, 60.0f, 0.0f}).entity();
        ep2 = &root.child("EP2").at({1.0f, 0.0f, 0.0f}).euler({0.0f, 270.0f, 0.0f}).entity();
        ep1 = &root.child("EP1").at({2.0f, 0.0f, 1.0f}).euler({0.0f, 240.0f, 0.0f}).entity();
    }

    // Player models are numbered from 0 and opponents from 1, so player 2 is index 2 but "E4" is
    // index 3. Models start hidden, which leaves it to the controller to show the chosen ones.
    // With animated set, they also get the climb animator and the volume handler.
    void models(EntityBuilder root, const std::string& prefix, std::vector<Entity*>& player,
                std::vector<Entity*>& enemy, bool animated, const std::string& enemyPrefix) {
        for (int i = 0; i < kModels; ++i) {
            auto m = root.child(prefix + std::to_string(i)).active(false);
            if (animated) {
                m.with<Animator>([](Animator& a) { a.setController(climbController()); });
                m.with<Victory>([&](Victory& v) {
                    v.entryPoint = entryPoint;
                    v.entrSecond = entrSecond;
                });
            }
            player.push_back(&m.entity());
        }
        for (int i = 0; i < kModels; ++i) {
            auto m = root.child(enemyPrefix + std::to_string(i + 1)).active(false);
            if (animated) {
                m.with<Animator>([](Animator& a) { a.setController(climbController()); });
                m.with<Victory>([&](Victory& v) {
                    v.entryPoint = entryPoint;
                    v.entrSecond = entrSecond;
                });
            }
            enemy.push_back(&m.entity());
        }
    }

    void build(Scene& s) {
        SceneBuilder b(s);
        // The fixture outlives a scene load, and models() appends. Without clearing, a second load
        // would leave the old scene's pointers at the indices the tests use.
        carEnemy.clear();
        walkPlayer.clear();
        walkEnemy.clear();
        music = &b.entity("Music").with<AudioSource>().entity();
        after = &b.entity("ComboScreen").active(false).entity();
        danceRoot = &b.entity("Dance").active(false).with<AudioSource>().entity();

        // The root starts hidden, so the entrance does not begin until the selector picks it.
        auto carB = b.entity("Car").active(false).with<AudioSource>();
        carRoot = &carB.entity();
        car = &carB.add<CutSceneManager>();
        auto cam = carB.child("Camera");
        camera(cam, kSceneStart);
        car->_Camera = &cam.entity();
        auto vehicle = carB.child("Vehicle");
        Entity& far = carB.child("Far").at({0.0f, 0.0f, 100.0f}).entity();
        vehicle.with<PathFollower>([&](PathFollower& f) {
            f.waypoints = {{far.ref(), {}, {}}};
            // Disabled at first so that a test can see the controller set the car off.
            f.setEnabled(false);
        });
        car->car = &vehicle.entity();
        carPath = &vehicle.entity();
        car->fade = &carB.child("Fade").entity();
        markers(carB, car->EP1, car->EP2, car->PP1, car->PP2);
        std::vector<Entity*> carPlayer;
        models(carB, "CarP", carPlayer, carEnemy, false, "E");
        car->Player = carPlayer;
        car->Enemy = carEnemy;

        auto walkB = b.entity("WalkIn").active(false).with<AudioSource>();
        walkRoot = &walkB.entity();
        // Both climb targets must exist before models() below, which hands them to the walkers'
        // Victory components.
        entryPoint = &walkB.child("EntryPoint").at({0.0f, 1.0f, 5.0f}).entity();
        entrSecond = &walkB.child("EntrySecond").at({1.0f, 1.0f, 5.0f}).entity();
        walk = &walkB.add<ThirdCutManager>();
        auto c1 = walkB.child("Camera");
        camera(c1, kSceneStart);
        // Starts from different values than the first camera, so the two cannot be mistaken for
        // each other.
        auto c2 = walkB.child("Camera2");
        camera(c2, kSceneStart2);
        walk->_Camera = &c1.entity();
        walk->_camera2 = &c2.entity();
        walk->fade = &walkB.child("Fade").entity();
        markers(walkB, walk->EP1, walk->EP2, walk->PP1, walk->PP2);
        // The prefix "X" names the models X1, X2 and so on, so the "E4" from the preferences finds
        // no match and the list still has its full length.
        models(walkB, "WalkP", walkPlayer, walkEnemy, true, walkOpponentsMissing ? "X" : "E");
        walk->Player = walkPlayer;
        walk->Enemy = walkEnemy;
        // The volumes are bare tagged entities without colliders: enter() passes them straight to
        // the handler.
        cameraRot = &b.entity("CameraRotVolume").tag(Victory::kCameraRotTag).entity();
        stop = &b.entity("StopVolume").tag(Victory::kStopTag).entity();
        victoryVolume = &b.entity("VictoryVolume").tag(Victory::kVictoryTag).entity();

        // Hidden until play() shows it, so the choice of entrance is made after the scene is
        // complete.
        auto sel = b.entity("Entrances").active(false);
        selector = &sel.entity();
        all = &sel.add<AllCutSceneManager>([&](AllCutSceneManager& a) {
            a.car_PlayerEntry = carRoot;
            a.run_Entry = walkRoot;
            a.dance_Entry = danceRoot;
            a.gameplay = after;
            a.sound = music;
        });
    }

    Preferences& prefs() { return engine.module<Preferences>(); }
    // Writes the whole line-up; call it before play(). With the defaults the player is index 2 and
    // the partner index 5, while opponents E4 and E7 are indices 3 and 6.
    void match(int players, int player = 2, int partner = 5, std::string e1 = "E4",
               std::string e2 = "E7") {
        state::set(prefs(), state::kPlayerID, player);
        state::set(prefs(), state::kS_Player, partner);
        state::set(prefs(), state::kPlayers, players);
        state::set(prefs(), state::kEnemy1, std::move(e1));
        state::set(prefs(), state::kEnemy2, std::move(e2));
        state::set(prefs(), state::kMusic, std::string("On"));
    }
    void play(int entry) {
        state::set(prefs(), state::kEntry, entry);
        ASSERT_TRUE(engine.loadSceneNow("LetsFight"));
        // Showing the selector starts the chosen entrance. The frame that follows lets it take
        // effect, so timings in the tests begin one frame in.
        selector->SetActive(true);
        frame();
    }
    void frame() { engine.runFrame(kHeadlessFrameSec); }
    void seconds(float s) {
        // Adding a half rounds to the nearest frame; plain truncation would turn a quotient such
        // as 5.9999 into 5 and lose a frame.
        for (int i = 0; i < static_cast<int>(s / kHeadlessFrameSec + 0.5f); ++i) frame();
    }
    static int shown(const std::vector<Entity*>& list) {
        int n = 0;
        // Reads a model's own flag, so a model still counts as shown when its entrance root is
        // hidden.
        for (const Entity* e : list) n += e->activeSelf() ? 1 : 0;
        return n;
    }
    // Counts position, rotation and field-of-view tweens alike, finished ones included.
    static int tweensOn(const Entity& e) { return static_cast<int>(e.getAll<Tween>().size()); }
    // A model walks into a volume.
    static void enter(Entity& model, Entity& volume) {
        // Delivers the event without physics, so no frame passes and effects made inside the
        // handler can be checked at once.
        for (Victory* v : model.getAll<Victory>()) v->OnTriggerEnter(volume);
    }
};

TEST_F(EntranceTest, EachStyleShowsItsRootAndTheMusicSettingReachesAllThree) {
    const struct {
        int entry;
        const char* music;
        // A pointer to a member, because the roots do not exist when this table is made; it is
        // resolved after play() has built the scene.
        Entity* EntranceTest::*root;
    } cases[] = {{1, "On", &EntranceTest::danceRoot},
                 {2, "On", &EntranceTest::carRoot},
                 {3, "Off", &EntranceTest::walkRoot},
                 {3, "On", &EntranceTest::walkRoot}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " " + c.music);
        match(1);
        state::set(prefs(), state::kMusic, std::string(c.music));
        play(c.entry);
        for (Entity* r : {danceRoot, carRoot, walkRoot}) {
            // Compares both ways: the chosen root must be shown and the other two hidden.
            EXPECT_EQ(r->activeSelf(), r == this->*c.root) << r->name();
            EXPECT_EQ(r->get<AudioSource>()->enabled(), std::string(c.music) == "On");
        }
        EXPECT_FALSE(after->activeSelf());
        EXPECT_FALSE(music->get<AudioSource>()->enabled()) << "silenced while it runs";
    }
}

// One-on-one: one of each side, the player's wrestler on PP2 and the first opponent on EP2;
// tag team: two of each, the partner on PP1 and the second opponent on EP1.
TEST_F(EntranceTest, TheCarLineUpShowsOneOrTwoOfEachSideOnTheirMarkers) {
    for (const int players : {1, 2}) {
        SCOPED_TRACE(players);
        match(players);
        play(2);
        EXPECT_EQ(shown(car->Player), players);
        EXPECT_EQ(shown(car->Enemy), 0);
        EXPECT_TRUE(near(car->Player[2]->transform().position(), car->PP2->transform().position()));
        if (players == 2) {
            EXPECT_TRUE(
                near(car->Player[5]->transform().position(), car->PP1->transform().position()));
        }
        // Called directly instead of waiting for the camera flight to lead up to it; the player's
        // side must vanish as the opponents appear.
        car->EnemyEntry();
        EXPECT_EQ(shown(car->Player), 0);
        EXPECT_EQ(shown(car->Enemy), players);
        EXPECT_TRUE(car->Enemy[3]->activeSelf()) << "E4";
        EXPECT_TRUE(near(car->Enemy[3]->transform().position(), car->EP2->transform().position()));
        if (players == 2) {
            EXPECT_TRUE(car->Enemy[6]->activeSelf()) << "E7";
            EXPECT_TRUE(
                near(car->Enemy[6]->transform().position(), car->EP1->transform().position()));
        }
    }
}

// Seven calls: six keyframes then nothing; each move starts where the last one aimed, and
// after the switch to the opponents from the scene's own start again.
TEST_F(EntranceTest, TheCarCameraFliesSixKeyframesAndStartsOverAtTheOpponents) {
    match(1);
    play(2);
    Entity& cam = *car->_Camera;
    // Tracks where the next move should start: first the scene's landing point, then the keyframe
    // last flown to.
    CameraKey from = kSceneStart;
    for (int call = 0; call < 7; ++call) {
        SCOPED_TRACE(call);
        car->CameraMovementManager();
        // The seventh call, index 6, still raises the counter but starts no move, so the start
        // values are not checked for it.
        if (call < CutSceneManager::kKeyframes) {
            const CameraKey& to = CutSceneManager::kCameraKeys[static_cast<std::size_t>(call)];
            ASSERT_TRUE(car->pos && car->rot);
            EXPECT_TRUE(near(car->pos->from, from.pos));
            EXPECT_TRUE(near(car->rot->from, from.rot));
            EXPECT_FLOAT_EQ(cam.get<TweenFOV>()->from, from.fov);
            EXPECT_FLOAT_EQ(car->pos->durationSec, CutSceneManager::kMoveSec);
            from = to;
        }
        // Waits just past the move's length, so that the landing and the removal of the finished
        // tweens can both be seen.
        seconds(CutSceneManager::kMoveSec + 0.1f);
        const CameraKey& last = CutSceneManager::kCameraKeys[5];
        const CameraKey& landed =
            CutSceneManager::kCameraKeys[static_cast<std::size_t>(std::min(call, 5))];
        EXPECT_TRUE(near(cam.transform().localPosition, call < 6 ? landed.pos : last.pos));
        EXPECT_EQ(car->counter, call);
        EXPECT_EQ(car->liveCameraMoves(), 0u) << "a landed move is removed";
        EXPECT_EQ(tweensOn(cam), 3) << "only the scene's own tweens stay";
    }
    car->EnemyEntry();
    // Back at -1, so the next call raises it to 0 and plays the first keyframe again.
    EXPECT_EQ(car->counter, -1);
    car->CameraMovementManager();
    EXPECT_TRUE(near(car->pos->from, kSceneStart.pos)) << "not where keyframe 5 left it";
    EXPECT_TRUE(near(car->rot->from, kSceneStart.rot));
}

TEST_F(EntranceTest, TheCarSetsOffHalfASecondAfterTheEntranceShows) {
    match(1);
    play(2);
    EXPECT_FALSE(carPath->get<PathFollower>()->enabled());
    // The checks at 0.4 s and 0.6 s bracket the half-second delay.
    seconds(0.4f);
    EXPECT_FALSE(carPath->get<PathFollower>()->enabled());
    seconds(0.2f);
    EXPECT_TRUE(carPath->get<PathFollower>()->enabled());
}

// The first fade only dips; the second ends the entrance 2 s later while the overlay is up.
TEST_F(EntranceTest, OnlyTheSecondCarFadeEndsTheEntranceTwoSecondsLater) {
    match(1);
    play(2);
    car->Fade();
    EXPECT_TRUE(car->fade->activeSelf());
    // The overlay goes down by itself after its time, and the entrance goes on.
    seconds(CutSceneManager::kFadeSec + 0.1f);
    EXPECT_FALSE(car->fade->activeSelf());
    EXPECT_FALSE(after->activeSelf()) << "the first fade never ends it";
    car->Fade();
    // Stops 0.1 s short of the finish; the next 0.2 s carry it over.
    seconds(CutSceneManager::kFinishAfterFadeSec - 0.1f);
    EXPECT_FALSE(after->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(after->activeSelf());
    EXPECT_FALSE(carRoot->activeSelf());
}

// Hidden in the middle of a flight (skipped, or finished with a fade pending): the moves it
// added are gone from the camera and none of its delayed steps is left to run.
TEST_F(EntranceTest, AnEntranceLeftMidFlightLeavesNothingRunning) {
    const struct {
        const char* what;
        int entry;
    } cases[] = {{"car skipped", 2}, {"walk-in skipped", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        match(2);
        play(c.entry);
        if (c.entry == 2) {
            // Sets up as much pending work as possible: a flight, then a first fade and a second
            // one that also schedules the finish.
            car->CameraMovementManager();
            car->Fade();
            car->Fade();
        } else {
            // The lead, index 2, starts a flight by entering a camera volume; the partner would
            // not.
            enter(*walkPlayer[2], *cameraRot);
            walk->Fade();
        }
        frame();
        Entity& cam = c.entry == 2 ? *car->_Camera : *walk->_Camera;
        // Three scene tweens plus the two the move adds. This proves that there is something to
        // clean up before the skip.
        EXPECT_EQ(tweensOn(cam), 5) << "a move under way";
        all->OnSkip();
        frame();
        // Back to the baseline: the move's own tweens are gone and the scene's three are
        // untouched.
        EXPECT_EQ(tweensOn(cam), 3);
        const Component& cut = c.entry == 2 ? static_cast<Component&>(*car) : *walk;
        // One list of delayed calls serves both controllers; a call left pending could switch
        // scenes or fades on after the entrance is gone.
        for (const char* op : {"WaitForPlay", "Wait", "WaitingForOn", "WaitingforCall"})
            EXPECT_FALSE(cut.IsInvoking(op)) << op;
        EXPECT_TRUE(after->activeSelf());
    }
}

TEST_F(EntranceTest, TheLabelledEntranceNamesEachSideAndHandsOverThroughTheStartSwitch) {
    // This static instance is not covered by SetUp(), so it is cleared here before the scene
    // creates its own.
    OnStart::_Start.reset();
    SecondCutManager* second = nullptr;
    Entity* fightRoot = nullptr;
    Entity* cutRoot = nullptr;
    Entity *ep1 = nullptr, *ep2 = nullptr;
    engine.registerScene("GamePlay", [&](Scene& s) {
        SceneBuilder b(s);
        auto cut = b.entity("CutScene");
        cutRoot = &cut.entity();
        fightRoot = &b.entity("Gameplay").entity();
        b.entity("StartSwitch").add<OnStart>([&](OnStart& o) {
            o.gameplay = fightRoot;
            o.cutScene = cutRoot;
        });
        auto label = cut.child("Label").with<UiText>();
        second = &cut.add<SecondCutManager>([&](SecondCutManager& m) {
            m.text = label.entity().get<UiText>();
            m.fade = &cut.child("Fade").entity();
            m.PP1 = &cut.child("PP1").at({-2.0f, 0.0f, 0.0f}).entity();
            m.PP2 = &cut.child("PP2").at({-1.0f, 0.0f, 0.0f}).entity();
            Entity& goal = cut.child("Goal").at({0.0f, 0.0f, 50.0f}).entity();
            // Loops over the addresses of the two local pointers, so both marks get the same path
            // to the goal and stay reachable by the test. Their followers start disabled, for the
            // same reason as the car's.
            for (Entity** e : {&ep1, &ep2}) {
                auto mark = cut.child("EP");
                mark.with<PathFollower>([&](PathFollower& f) {
                    f.waypoints = {{goal.ref(), {}, {}}};
                    f.setEnabled(false);
                });
                *e = &mark.entity();
            }
            m.EP1 = ep1;
            m.EP2 = ep2;
            for (int i = 0; i < kModels; ++i)
                m.Player.push_back(&cut.child("P" + std::to_string(i)).entity());
            for (int i = 0; i < kModels; ++i)
                m.Enemy.push_back(&cut.child("E" + std::to_string(i + 1)).entity());
        });
    });
    match(2);
    ASSERT_TRUE(engine.loadSceneNow("GamePlay"));
    // The start switch keeps the scene's cut-scene hidden; here it is shown by hand.
    cutRoot->SetActive(true);
    frame();
    EXPECT_EQ(second->text->text, "You");
    EXPECT_EQ(shown(second->Player), 2);
    // Past the half-second delay, after which both markers must be moving.
    seconds(0.6f);
    EXPECT_TRUE(ep1->get<PathFollower>()->enabled() && ep2->get<PathFollower>()->enabled());
    second->EnemyEntry();
    EXPECT_EQ(second->text->text, "Opponent");
    EXPECT_EQ(shown(second->Enemy), 2);
    EXPECT_EQ(shown(second->Player), 0);
    second->Fade();
    // The overlay is still up at this point, so the second fade below arrives during the first.
    seconds(0.5f);
    EXPECT_TRUE(second->fade->activeSelf()) << "the first fade does not finish";
    second->Fade();
    // Two frames give the hand-over time to go through before the roots are checked.
    frame();
    frame();
    EXPECT_FALSE(cutRoot->activeSelf());
    EXPECT_TRUE(fightRoot->activeSelf());
    EXPECT_FALSE(second->fade->activeSelf());
}

// Every camera volume moves the keyframe on by two: 1, 3, 5, then nothing; the partner never
// moves a camera.
TEST_F(EntranceTest, WalkInCameraVolumesPlayKeyframesOneThreeFiveThenNothing) {
    match(2);
    play(3);
    Entity& cam = *walk->_Camera;
    enter(*walkPlayer[5], *cameraRot);
    // The counter starts at -1, and a step of two from there gives 1, so an ignored volume leaves
    // it at -1.
    EXPECT_EQ(walk->counter, -1) << "the partner moves no camera";
    const struct {
        int keyframe;  // -1: none
    } expected[] = {{1}, {3}, {5}, {-1}};
    // Kept outside the loop: in the last row nothing plays, and the camera must still be where
    // keyframe 5 left it.
    Vec3 landed{0.0f};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.keyframe);
        enter(*walkPlayer[2], *cameraRot);
        seconds(ThirdCutManager::kMoveSec + 0.1f);
        if (e.keyframe >= 0) {
            const CameraKey& k =
                ThirdCutManager::kPlayerCameraKeys[static_cast<std::size_t>(e.keyframe)];
            EXPECT_EQ(walk->counter, e.keyframe);
            landed = k.pos;
        }
        EXPECT_TRUE(near(cam.transform().localPosition, landed));
        EXPECT_EQ(walk->liveCameraMoves(), 0u);
    }
}

// A Stop volume climbs every model into the ring, by role; the lead to entryPoint, the partner
// to entrSecond, a model the entrance gave no role stays where he is.
TEST_F(EntranceTest, StopVolumesClimbEveryModelIntoItsPlace) {
    match(1);
    play(3);
    Entity& lead = *walkPlayer[2];
    // Index 7 is neither the player nor the partner, so the entrance gives this model no role.
    Entity& untagged = *walkPlayer[7];
    const Vec3 before = untagged.transform().position();
    for (Entity* m : {&lead, &untagged}) enter(*m, *stop);
    EXPECT_TRUE(lead.get<Animator>()->GetBool(Victory::kStairUpParam));
    EXPECT_TRUE(untagged.get<Animator>()->GetBool(Victory::kStairUpParam));
    // Checked without running a frame: the handler itself moves the lead.
    EXPECT_TRUE(near(lead.transform().position(), entryPoint->transform().position()));
    EXPECT_TRUE(near(untagged.transform().position(), before));
    for (Entity* m : walkPlayer)
        EXPECT_FALSE(m->compareTag(ThirdCutManager::kTagPartner)) << "no partner one-on-one";
}

// The side switch comes 7 s after the lead reaches the end of the walk, once however often
// he steps back into the volume; the entrance ends 5 s after the first opponent reaches it.
TEST_F(EntranceTest, TheWalkEndsOncePerVolumeAndEachSideOnTime) {
    match(2);
    play(3);
    Entity& lead = *walkPlayer[2];
    enter(*walkPlayer[5], *victoryVolume);
    EXPECT_EQ(walkPlayer[5]->get<Victory>()->endsTaken(), 0) << "the partner ends nothing";
    enter(lead, *victoryVolume);
    // Re-entering a second later would, if it counted, push the fade back by that second or start
    // another one.
    seconds(1.0f);
    enter(lead, *victoryVolume);  // stepped out and back in
    enter(lead, *victoryVolume);
    EXPECT_EQ(lead.get<Victory>()->endsTaken(), 1);
    // Takes the total to 0.05 s past the fade delay, measured from the first entry. If the
    // re-entry had restarted the wait, the overlay would still be down.
    seconds(ThirdCutManager::kFadeAfterEndSec - 1.0f + 0.05f);
    EXPECT_TRUE(walk->fade->activeSelf());
    EXPECT_EQ(walk->count, 1);
    EXPECT_FALSE(walk->opponentsShown());
    // Second stage of the switch: the opponents come on after the overlay has been up for this
    // long.
    seconds(ThirdCutManager::kSwitchAfterFadeSec);
    ASSERT_TRUE(walk->opponentsShown());
    EXPECT_EQ(shown(walkEnemy), 2);
    EXPECT_EQ(walk->counter, -1);
    EXPECT_EQ(walk->_camera2->parent(), walkEnemy[3]) << "the second camera rides with E4";
    EXPECT_FALSE(walk->_Camera->activeSelf());
    // Long enough for a second fade, due a second after the first, to have shown up if the
    // re-entry had scheduled one.
    seconds(2.0f);
    EXPECT_EQ(walk->count, 1) << "one fade in the whole walk";
    // Index 3 is E4, the first opponent, whose arrival times the finish.
    enter(*walkEnemy[3], *victoryVolume);
    seconds(ThirdCutManager::kFinishAfterEndSec - 0.1f);
    EXPECT_FALSE(after->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(after->activeSelf());
    EXPECT_FALSE(walkRoot->activeSelf());
}

// What would leave the walk-in waiting for ever: no model for the first opponent, or a walk
// whose end is never reached. Each ends the entrance.
TEST_F(EntranceTest, TheWalkInNeverWaitsForEver) {
    const struct {
        const char* what;
        bool opponentsMissing;
        bool reachEnds;
        // The latest allowed end, summed from the stages the case goes through plus a little
        // slack. When no end is reached, the walk limit counts twice, once for each side.
        float endsWithinSec;
    } cases[] = {
        {"no model for the first opponent", true, true,
         ThirdCutManager::kFadeAfterEndSec + ThirdCutManager::kSwitchAfterFadeSec +
             ThirdCutManager::kNoOpponentFinishSec + 0.2f},
        {"the end of the walk never reached", false, false,
         2.0f * ThirdCutManager::kWalkLimitSec + ThirdCutManager::kFadeAfterEndSec +
             ThirdCutManager::kSwitchAfterFadeSec + ThirdCutManager::kFinishAfterEndSec + 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before play(), because the opponents' names are chosen while the scene is built.
        walkOpponentsMissing = c.opponentsMissing;
        // SetUp() ran once for the whole test, so the second case must clear the first scene's
        // instances itself.
        ThirdCutManager::t_Instance.reset();
        AllCutSceneManager::all_Instance.reset();
        match(1);
        play(3);
        // Without this call the lead never reports the end of the walk, and the time limit alone
        // has to move the entrance on.
        if (c.reachEnds) enter(*walkPlayer[2], *victoryVolume);
        // Stopping a second early bounds the end from both sides: it must fall within the last
        // second of the allowance, so a limit that fires too soon fails as well.
        seconds(c.endsWithinSec - 1.0f);
        EXPECT_FALSE(after->activeSelf()) << "not before its time";
        seconds(1.0f);
        EXPECT_TRUE(after->activeSelf());
        EXPECT_FALSE(walkRoot->activeSelf());
    }
}

}  // namespace

// The route autoplayer on the game's own scenes from a fresh install, with the store in a real
// file: the way through every screen, the climb through the modes, what a lost fight pays, a
// store reloaded at every scene change, and the back key from everywhere.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RouteAutoPlayer.h"
#include "content/GameScenes.h"
#include "content/ui/Button.h"
#include "content/ui/Layout.h"
#include "content/ui/Panel.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/FKManage.h"
#include "fight/freefight/User_Stats.h"
#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/Reachability.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"
#include "state/SceneFlow.h"

using namespace tb;

namespace {

// How a fight of the route ends: fought out by the fight autoplayer, or decided at the bell
// by taking the loser's health to the knock-out line, so the fight's own knock-out, round end
// and panels follow.
enum class Outcome { Fought, Win, Loss };

// The keys that say how far a player has come and what he chose; the random partner draws
// (redrawn by every versus and fight scene) are not among them.
std::string progress(const Preferences& p) {
    using namespace state;
    std::string out;
    std::vector<IntKey> ints{kCoin,          kSettingPrice,  kPlayerID,        kMode,
                             kPlayers,       kE_LevelNumber, kM_LevelNumber,   kH_LevelNumber,
                             kE_UnlockLevel, kM_UnlockLevel, kH_UnlockLevel,   kM_Unlock,
                             kH_Unlock,      kPrivacyPolicy, kMusicInitialised};
    for (int k = 1; k <= kWrestlerCount; ++k) ints.push_back(*priceKey(k));
    for (IntKey k : ints) out += std::string(k.name) + "=" + std::to_string(get(p, k)) + " ";
    for (StringKey k : {kEnemy1, kEnemy2, kMusic, kSound})
        out += std::string(k.name) + "=" + get(p, k) + " ";
    return out;
}

struct RouteRun {
    tbtest::TempDir dir;
    LogSink previous;
    std::unique_ptr<Engine> engine;
    app::RouteAutoPlayer route;
    std::vector<Outcome> outcomes;  // by fight; fights beyond it are fought out
    // Called between two frames whenever a new scene has come up.
    std::function<void(RouteRun&)> onScene;
    std::uint64_t serial = 0;
    bool decided = false;  // this fight's outcome was forced

    explicit RouteRun(int fights, std::vector<Outcome> o = {})
        : route(1, fights), outcomes(std::move(o)) {
        previous = setLogSink([](LogLevel, const std::string&) {});
        engine = std::make_unique<Engine>();
        engine->module<Reachability>().setProbe([] { return false; });
        EXPECT_TRUE(prefs().open(dir.path()));
        content::registerGameScenes(*engine);
        engine->module<Input>().setScreenSize(Vec2(1280.0f, 720.0f));
        engine->loadSceneNow(state::kStartupScene);
    }
    ~RouteRun() {
        engine->shutdown();
        setLogSink(previous);
    }
    Preferences& prefs() { return engine->module<Preferences>(); }
    std::string scene() const { return engine->scene() ? engine->scene()->name() : ""; }

    void decide() {
        const std::size_t fight = route.fights().size();
        if (decided || scene() != state::kGamePlayScene || fight >= outcomes.size() ||
            outcomes[fight] == Outcome::Fought)
            return;
        const FKManage* fk = engine->scene()->findComponent<FKManage>();
        const LevelManager* lm = LevelManager::level_Manager.get();
        Entity* player = lm ? lm->playerBody() : nullptr;
        Entity* enemy = lm ? lm->enemyBody() : nullptr;
        if (!fk || !fk->RoundStarted || !player || !enemy || !player->activeInHierarchy() ||
            !enemy->activeInHierarchy())
            return;
        Entity* loser = outcomes[fight] == Outcome::Win ? enemy : player;
        loser->get<User_Stats>()->Health = 5.0f;
        decided = true;
    }
    void frame() {
        if (engine->scene() && engine->scene()->serial() != serial) {
            serial = engine->scene()->serial();
            decided = false;
            if (onScene) onScene(*this);
        }
        decide();
        route.beforeFrame(*engine);
        engine->runFrame(kHeadlessFrameSec);
    }
    // Frames until `done`, at most `maxSec` of frames; whether `done` came.
    bool until(const std::function<bool()>& done, double maxSec) {
        for (double t = 0.0; t < maxSec; t += kHeadlessFrameSec) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // The whole route; false (with the route's reason) when it stopped short.
    ::testing::AssertionResult play() {
        until([&] { return route.finished(); }, 3600.0 * 3);
        if (!route.finished()) return ::testing::AssertionFailure() << "the route never ended";
        if (route.stopped()) return ::testing::AssertionFailure() << route.stopReason();
        return ::testing::AssertionSuccess();
    }
    // What another launch would read from the disk now.
    std::string storedProgress() const {
        Preferences other;
        EXPECT_TRUE(other.open(dir.path()));
        return progress(other);
    }
    int stored(state::IntKey key) const {
        Preferences other;
        EXPECT_TRUE(other.open(dir.path()));
        return state::get(other, key);
    }
};

// The versus screen as it is announced: three entrance styles, their confirmation and the
// fight control, then an entrance that a tap skips from its second second on, then the combo
// screen's Fight. Every press is written down, early taps on the entrance too.
void buildAnnouncedVersus(Scene& scene, std::vector<std::string>& pressed) {
    using namespace content::ui;
    SceneBuilder b(scene);
    Engine& engine = scene.engine();
    auto ui = canvas(b, "Canvas");
    Entity& versus = rectOn(ui, "Versus", Spot::fill()).entity();
    Entity& entrance = rectOn(ui, "Entrance", Spot::fill()).active(false).entity();
    Entity& combos = rectOn(ui, "Combos", Spot::fill()).active(false).entity();
    auto at = [](float x) { return Spot::at({0.5f, 0.5f}, {x, 0.0f}, {260.0f, 140.0f}); };
    auto make = [&](Entity& parent, const std::string& name, float x, std::function<void()> then) {
        UiButton& bt = button(EntityBuilder(b, parent), {.name = name, .at = at(x), .text = name});
        bt.onClickListeners.push_back([&pressed, name, then] {
            pressed.push_back(name);
            then();
        });
        return &bt.entity();
    };
    const char* styles[] = {"player_Dance", "car_Dance", "victory_Dance"};
    for (int i = 0; i < 3; ++i)
        make(versus, styles[i], -600.0f + 300.0f * static_cast<float>(i),
             [&engine, i] { state::set(engine.module<Preferences>(), state::kEntry, i + 1); });
    auto shownAt = std::make_shared<double>(0.0);
    Entity* fight = make(versus, "LetsFight", 600.0f, [&, shownAt] {
        versus.SetActive(false);
        entrance.SetActive(true);
        *shownAt = engine.time().unscaledTime;
    });
    fight->SetActive(false);
    make(versus, "DoneFight", 300.0f, [fight] { fight->SetActive(true); });
    entrance.add<UiImage>([](UiImage& i) { i.raycastTarget = true; });
    entrance.add<UiButton>().onClickListeners.push_back([&, shownAt] {
        const bool early = engine.time().unscaledTime - *shownAt < 1.0;
        pressed.push_back(early ? "early tap" : "skip");
        if (early) return;
        entrance.SetActive(false);
        combos.SetActive(true);
    });
    make(combos, "ComboFight", 0.0f,
         [&engine] { engine.loadScene(std::string(state::kLoadingScene)); });
}

std::vector<std::string> buildOrder() {
    return {state::kSceneBuildOrder.begin(), state::kSceneBuildOrder.end()};
}

}  // namespace

// The first fight of a fresh install is reached through every screen in the build order, and
// its panel is left the way its result asks.
TEST(Route, AFreshInstallReachesItsFirstFightThroughEveryScreen) {
    RouteRun r(1);
    ASSERT_TRUE(r.play());
    ASSERT_EQ(r.route.fights().size(), 1u);
    const app::RouteFight& f = r.route.fights()[0];
    EXPECT_EQ(f.mode, state::kModeEasy);
    EXPECT_EQ(f.level, 1);
    EXPECT_GT(f.matchSec, 17.0) << "the panel opens 17 s after the knock-out";
    std::vector<std::string> expected = buildOrder();
    expected.push_back(std::string(f.won ? state::kLevelSelectionScene : state::kLoadingScene));
    EXPECT_EQ(r.route.scenesSeen(), expected);
    EXPECT_EQ(r.stored(state::kPrivacyPolicy), 2) << "the notice was shown and agreed to";
    EXPECT_EQ(r.stored(state::kE_UnlockLevel), f.won ? 2 : 1);
    EXPECT_EQ(r.stored(state::kCoin), f.coinsAfter);
}

// Winning every fight climbs: Easy 1 to 5, Next on the fifth opens Medium, Medium 1 to 6, Next
// on the sixth opens Hard. Along the way the route buys the cheapest wrestler as soon as the
// balance covers him and fights with him.
TEST(Route, WinningClimbsTheLevelsAndOpensTheModesInTheStore) {
    const struct {
        int mode, level;
        bool mediumOpen, hardOpen;  // in the store's file when the fight's panel froze
    } fights[] = {
        {1, 1, false, false}, {1, 2, false, false}, {1, 3, false, false}, {1, 4, false, false},
        {1, 5, false, false}, {2, 1, true, false},  {2, 2, true, false},  {2, 3, true, false},
        {2, 4, true, false},  {2, 5, true, false},  {2, 6, true, false},  {3, 1, true, true},
    };
    constexpr int kFights = static_cast<int>(std::size(fights));
    RouteRun r(kFights, std::vector<Outcome>(kFights, Outcome::Win));
    std::vector<int> unlockedAtPanel;
    r.route.onFight([&](const app::RouteFight& f) {
        SCOPED_TRACE(f.number);
        const auto& want = fights[f.number - 1];
        EXPECT_TRUE(f.won);
        EXPECT_EQ(f.mode, want.mode);
        EXPECT_EQ(f.level, want.level);
        EXPECT_GT(f.coinsAfter, f.coinsBefore) << "a win pays";
        EXPECT_EQ(r.stored(state::kM_Unlock) == state::kModeUnlocked, want.mediumOpen);
        EXPECT_EQ(r.stored(state::kH_Unlock) == state::kModeUnlocked, want.hardOpen);
        // Winning the newest level opens the next one before the panel freezes.
        EXPECT_EQ(r.stored(*state::unlockLevelKey(f.mode)), f.level + 1);
    });
    // Every fight starts with nothing left to buy, on the dearest wrestler owned.
    int fightsChecked = 0;
    r.onScene = [&](RouteRun& run) {
        if (run.scene() != state::kGamePlayScene) return;
        ++fightsChecked;
        const Preferences& p = run.prefs();
        int dearestOwned = 1;
        for (int k = 1; k <= state::kWrestlerCount; ++k) {
            const int price = state::get(p, *state::priceKey(k));
            if (price == 0) dearestOwned = k;
            EXPECT_TRUE(price == 0 || price > state::get(p, state::kCoin))
                << "wrestler " << k << " was affordable and not bought";
        }
        EXPECT_EQ(state::get(p, state::kPlayerID), dearestOwned - 1);
    };
    ASSERT_TRUE(r.play());
    ASSERT_EQ(r.route.fights().size(), std::size(fights));
    EXPECT_EQ(fightsChecked, kFights);
    EXPECT_EQ(r.stored(state::kMode), state::kModeHard);
    EXPECT_EQ(r.stored(state::kE_UnlockLevel), 6);
    EXPECT_EQ(r.stored(state::kM_UnlockLevel), 7);
    EXPECT_EQ(r.stored(state::kH_UnlockLevel), 2);
    EXPECT_EQ(r.stored(*state::priceKey(2)), 0) << "the first wrestler bought";
    EXPECT_GT(r.stored(state::kPlayerID), 0) << "fights on with a bought wrestler";
}

// A lost fight pays nothing and unlocks nothing; the route goes back to the modes, picks the same
// level again (the newest open one), and a win there pays.
TEST(Route, ALostFightPaysNothingAndIsFoughtAgain) {
    RouteRun r(2, {Outcome::Loss, Outcome::Win});
    int coinsInFileAtLoss = -1, unlockInFileAtLoss = -1;
    r.route.onFight([&](const app::RouteFight& f) {
        if (f.number != 1) return;
        coinsInFileAtLoss = r.stored(state::kCoin);
        unlockInFileAtLoss = r.stored(state::kE_UnlockLevel);
    });
    ASSERT_TRUE(r.play());
    ASSERT_EQ(r.route.fights().size(), 2u);
    const app::RouteFight& lost = r.route.fights()[0];
    const app::RouteFight& again = r.route.fights()[1];
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.coinsAfter, lost.coinsBefore);
    EXPECT_EQ(coinsInFileAtLoss, lost.coinsBefore);
    EXPECT_EQ(unlockInFileAtLoss, 1);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.mode, lost.mode);
    EXPECT_EQ(again.level, lost.level);
    EXPECT_EQ(again.coinsBefore, lost.coinsAfter);
    EXPECT_GT(again.coinsAfter, again.coinsBefore);
    // Back through the menus and the versus screen, so the next entrance style is seen too.
    const auto& seen = r.route.scenesSeen();
    ASSERT_GE(seen.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 7, seen.begin() + 13),
              (std::vector<std::string>{"GamePlay", "Modes Selection", "Level Selection",
                                        "LetsFight", "Loading", "GamePlay"}));
}

// Everything a scene hands on is in the store's file: reopening the store from its file at
// every scene change changes nothing along the route, which ends exactly where an
// uninterrupted one does.
TEST(Route, ReloadingTheStoreAtEverySceneChangeResumesTheSamePlace) {
    const std::vector<Outcome> outcomes{Outcome::Win, Outcome::Loss, Outcome::Win,
                                        Outcome::Win, Outcome::Win,  Outcome::Win};
    const int fights = static_cast<int>(outcomes.size());
    RouteRun plain(fights, outcomes);
    ASSERT_TRUE(plain.play());

    RouteRun reloaded(fights, outcomes);
    int reloads = 0;
    reloaded.onScene = [&](RouteRun& run) {
        const std::string before = progress(run.prefs());
        ASSERT_TRUE(run.prefs().open(run.dir.path()));
        EXPECT_EQ(progress(run.prefs()), before)
            << "entering " << run.scene() << ", the file missed a write";
        ++reloads;
    };
    ASSERT_TRUE(reloaded.play());
    EXPECT_EQ(reloads, static_cast<int>(reloaded.route.scenesSeen().size()));
    EXPECT_EQ(reloaded.route.scenesSeen(), plain.route.scenesSeen());
    ASSERT_EQ(reloaded.route.fights().size(), plain.route.fights().size());
    for (std::size_t i = 0; i < plain.route.fights().size(); ++i) {
        SCOPED_TRACE(i + 1);
        const app::RouteFight& a = plain.route.fights()[i];
        const app::RouteFight& b = reloaded.route.fights()[i];
        EXPECT_EQ(b.mode, a.mode);
        EXPECT_EQ(b.level, a.level);
        EXPECT_EQ(b.won, a.won);
        EXPECT_EQ(b.coinsAfter, a.coinsAfter);
    }
    EXPECT_EQ(reloaded.storedProgress(), plain.storedProgress());
}

// From every scene, and from a fight whose end panel has stopped the game's time, the back
// key (twice in a running fight, whose first press pauses it) leads to the start-up scene running
// at normal speed, which goes on to the menu.
TEST(Route, TheBackKeyFromEverySceneReturnsToTheStartupSceneAtNormalSpeed) {
    struct Case {
        std::string scene;
        bool panel = false;  // wait for the first fight's end panel to freeze the game
    };
    std::vector<Case> cases;
    for (const std::string& s : buildOrder()) cases.push_back({s});
    cases.push_back({std::string(state::kGamePlayScene), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + (c.panel ? " with its end panel" : ""));
        RouteRun r(1, {Outcome::Win});
        ASSERT_TRUE(r.until(
            [&] {
                if (c.panel) return !r.route.fights().empty();
                return r.scene() == c.scene && !r.route.scenesSeen().empty() &&
                       r.route.scenesSeen().back() == c.scene;
            },
            300.0));
        // The screen up and running, with the route's finger still.
        for (int i = 0; i < (c.panel ? 0 : 20); ++i) r.engine->runFrame(kHeadlessFrameSec);
        ASSERT_EQ(r.scene(), c.scene);
        if (c.panel) {
            EXPECT_EQ(r.engine->timeScale(), 0.0f);
        }
        // A running fight takes two presses: the first only pauses it.
        const bool running = c.scene == state::kGamePlayScene && !c.panel;
        for (int press = 0; press < (running ? 2 : 1); ++press) {
            r.engine->module<Input>().pressBack();
            for (int i = 0; i < 2; ++i) r.engine->runFrame(kHeadlessFrameSec);
        }
        EXPECT_EQ(r.scene(), state::kStartupScene);
        EXPECT_EQ(r.engine->timeScale(), 1.0f);
        // On from there as a player goes: past the notice if it is still up, then the splash.
        const bool menu = r.until([&] { return r.scene() == state::kMainMenuScene; }, 8.0);
        EXPECT_TRUE(menu) << "the splash went on to the menu";
    }
}

// The versus screen that replaces the stand-in: the route picks a style, confirms it, starts
// the entrance, skips it with a tap once it can be skipped, and fights from the combo screen;
// fight by fight the style goes dance, car, walk-in.
TEST(Route, OnTheAnnouncedVersusScreenTheEntranceIsChosenInTurnAndSkipped) {
    RouteRun r(3, std::vector<Outcome>(3, Outcome::Win));
    std::vector<std::string> pressed;
    std::vector<int> entries;
    r.engine->registerScene(std::string(state::kLetsFightScene),
                            [&](Scene& s) { buildAnnouncedVersus(s, pressed); });
    r.onScene = [&](RouteRun& run) {
        if (run.scene() == state::kGamePlayScene)
            entries.push_back(state::get(run.prefs(), state::kEntry));
    };
    ASSERT_TRUE(r.play());
    std::vector<std::string> expected;
    for (const char* style : {"player_Dance", "car_Dance", "victory_Dance"})
        for (const char* step : {style, "DoneFight", "LetsFight", "skip", "ComboFight"})
            expected.push_back(step);
    EXPECT_EQ(pressed, expected);
    EXPECT_EQ(entries, (std::vector<int>{1, 2, 3}));
}

namespace {
// The entrance roots of the versus scene and how long each showing lasted, in game seconds.
struct EntranceSeen {
    std::string root;
    double sec = 0.0;
};
}  // namespace

// From a fresh install the route plays each entrance style in turn on the game's own versus
// scene, watches each style through the first time and skips it with a tap after that.
TEST(Route, FromAFreshInstallEveryEntranceStyleIsWatchedOnceThenSkipped) {
    constexpr int kFights = 4;
    RouteRun r(kFights, std::vector<Outcome>(kFights, Outcome::Win));
    std::vector<EntranceSeen> seen;
    std::string on;
    double since = 0.0;
    auto look = [&] {
        std::string now;
        if (r.scene() == state::kLetsFightScene)
            for (const char* root : {"DanceEntry", "CarEntry", "WalkInEntry"})
                if (const Entity* e = r.engine->scene()->findAny(root); e && e->activeSelf())
                    now = root;
        const double t = r.engine->time().time;
        if (now == on) return;
        if (!on.empty()) seen.push_back({on, t - since});
        on = now;
        since = t;
    };
    r.until(
        [&] {
            look();
            return r.route.finished();
        },
        3600.0);
    ASSERT_TRUE(r.route.finished() && !r.route.stopped()) << r.route.stopReason();
    const struct {
        const char* root;
        double atLeastSec, atMostSec;
    } expected[] = {{"DanceEntry", 4.0, 5.0},
                    {"CarEntry", 14.0, 20.0},
                    {"WalkInEntry", 18.0, 30.0},
                    {"DanceEntry", 1.0, 2.0}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].root, expected[i].root);
        EXPECT_GE(seen[i].sec, expected[i].atLeastSec);
        EXPECT_LE(seen[i].sec, expected[i].atMostSec);
    }
}

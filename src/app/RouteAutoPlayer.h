#pragma once
// Plays the whole game from the start-up screen like a person at the screen: it agrees to the
// notice, walks the menus, buys a wrestler when it can afford one, picks the highest open mode
// and its newest level, fights through the on-screen controls (the fight autoplayer) and takes
// the end panel's way on. It acts only by taps at a button's place on the screen, and only on
// a button that a tap there would reach; what it presses in each scene is a table of rules.
// Every scene has a time limit: a route that stops moving says where it stands and gives up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "OnScreenControls.h"

namespace tb {
class Engine;
class Entity;
class Preferences;
class Scene;
}  // namespace tb

namespace tb::app {

// One fight of the route, as its end panel left it.
struct RouteFight {
    int number = 0;  // 1-based
    int mode = 0;    // 1 Easy, 2 Medium, 3 Hard
    int level = 0;   // 1 to 10
    std::string opponent;
    bool won = false;
    double matchSec = 0.0;  // game time from the fight's start to its panel
    int coinsBefore = 0;
    int coinsAfter = 0;
};

// What the route knows when it looks at a screen: the scene, the store behind the labels it
// reads (coins, prices, locks), how far it has come, and the fight's panel.
struct RouteView {
    const Scene& scene;
    const Preferences& prefs;
    int fightsDone = 0;
    int buyTarget = 0;     // character counter (1 to 11) of the wrestler to buy, 0 for none
    bool lastWon = false;  // the panel on show is the win panel
    bool panelUp = false;  // an end panel is up and the fight has frozen
    // The live, reachable entity of that name, or null.
    std::function<Entity*(const std::string&)> live;
    // Visits to the versus screen before this one: a fight lost and fought again does not
    // pass it, so the entrance style follows the visits, not the fights.
    int versusVisit = 0;
};

// One rule of a scene: the buttons it would press now, best first (later ones are fall-backs);
// none when it does not apply. A rule whose press did not move the screen on is tried again
// after a while, so a tap lost under a passing overlay is not the route's end.
struct RouteRule {
    std::string what;
    std::function<std::vector<std::string>(const RouteView&)> buttons;
    // Pressed again at every look while it applies (a scroll arrow, a prompt); otherwise a
    // press waits a while for the screen to move on before it is made again.
    bool repeat = false;
};

struct ScenePolicy {
    std::string scene;
    std::vector<RouteRule> rules;
    // When no rule has a button to press: tap the screen's middle (skips a cut-scene), once a
    // rule of this index or later has been pressed in the visit; -1 never.
    int tapAnywhereAfterRule = -1;
    float limitSec = 60.0f;  // unscaled seconds the scene may last before the route gives up
};

// The route's rules, scene by scene (the entrance style cycles with the visits to the versus
// screen).
const std::vector<ScenePolicy>& routePolicies();
// The entrance choice of the versus screen on the route's visit `visitIndex` (0-based) to it:
// dance, car, walk-in in turn, the others after it as fall-backs.
std::vector<std::string> entranceChoice(int visitIndex);

class RouteAutoPlayer {
  public:
    RouteAutoPlayer(std::uint64_t seed, int fights);

    // Looks at the screen and queues this frame's touches; call before runFrame.
    void beforeFrame(Engine& engine);

    // All fights played and the last panel left, or stuck.
    bool finished() const { return done_ || stopped_; }
    bool stopped() const { return stopped_; }
    const std::string& stopReason() const { return stopReason_; }
    const std::vector<RouteFight>& fights() const { return fights_; }
    // Every scene the route saw, in order, a reload counting again.
    const std::vector<std::string>& scenesSeen() const { return scenes_; }
    // Ends the route where it stands, saying why (the run around it ended first).
    void stopEarly(const std::string& why);
    // Called with each fight once its panel has frozen.
    void onFight(std::function<void(const RouteFight&)> fn) { onFight_ = std::move(fn); }

    // "route fight 3: Easy 3 vs X — won in 71.2 s, +100 coins, coins now 900".
    static std::string fightLine(const RouteFight& f);
    // "route done: ..." or "route stopped: ...", with coins, unlocks and wrestlers owned.
    std::string finalLine(const Preferences& prefs) const;
    // "route reached Medium", or why not.
    std::string mediumLine(const Preferences& prefs) const;

  private:
    void enterScene(Engine& engine, Scene& scene);
    void watchFight(Engine& engine, Scene& scene);
    void think(Engine& engine, Scene& scene);

    int fightsWanted_;
    AutoPlayer fighter_;
    Finger finger_{21};
    std::uint64_t sceneSerial_ = 0;
    std::string sceneName_;
    const ScenePolicy* policy_ = nullptr;
    double sceneSec_ = 0.0;  // unscaled time in this scene
    double nextLookSec_ = 0.0;
    std::vector<double> pressedAt_;  // per rule of the policy, -1 when not pressed this visit
    std::string waitingFor_;         // the buttons the first rule that applies is waiting for
    std::string lastPressed_;
    int buyTarget_ = 0;
    std::vector<int> watched_;  // the entrance styles watched through once
    int versusVisits_ = 0;
    bool watching_ = false;  // the entrance on show is one of them, watched now
    // The fight on now.
    bool inFight_ = false;
    bool panelShown_ = false;
    bool panelFrozen_ = false;  // the end panel is up, the scene froze, the fight is counted
    double fightStart_ = 0.0;
    RouteFight current_;
    std::vector<RouteFight> fights_;
    std::vector<std::string> scenes_;
    bool done_ = false;
    bool stopped_ = false;
    std::string stopReason_;
    std::function<void(const RouteFight&)> onFight_;
};

}  // namespace tb::app

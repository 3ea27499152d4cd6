/*
 * Plays the game's screens from the start notice to the end of each fight, pressing buttons as a
 * player's finger would. Each frame beforeFrame notices a scene change, ages the current tap,
 * hands a fight to the fight autoplayer and, at intervals, lets think choose a press. The choice
 * comes from a table of policies, one for each known scene, whose ordered rules name the buttons
 * wanted in the current state. Finished fights are collected for the report lines, and a scene
 * that lasts past its limit stops the route with a reason.
 */
#include "RouteAutoPlayer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "content/roster/LevelTable.h"
#include "content/roster/Roster.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb::app {

namespace {

// Scene time advances by this much per call, so the waits and limits below are measured in game
// time, not wall-clock time.
constexpr double kFrameSec = static_cast<double>(kHeadlessFrameSec);
// A person takes in a new screen before pressing, and a moment between presses.
constexpr double kSettleSec = 0.5;
constexpr double kLookSec = 0.3;
// A press that left the screen where it was is made again after this long.
constexpr double kRetrySec = 5.0;
// Taps that skip a cut-scene come no faster than this.
constexpr double kSkipTapSec = 1.5;
// Frames a menu tap stays down; beforeFrame counts them, as menu presses do not go through
// Finger::tap.
constexpr int kTapFrames = 3;
// A fight ends on its own: the fight autoplayer never stalls, the opponent keeps coming. Far
// beyond the longest match seen, so only a fight that cannot end reaches it.
constexpr float kFightLimitSec = 900.0f;
// Also the limit for a scene that has no policy.
constexpr float kMenuLimitSec = 60.0f;

// Besides the report, these build entity names such as "EasyPanel", "MediumButton" and
// "HardLevel3Button", so they must match the scenes' spelling.
constexpr std::array<const char*, 3> kModeNames{"Easy", "Medium", "Hard"};

const char* modeName(int mode) {
    return mode >= 1 && mode <= 3 ? kModeNames[static_cast<std::size_t>(mode - 1)] : "?";
}

// A counter without a price key costs 0, which ownedWrestler reads as owned once the price table
// is written.
int price(const Preferences& p, int counter) {
    const auto key = state::priceKey(counter);
    return key ? state::get(p, *key) : 0;
}

// The price table is written on the first visit of the character screen; before it only the
// first wrestler is owned, whatever the unwritten keys read.
bool ownedWrestler(const Preferences& p, int counter) {
    if (state::get(p, state::kSettingPrice) == 0) return counter == 1;
    return price(p, counter) == 0;
}

// The cheapest wrestler the balance buys, as a character counter; 0 when none.
int affordableWrestler(const Preferences& p) {
    if (state::get(p, state::kSettingPrice) == 0) return 0;
    const int coins = state::get(p, state::kCoin);
    int best = 0;
    for (int k = 1; k <= state::kWrestlerCount; ++k) {
        const int cost = price(p, k);
        // A price of 0 means owned and is skipped. With 500 coins and prices 0, 300, 700 and 200
        // the fourth is chosen; at equal prices the lower counter stays.
        if (cost > 0 && cost <= coins && (best == 0 || cost < price(p, best))) best = k;
    }
    return best;
}

// A mode outside the three known ones counts as closed, so levelsOpen gives 0 for it.
bool modeOpen(const Preferences& p, int mode) {
    if (mode == state::kModeMedium) return state::get(p, state::kM_Unlock) == state::kModeUnlocked;
    if (mode == state::kModeHard) return state::get(p, state::kH_Unlock) == state::kModeUnlocked;
    return mode == state::kModeEasy;
}

// Levels of a mode a player can pick: the level screen holds the count within 1 to 10.
int levelsOpen(const Preferences& p, int mode) {
    if (!modeOpen(p, mode)) return 0;
    const auto key = state::unlockLevelKey(mode);
    // A stored 0 still gives level 1, and a count beyond the last level is held at the last.
    return key ? std::clamp(state::get(p, *key), 1, state::kLevelsPerMode) : 0;
}

bool highlighted(const Entity* card) {
    const Entity* h = card ? card->find("Highlight") : nullptr;
    return h && h->activeSelf();
}

// The wrestler the character screen has on show: the one whose card is highlighted.
int wrestlerOnShow(const RouteView& v) {
    for (int k = 1; k <= state::kWrestlerCount; ++k) {
        const Entity* button = v.scene.findAny("Wrestler" + std::to_string(k));
        // The highlight belongs to the card, which is the button's parent, not to the button
        // itself.
        if (button && highlighted(button->parent())) return k;
    }
    return 0;
}

// Presses that bring card `number` of a strip into view: the card when it shows, else the
// arrow towards it. Cards are named `prefix` and their number; only those inside the strip's
// window show.
std::vector<std::string> towardsCard(const RouteView& v, const std::string& prefix, int number,
                                     int count, const std::string& suffix = {}) {
    const std::string name = prefix + std::to_string(number) + suffix;
    if (v.live(name)) return {name};
    // The lowest card found tells the direction: if that is card 4, card 2 lies to the left and
    // card 8 to the right. One arrow press is returned at a time, and the next look decides again.
    for (int k = 1; k <= count; ++k)
        if (v.scene.find(prefix + std::to_string(k)))
            return {k > number ? "ArrowLeft" : "ArrowRight"};
    return {name};  // nothing of the strip shows yet: wait for the card itself
}

// The mode whose level strip the level screen shows.
int modeOnShow(const RouteView& v) {
    for (int m = 1; m <= 3; ++m)
        if (v.scene.find(std::string(modeName(m)) + "Panel")) return m;
    return 0;
}

// The wrestler the route came to buy is not yet owned.
bool buyPending(const RouteView& v) {
    // A target of 0 means there is nothing to buy. Ownership is read from the preferences each
    // time, so this turns false as soon as the purchase is stored.
    return v.buyTarget != 0 && !ownedWrestler(v.prefs, v.buyTarget);
}

// Builds the table that think reads. The order of rules is their priority, and a rule that returns
// no names does not apply at the moment. The flag after a rule's function lets it press again at
// the next look; without it the rule rests for kRetrySec after a press, which gives the rules
// below it their turn.
std::vector<ScenePolicy> buildPolicies() {
    using Names = std::vector<std::string>;
    auto fixed = [](Names names) { return [names](const RouteView&) { return names; }; };
    // Applies whenever the balance buys some wrestler, for instance after a fight's reward, and
    // leads back towards the character screen.
    auto backToBuy = [](const RouteView& v) {
        return affordableWrestler(v.prefs) ? Names{"BackButton"} : Names{};
    };
    std::vector<ScenePolicy> p;
    p.push_back(
        {std::string(state::kStartupScene), {{"agree to the notice", fixed({"AgreeButton"})}}});
    p.push_back({std::string(state::kMainMenuScene), {{"play", fixed({"PlayButton"})}}});
    p.push_back({std::string(state::kCharacterSelectionScene),
                 {{"show the wrestler to buy",
                   [](const RouteView& v) {
                       // Gives way once the target is on show, so that the buy rule below can act.
                       if (!buyPending(v) || wrestlerOnShow(v) == v.buyTarget) return Names{};
                       return towardsCard(v, "Wrestler", v.buyTarget, state::kWrestlerCount);
                   },
                   true},
                  {"buy him",
                   [](const RouteView& v) {
                       return buyPending(v) && wrestlerOnShow(v) == v.buyTarget ? Names{"BuyButton"}
                                                                                : Names{};
                   },
                   true},
                  {"show an owned wrestler",
                   [](const RouteView& v) {
                       // With no highlighted card nothing is known about the choice, so the strip
                       // is left alone.
                       const int shown = wrestlerOnShow(v);
                       if (buyPending(v) || shown == 0 || ownedWrestler(v.prefs, shown))
                           return Names{};
                       int best = 1;  // the dearest owned one
                       // The last match stays, so this ends at the highest counter that is owned.
                       for (int k = 1; k <= state::kWrestlerCount; ++k)
                           if (ownedWrestler(v.prefs, k)) best = k;
                       return towardsCard(v, "Wrestler", best, state::kWrestlerCount);
                   },
                   true},
                  {"select", [](const RouteView& v) {
                       const int shown = wrestlerOnShow(v);
                       // Waits for a pending purchase, so the route does not leave with the old
                       // wrestler while it can still buy the new one.
                       return !buyPending(v) && ownedWrestler(v.prefs, shown)
                                  ? Names{"SelectButton"}
                                  : Names{};
                   }}}});
    p.push_back({std::string(state::kModesSelectionScene),
                 {{"back to buy a wrestler", backToBuy},
                  {"the highest open mode",
                   [](const RouteView& v) {
                       Names names;
                       // Listed from hardest to easiest, as think takes the first that can be
                       // pressed. With Medium open and Hard closed the names are MediumButton,
                       // then EasyButton. After that press the rule rests, and the next rule
                       // confirms the mode.
                       for (int m = 3; m >= 1; --m)
                           if (modeOpen(v.prefs, m))
                               names.push_back(std::string(modeName(m)) + "Button");
                       return names;
                   }},
                  {"next", fixed({"NextButton"})}}});
    p.push_back({std::string(state::kLevelSelectionScene),
                 {{"back to buy a wrestler", backToBuy},
                  {"the newest open level",
                   [](const RouteView& v) {
                       const int mode = modeOnShow(v);
                       const int n = levelsOpen(v.prefs, mode);
                       // Also covers a screen on which no mode's panel is found, since mode 0 has
                       // no open levels.
                       if (n == 0) return Names{};
                       const std::string prefix = std::string(modeName(mode)) + "Level";
                       // The newest level is already chosen, so the play rule takes over.
                       if (highlighted(v.scene.findAny(prefix + std::to_string(n) + "Button")))
                           return Names{};
                       // A level's place on the strip holds its button.
                       return towardsCard(v, prefix, n, state::kLevelsPerMode, "Button");
                   },
                   true},
                  {"play", [](const RouteView& v) {
                       const int mode = modeOnShow(v);
                       const int n = levelsOpen(v.prefs, mode);
                       const std::string card =
                           std::string(modeName(mode)) + "Level" + std::to_string(n) + "Button";
                       // Play is pressed just when the wanted level's card is highlighted, never
                       // for a level the screen chose by itself.
                       return n > 0 && highlighted(v.scene.findAny(card)) ? Names{"PlayButton"}
                                                                          : Names{};
                   }}}});
    // The versus screen: the entrance style, its confirmation and the fight control; then the
    // entrance, skipped by a tap, and the combo screen's Fight. A screen with none of them but
    // a plain Fight button is the stand-in the versus screen replaces.
    ScenePolicy versus{
        std::string(state::kLetsFightScene),
        {{"the entrance style", [](const RouteView& v) { return entranceChoice(v.versusVisit); }},
         {"confirm the entrance", fixed({"DoneFight"})},
         {"start the entrance", fixed({"LetsFight"})},
         {"the combo screen's fight", fixed({"ComboFight"})},
         {"fight", fixed({"FightButton"})}}};
    // Taps on the open screen are allowed once rule 1, the confirmation, or a later rule has been
    // pressed. Choosing a style alone does not arm them.
    versus.tapAnywhereAfterRule = 1;
    p.push_back(versus);
    // Nothing to press here; the entry exists so that the scene gets its time limit like the
    // others.
    p.push_back({std::string(state::kLoadingScene), {}});
    ScenePolicy fight{
        std::string(state::kGamePlayScene),
        {{"answer the rate prompt",
          [](const RouteView& v) { return v.panelUp ? Names{"LaterButton"} : Names{}; }, true},
         {"leave the end panel", [](const RouteView& v) {
              // No button of the scene is wanted before the result is recorded. A win prefers
              // Next, a loss the mode screen; the other names serve when that button cannot be
              // pressed.
              if (!v.panelUp) return Names{};
              return v.lastWon ? Names{"NextButton", "RestartButton", "HomeButton"}
                               : Names{"ModesButton", "RestartButton", "HomeButton"};
          }}}};
    fight.limitSec = kFightLimitSec;
    p.push_back(fight);
    // Set after all policies are in the table; the fight keeps its own, longer limit.
    for (ScenePolicy& s : p)
        if (s.scene != state::kGamePlayScene) s.limitSec = kMenuLimitSec;
    return p;
}

std::string opponentText(int mode, int level) {
    const auto o = content::levelOpponents(mode, level);
    if (!o) return "nobody";
    // An index without a roster entry is reported by its identifier.
    auto name = [](int index) {
        const content::Wrestler* w = content::wrestlerAt(index);
        return w ? w->displayName : content::opponentId(index);
    };
    return o->tagTeam() ? name(o->opponent) + " & " + name(o->partner) : name(o->opponent);
}

// A closed mode shows as 0 levels, so "Hard 0" reads as still locked.
std::string progressText(const Preferences& p) {
    int owned = 0;
    for (int k = 1; k <= state::kWrestlerCount; ++k) owned += ownedWrestler(p, k) ? 1 : 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "coins %d, unlocked Easy %d Medium %d Hard %d, wrestlers owned %d/%d",
                  state::get(p, state::kCoin), levelsOpen(p, state::kModeEasy),
                  levelsOpen(p, state::kModeMedium), levelsOpen(p, state::kModeHard), owned,
                  state::kWrestlerCount);
    return text;
}

}  // namespace

std::vector<std::string> entranceChoice(int visitIndex) {
    static const std::array<std::string, 3> kStyles{"player_Dance", "car_Dance", "victory_Dance"};
    std::vector<std::string> names;
    // All three styles are returned, starting with the one whose turn it is. Visit 1 gives car,
    // victory, player, so a style that cannot be pressed falls through to the next.
    for (std::size_t i = 0; i < kStyles.size(); ++i)
        names.push_back(kStyles[(static_cast<std::size_t>(std::max(visitIndex, 0)) + i) % 3]);
    return names;
}

const std::vector<ScenePolicy>& routePolicies() {
    // Built on first use and kept for the program's life, so the policy_ pointer taken in
    // enterScene stays valid.
    static const std::vector<ScenePolicy> policies = buildPolicies();
    return policies;
}

// The seed goes to the fight autoplayer alone; the menu rules depend just on the screen, the
// preferences and the route's own counts.
RouteAutoPlayer::RouteAutoPlayer(std::uint64_t seed, int fights)
    : fightsWanted_(fights), fighter_(seed) {}

void RouteAutoPlayer::stopEarly(const std::string& why) {
    // The first reason stands: a route already stopped or done is not changed by a later call.
    if (finished()) return;
    stopped_ = true;
    stopReason_ = why;
}

// Resets what belongs to one visit of a scene. A reload of the same scene has a new serial and so
// counts as a new visit, with its rules unpressed and its time at zero.
void RouteAutoPlayer::enterScene(Engine& engine, Scene& scene) {
    // The tap that caused the change may still be down; it ends here so that it does not carry
    // over to the new controls.
    finger_.release(engine);
    sceneSerial_ = scene.serial();
    sceneName_ = scene.name();
    scenes_.push_back(sceneName_);
    if (sceneName_ == state::kLetsFightScene) ++versusVisits_;
    sceneSec_ = 0.0;
    nextLookSec_ = kSettleSec;
    waitingFor_.clear();
    lastPressed_.clear();
    policy_ = nullptr;
    for (const ScenePolicy& p : routePolicies())
        if (p.scene == sceneName_) policy_ = &p;
    // One entry per rule, holding the scene time of its last press; -1 means not pressed in this
    // visit.
    pressedAt_.assign(policy_ ? policy_->rules.size() : 0, -1.0);
    buyTarget_ = -1;  // decided at the first look, once the screen has written its prices
    inFight_ = false;
    panelShown_ = false;
    panelFrozen_ = false;
    // Checked on entering a scene and not when a fight ends, so the last end panel is still left
    // by its button, and what that button stores is in the preferences before the route is done.
    if (static_cast<int>(fights_.size()) >= fightsWanted_) done_ = true;
}

// Follows one fight through three stages: the first call notes its start, the first sight of an
// end panel fixes its length, and the freeze of the game's time completes the record.
void RouteAutoPlayer::watchFight(Engine& engine, Scene& scene) {
    const Preferences& prefs = engine.module<Preferences>();
    if (!inFight_) {
        inFight_ = true;
        fightStart_ = engine.time().time;
        current_ = {};
        current_.number = static_cast<int>(fights_.size()) + 1;
        current_.mode = state::get(prefs, state::kMode);
        const auto levelKey = state::levelNumberKey(current_.mode);
        // The stored level counts from 0, so a stored 4 is reported as level 5; 0 means the mode
        // has no level key.
        current_.level = levelKey ? state::get(prefs, *levelKey) + 1 : 0;
        current_.opponent = opponentText(current_.mode, current_.level);
        current_.coinsBefore = state::get(prefs, state::kCoin);
    }
    // The fight's player keeps the controls until the scene freezes, and lets them go itself.
    fighter_.beforeFrame(engine);
    // Before the scene's first frame nothing in it has started: the HUD still shows the panels
    // it hides when it starts.
    if (panelFrozen_ || sceneSec_ <= kFrameSec) return;
    const Entity* win = scene.find("WinPanel");
    const Entity* fail = scene.find("FailPanel");
    if (!win && !fail) return;
    if (!panelShown_) {
        panelShown_ = true;
        // Taken when the panel first appears, so the wait until the freeze is not part of the
        // match time.
        current_.matchSec = engine.time().time - fightStart_;
    }
    // The unlock and the report come just before the freeze: the panel is left only then.
    if (engine.timeScale() != 0.0f) return;
    // Set once per fight: it ends further watching, which keeps the fight from being recorded
    // twice, and lets think use the panel's buttons.
    panelFrozen_ = true;
    current_.won = win != nullptr;
    // Read at the freeze, so a reward paid between the panel's appearance and now is included.
    current_.coinsAfter = state::get(prefs, state::kCoin);
    fights_.push_back(current_);
    if (onFight_) onFight_(current_);
}

// Called before the engine runs its frame. The scene check must come first, since the rest relies
// on the policy, times and flags that enterScene resets.
void RouteAutoPlayer::beforeFrame(Engine& engine) {
    if (finished()) return;
    Scene* scene = engine.scene();
    if (!scene) return;
    if (scene->serial() != sceneSerial_) enterScene(engine, *scene);
    if (done_) return;
    // Advanced before watchFight, so in a scene's first call it is exactly one frame, which is the
    // value watchFight tests for.
    sceneSec_ += kFrameSec;
    if (finger_.down && ++finger_.framesHeld >= kTapFrames) finger_.release(engine);

    if (sceneName_ == state::kGamePlayScene) watchFight(engine, *scene);

    const float limit = policy_ ? policy_->limitSec : kMenuLimitSec;
    if (sceneSec_ > static_cast<double>(limit)) {
        char why[512];
        // During a fight no button is awaited, so the end of the fight is named instead.
        const std::string waiting = sceneName_ == state::kGamePlayScene && !panelFrozen_
                                        ? std::string("the fight's end")
                                        : waitingFor_;
        // Reads for example "stuck in 'X' for 60 s, waiting for PlayButton (play)", with the last
        // press added if there was one. Text beyond the buffer is cut off.
        std::snprintf(why, sizeof why, "stuck in '%s' for %.0f s%s%s%s%s", sceneName_.c_str(),
                      sceneSec_, waiting.empty() ? "" : ", waiting for ", waiting.c_str(),
                      lastPressed_.empty() ? "" : "; last pressed ", lastPressed_.c_str());
        stopEarly(why);
        return;
    }
    // A new press waits until the finger is up again, as Finger::press ignores a finger that is
    // down.
    if (!finger_.down && sceneSec_ >= nextLookSec_) {
        nextLookSec_ = sceneSec_ + kLookSec;
        think(engine, *scene);
    }
}

// One look at the screen, with at most one press. The rules come first in their order; just when
// none of them can press is a tap that skips the entrance considered.
void RouteAutoPlayer::think(Engine& engine, Scene& scene) {
    if (!policy_) return;
    const Preferences& prefs = engine.module<Preferences>();
    const Vec2 screen = engine.module<Input>().screenSize();
    const UiSystem* ui = scene.findSystem<UiSystem>();
    // Shown, interactable, on the screen, and what a finger there would touch first.
    auto live = [&](const std::string& name) -> Entity* {
        Entity* e = scene.find(name);
        // Without a rectangle there is no place to put a finger.
        if (!e || !e->get<UiRect>()) return nullptr;
        if (const UiButton* b = e->get<UiButton>(); b && !b->interactable) return nullptr;
        const Vec2 at = OnScreenControls::centerOf(e, screen);
        // A strip's cards can lie beyond the screen's edge, and a middle out there cannot be
        // touched.
        if (at.x < 0.0f || at.y < 0.0f || at.x >= screen.x || at.y >= screen.y) return nullptr;
        if (!ui) return e;
        // The touch may land on a child such as a label, so its parents are searched for the
        // wanted entity. Something else on top leads to null, and the button counts as covered.
        for (const Entity* hit = ui->hitTest(scene, at, screen); hit; hit = hit->parent())
            if (hit == e) return e;
        return nullptr;
    };
    // Fixed once per visit, so the goal does not shift when the purchase changes the balance.
    // Another affordable wrestler is bought on a later visit.
    if (sceneName_ == state::kCharacterSelectionScene && buyTarget_ < 0)
        buyTarget_ = affordableWrestler(prefs);
    const bool panelUp = inFight_ && panelFrozen_;
    // While the end panel is up its fight is already in the list, so it is taken off the count
    // again. An undecided target of -1 is shown to the rules as 0, and the visits to the versus
    // screen are counted from 0.
    const RouteView view{scene,
                         prefs,
                         static_cast<int>(fights_.size()) - (panelUp ? 1 : 0),
                         std::max(buyTarget_, 0),
                         panelUp && !fights_.empty() && fights_.back().won,
                         panelUp,
                         live,
                         std::max(versusVisits_ - 1, 0)};

    auto tap = [&](Entity* e, const std::string& what) {
        finger_.press(engine, OnScreenControls::centerOf(e, screen));
        lastPressed_ = what;
    };
    // Rebuilt at each look, so a timeout names what was missing last and not something found long
    // ago.
    waitingFor_.clear();
    double lastPress = -1.0;
    bool skipArmed = false;
    for (std::size_t i = 0; i < policy_->rules.size(); ++i) {
        // The latest press of any rule, from which the pause before a skipping tap is measured.
        lastPress = std::max(lastPress, pressedAt_[i]);
        if (policy_->tapAnywhereAfterRule >= 0 &&
            static_cast<int>(i) >= policy_->tapAnywhereAfterRule && pressedAt_[i] >= 0.0)
            skipArmed = true;
    }
    for (std::size_t i = 0; i < policy_->rules.size(); ++i) {
        const RouteRule& rule = policy_->rules[i];
        const std::vector<std::string> names = rule.buttons(view);
        if (names.empty()) continue;
        // A rule pressed at second 2 is passed over until second 7, then pressed again if its
        // button is still there.
        if (!rule.repeat && pressedAt_[i] >= 0.0 && sceneSec_ - pressedAt_[i] < kRetrySec) continue;
        // The names are alternatives in order of preference; the first that can be touched is
        // pressed and ends the look.
        for (const std::string& name : names)
            if (Entity* e = live(name)) {
                pressedAt_[i] = sceneSec_;
                tap(e, name);
                return;
            }
        // Just the first rule that found no button is noted, as it has the highest priority.
        if (waitingFor_.empty()) {
            for (const std::string& name : names)
                waitingFor_ += (waitingFor_.empty() ? "" : " or ") + name;
            waitingFor_ += " (" + rule.what + ")";
        }
    }
    // Each style's entrance is watched to its end the first time it plays, as a player
    // watches it once; after that a tap skips it.
    if (sceneName_ == state::kLetsFightScene && live("SkipEntrance")) {
        const int entry = state::get(prefs, state::kEntry);
        // A style not seen before is noted at once, and watching_ then holds until the skip
        // control can no longer be touched. At the next entrance of that style it is found in the
        // list and may be skipped.
        if (!watching_ && std::find(watched_.begin(), watched_.end(), entry) == watched_.end()) {
            watched_.push_back(entry);
            watching_ = true;
        }
        if (watching_) return;
    } else {
        watching_ = false;
    }
    if (skipArmed && sceneSec_ - lastPress >= kSkipTapSec) {
        // The middle of the screen serves, as the tap is not meant for a particular button.
        finger_.press(engine, screen * 0.5f);
        lastPressed_ = "the screen";
        // Booked on the arming rule, so the next skipping tap waits kSkipTapSec from this one. It
        // also postpones that rule's own retry.
        pressedAt_[static_cast<std::size_t>(policy_->tapAnywhereAfterRule)] = sceneSec_;
    }
}

std::string RouteAutoPlayer::fightLine(const RouteFight& f) {
    char text[256];
    // The change in coins carries its sign: 100 before and 150 after give "+50 coins, coins now
    // 150".
    std::snprintf(text, sizeof text,
                  "route fight %d: %s %d vs %s \u2014 %s in %.1f s, %+d coins, coins now %d",
                  f.number, modeName(f.mode), f.level, f.opponent.c_str(), f.won ? "won" : "lost",
                  f.matchSec, f.coinsAfter - f.coinsBefore, f.coinsAfter);
    return text;
}

// A stopped route gives its reason and how many of the wanted fights were played; both forms end
// with the progress stored in the preferences.
std::string RouteAutoPlayer::finalLine(const Preferences& prefs) const {
    const int won = static_cast<int>(
        std::count_if(fights_.begin(), fights_.end(), [](const RouteFight& f) { return f.won; }));
    const int played = static_cast<int>(fights_.size());
    char head[640];
    if (stopped_)
        std::snprintf(head, sizeof head, "route stopped: %s; %d of %d fights played, %d won, ",
                      stopReason_.c_str(), played, fightsWanted_, won);
    else
        std::snprintf(head, sizeof head, "route done: %d fights, %d won, ", played, won);
    return head + progressText(prefs);
}

std::string RouteAutoPlayer::mediumLine(const Preferences& prefs) const {
    // The stored unlock decides, so a Medium mode opened before this run counts too.
    if (modeOpen(prefs, state::kModeMedium)) return "route reached Medium";
    int best = 0;
    int easyLost = 0;
    for (const RouteFight& f : fights_)
        if (f.mode == state::kModeEasy) {
            // Just wins raise the best level; a lost fight on a higher level adds to the losses
            // alone.
            if (f.won) best = std::max(best, f.level);
            easyLost += f.won ? 0 : 1;
        }
    char text[320];
    // A high enough win without the unlock means the panel's Next was not taken, which is told
    // apart from never having won such a level.
    if (best >= state::kEasyLevelsToUnlockMedium)
        std::snprintf(text, sizeof text,
                      "route did not reach Medium: Easy level %d was won, but the run ended "
                      "before Next was taken on its panel",
                      best);
    else
        std::snprintf(text, sizeof text,
                      "route did not reach Medium: it opens with Next after a win on Easy level "
                      "%d or later; the best Easy level won was %d (%d Easy fights lost)",
                      state::kEasyLevelsToUnlockMedium, best, easyLost);
    return text;
}

}  // namespace tb::app

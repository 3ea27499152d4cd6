#include "RunSession.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "AutoPlayer.h"
#include "RouteAutoPlayer.h"
#include "content/FightAssets.h"
#include "content/GameScenes.h"
#include "content/fight/FightScene.h"
#include "content/roster/LevelTable.h"
#include "fight/combat/HealthSystem.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDir.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb::app {
namespace {

// A --pref value the command line already checked: a whole number is stored as an int.
bool wholeNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// What a run saw, counted from the event stream.
struct MatchStats {
    std::string winner;
    double panelAt = -1.0;
    double sceneStart = 0.0;
    int landed[2] = {0, 0};  // by the player, by the opponent
    int blocked[2] = {0, 0};
    int combos[2] = {0, 0};
    int analytics = 0;
    bool panel = false;
    bool knockOut = false;
    bool pinCount = false;

    void observe(const std::string& line) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return;
        const std::string ev = j.value("event", "");
        auto side = [&](const char* key) {
            return j.value(key, std::string()) == "Player" ? 0 : 1;
        };
        if (ev == "strike_landed") ++landed[side("attacker")];
        if (ev == "strike_blocked") ++blocked[side("attacker")];
        if (ev == "combo_start") ++combos[side("side")];
        if (ev == "analytics") ++analytics;
        if (ev == "round_end") winner = j.value("winner", std::string());
        if (ev == "knock_out") knockOut = true;
        if (ev == "pin_count") pinCount = true;
        if (ev == "scene_load") sceneStart = j.value("t", 0.0);
        if (ev == "panel_shown" && !panel) {
            panel = true;
            panelAt = j.value("t", 0.0);
        }
    }
};

// Without a match choice in the store, pick as a player on a fresh install would: Easy,
// level 1, one-on-one, against one of the opponents.
void presetFirstMatch(Preferences& prefs, Random& rng) {
    using namespace state;
    if (get(prefs, kMode) != 0) return;
    set(prefs, kMode, kModeEasy);
    set(prefs, kE_LevelNumber, 0);
    if (get(prefs, kE_UnlockLevel) == 0) set(prefs, kE_UnlockLevel, 1);
    set(prefs, kPlayers, 1);
    set(prefs, kEnemy1, "E" + std::to_string(rng.rangeInclusive(1, kWrestlerCount)));
    set(prefs, kEnemy2, std::string(kNoEnemy));
    if (get(prefs, kMusic).empty()) set(prefs, kMusic, std::string(kOn));
    if (get(prefs, kSound).empty()) set(prefs, kSound, std::string(kOn));
    if (get(prefs, kCoin) == 0) set(prefs, kCoin, kFreshInstallCoins);
}

// The store as the level screen leaves it once the level is picked, with the level (and its
// mode) unlocked so the progress the match makes is the one a player would see.
void presetLevel(Preferences& prefs, const LevelChoice& choice) {
    using namespace state;
    const auto level = content::levelOpponents(choice.mode, choice.level);
    if (!level) return;
    set(prefs, kMode, choice.mode);
    if (auto key = levelNumberKey(choice.mode)) set(prefs, *key, choice.level - 1);
    if (auto key = unlockLevelKey(choice.mode))
        if (get(prefs, *key) < choice.level) set(prefs, *key, choice.level);
    if (choice.mode >= kModeMedium) set(prefs, kM_Unlock, kModeUnlocked);
    if (choice.mode >= kModeHard) set(prefs, kH_Unlock, kModeUnlocked);
    set(prefs, kPlayers, content::playersOf(*level));
    set(prefs, kEnemy1, content::enemy1Of(*level));
    set(prefs, kEnemy2, content::enemy2Of(*level));
}

// The fight's animation content that failed to load, or nothing while no fight is up or
// everything loaded. A fight without it has no strikes and would run to the frame cap.
const std::vector<std::string>* fightContentFaults(const Engine& engine) {
    if (!engine.scene() || engine.scene()->name() != state::kGamePlayScene) return nullptr;
    const content::FightAssets* assets = engine.findModule<content::FightAssets>();
    return assets && !assets->faults().empty() ? &assets->faults() : nullptr;
}

// Where a match stood, from the events it sent, for a run that ended without its panel.
std::string roundText(const MatchStats& st) {
    if (!st.winner.empty())
        return "round over, won by " + st.winner + (st.pinCount ? ", pin count started" : "");
    if (st.knockOut) return "knock-out, round not yet over";
    return "no knock-out yet";
}

std::string unlockText(const Preferences& p) {
    using namespace state;
    return std::to_string(get(p, kE_UnlockLevel)) + "/" + std::to_string(get(p, kM_UnlockLevel)) +
           "/" + std::to_string(get(p, kH_UnlockLevel));
}

// --until SCENE: a scene counts as reached once it has run this many frames, so its first
// screen is laid out and drawn when the run ends.
constexpr int kUntilSceneFrames = 30;

}  // namespace

struct RunSession::Watch {
    MatchStats stats;
    AutoPlayer player;
    std::optional<RouteAutoPlayer> route;
    int coinsBefore = 0;
    std::string unlocksBefore;
    std::uint64_t sceneSerial = 0;
    int sceneFrames = 0;  // frames the current scene has run
    explicit Watch(std::uint64_t seed) : player(seed) {}
};

RunSession::RunSession(const RunOptions& opts)
    : opts_(opts), watch_(std::make_unique<Watch>(opts.seed)) {}
RunSession::~RunSession() {
    if (listened_) listened_->events().setSink(nullptr);
    if (poolListener_) HealthSystem::unsubscribe(poolListener_);
}

bool RunSession::watching() const {
    return opts_.autoplay || opts_.untilPanel;
}

int RunSession::setUp(Engine& engine) {
    if (opts_.assetDir) setAssetRoot(*opts_.assetDir);
    engine.random().reseed(opts_.seed);
    if (opts_.events || watching()) {
        listened_ = &engine;
        engine.events().setSink([this](const std::string& line) {
            if (watching()) watch_->stats.observe(line);
            if (opts_.events) std::cout << line << '\n';
        });
    }
    // The combo blows leave no event of their own; a picture of one needs its frame.
    if (opts_.events && opts_.poolEvents)
        poolListener_ = HealthSystem::subscribe([&engine](float fraction, Entity& fighter) {
            engine.emit("pool_change", {{"fighter", fighter.name()}, {"fraction", fraction}});
        });
    // What the player would hear, as "sound" lines among the events.
    engine.module<AudioOut>().setReportEvents(opts_.events);
    content::registerGameScenes(engine);
    // The window's size, so a headless run and a windowed run of one seed play the same
    // match (the on-screen controls measure in pixels); a window replaces it every frame.
    engine.module<Input>().setScreenSize(
        Vec2(static_cast<float>(opts_.windowWidth), static_cast<float>(opts_.windowHeight)));

    const std::string start = startScene(opts_);
    if (!engine.hasScene(start)) {
        std::string known;
        for (const std::string& n : engine.sceneNames()) known += (known.empty() ? "" : ", ") + n;
        std::cerr << "turnbuckle: no scene named '" << start << "' (scenes: " << known << ")\n";
        return 2;
    }

    const std::filesystem::path dir = opts_.dataDir ? *opts_.dataDir : defaultDataDir();
    Preferences& prefs = engine.module<Preferences>();
    if (!prefs.open(dir))
        logWarning("preferences could not be opened in " + dir.string() + "; playing on in memory");
    engine.module<Analytics>().open(dir);
    for (const auto& [key, text] : opts_.prefs) {
        int number = 0;
        if (wholeNumber(text, number))
            prefs.SetInt(key, number);
        else
            prefs.SetString(key, text);
    }
    Random pickRng(opts_.seed);
    // The fight opened directly starts where a new player would; a route leaves the store as
    // it is and makes its choices on the screens.
    if ((opts_.autoplay && opts_.route == 0) || start == content::kFightSceneName) {
        presetFirstMatch(prefs, pickRng);
        if (opts_.level) presetLevel(prefs, *opts_.level);
    }
    prefs.Save();
    watch_->coinsBefore = state::get(prefs, state::kCoin);
    watch_->unlocksBefore = unlockText(prefs);
    if (opts_.route > 0) {
        watch_->route.emplace(opts_.seed, opts_.route);
        watch_->route->onFight(
            [](const RouteFight& f) { std::cout << RouteAutoPlayer::fightLine(f) << std::endl; });
    }

    engine.loadScene(start);
    return 0;
}

void RunSession::beforeFrame(Engine& engine) {
    if (const Scene* scene = engine.scene()) {
        if (scene->serial() != watch_->sceneSerial) {
            watch_->sceneSerial = scene->serial();
            watch_->sceneFrames = 0;
        }
        ++watch_->sceneFrames;
    }
    if (watch_->route)
        watch_->route->beforeFrame(engine);
    else if (opts_.autoplay)
        watch_->player.beforeFrame(engine);
}

long long RunSession::frameLimit() const {
    if (opts_.framesGiven) return opts_.frames;
    // A route's fights end on their own and its screens have time limits; this only bounds
    // a run whose every scene keeps moving without ever finishing.
    if (opts_.route > 0) return 60LL * 60 * 20 * (opts_.route + 1);
    // An autoplayed match needs minutes, not the default ten seconds.
    if (opts_.autoplay) return 60LL * 60 * 8;
    return opts_.frames;
}

bool RunSession::reachedUntilScene(const Engine& engine) const {
    return !opts_.untilScene.empty() && engine.scene() &&
           engine.scene()->name() == opts_.untilScene &&
           watch_->sceneSerial == engine.scene()->serial() &&
           watch_->sceneFrames >= kUntilSceneFrames;
}

bool RunSession::limited() const {
    return opts_.headless || opts_.framesGiven || opts_.autoplay;
}

bool RunSession::done(const Engine& engine) const {
    if (fightContentFaults(engine)) return true;
    if (watch_->route && watch_->route->finished()) return true;
    if (reachedUntilScene(engine)) return true;
    // The panel is up; the unlock and the report follow just before the scene freezes.
    return opts_.untilPanel && watch_->stats.panel && engine.timeScale() == 0.0f;
}

int RunSession::finish(Engine& engine, long long ran) {
    int code = 0;
    if (const auto* faults = fightContentFaults(engine)) {
        std::cerr << "turnbuckle: the fight cannot start: its animation content did not load:\n";
        for (const std::string& f : *faults) std::cerr << "  " << f << '\n';
        code = 1;
    } else if (opts_.untilPanel && !watch_->stats.panel) {
        const std::string scene = engine.scene() ? engine.scene()->name() : "none";
        char when[64];
        std::snprintf(when, sizeof when, "%.1f", engine.time().time);
        std::cerr << "turnbuckle: --until panel: no win or fail panel came up; the run "
                  << (ran >= frameLimit()      ? "reached its frame limit"
                      : engine.quitRequested() ? "was quit by the game"
                                               : "was stopped")
                  << " after " << ran << " frames, in scene '" << scene << "' at game time " << when
                  << " s"
                  << (scene == state::kGamePlayScene ? " (" + roundText(watch_->stats) + ")" : "")
                  << '\n';
        code = 1;
    } else if (!opts_.untilScene.empty() && !reachedUntilScene(engine)) {
        std::cerr << "turnbuckle: --until " << opts_.untilScene
                  << ": the scene never loaded; the run "
                  << (ran >= frameLimit() ? "reached its frame limit" : "ended") << " after " << ran
                  << " frames in scene '" << (engine.scene() ? engine.scene()->name() : "none")
                  << "'\n";
        code = 1;
    }
    if (watch_->route) {
        RouteAutoPlayer& route = *watch_->route;
        const Preferences& prefs = engine.module<Preferences>();
        if (!route.finished()) {
            const std::string scene = engine.scene() ? engine.scene()->name() : "none";
            // Ended on purpose by --until, or by the frame cap or the game.
            const bool asked =
                reachedUntilScene(engine) || (opts_.untilPanel && watch_->stats.panel);
            route.stopEarly(asked ? "the run ended where --until asked, in '" + scene + "'"
                                  : "the run ended after " + std::to_string(ran) + " frames in '" +
                                        scene + "'");
            if (!asked && code == 0) code = 1;
        } else if (route.stopped() && code == 0) {
            code = 1;
        }
        std::cout << route.finalLine(prefs) << '\n' << route.mediumLine(prefs) << '\n';
    } else if (watching()) {
        const MatchStats& st = watch_->stats;
        const Preferences& prefs = engine.module<Preferences>();
        std::printf(
            "autoplay: winner=%s match_time=%.1fs hits=%d/%d blocked=%d/%d combos=%d/%d "
            "coins=%d->%d "
            "unlocks=%s->%s analytics=%d panel=%s frames=%lld\n",
            st.winner.empty() ? "none" : st.winner.c_str(),
            st.panel ? st.panelAt - st.sceneStart : engine.time().time - st.sceneStart,
            st.landed[0], st.landed[1], st.blocked[0], st.blocked[1], st.combos[0], st.combos[1],
            watch_->coinsBefore, state::get(prefs, state::kCoin), watch_->unlocksBefore.c_str(),
            unlockText(prefs).c_str(), st.analytics, st.panel ? "yes" : "no", ran);
    }
    engine.emit("run_end",
                {{"frames", ran}, {"scene", engine.scene() ? engine.scene()->name() : ""}});
    engine.shutdown();
    std::cout.flush();
    return code;
}

}  // namespace tb::app

#include "AutoPlayerMatch.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"

#include "AutoPlayer.h"
#include "content/GameScenes.h"
#include "content/WeaponAssets.h"
#include "fight/combat/HammerManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb::app {

namespace {
constexpr int kStartingCoins = 500;

// The store as the level screen leaves it for the chosen match, with that level unlocked.
void presetMatch(Preferences& p, const MatchChoice& c) {
    using namespace state;
    set(p, kMode, c.mode);
    if (auto key = levelNumberKey(c.mode)) set(p, *key, c.level);
    if (auto key = unlockLevelKey(c.mode)) set(p, *key, c.level + 1);
    if (c.mode >= kModeMedium) set(p, kM_Unlock, kModeUnlocked);
    if (c.mode >= kModeHard) set(p, kH_Unlock, kModeUnlocked);
    set(p, kPlayers, c.tagTeam ? 2 : 1);
    set(p, kPlayerID, 0);
    set(p, kEnemy1, c.enemy);
    set(p, kEnemy2, c.tagTeam ? c.enemy2 : std::string(kNoEnemy));
    if (c.tagTeam) set(p, kS_Player, c.partner);
    set(p, kMusic, std::string(kOn));
    set(p, kSound, std::string(kOn));
    set(p, kCoin, kStartingCoins);
}

// The thrown copies carry their prop's tag; the combo controller's weapon flags all fall once
// an attack has ended, and the round end ends any attack under way.
void weaponLeftovers(Engine& engine, MatchRecord& r) {
    // The hammer's flag is up from the bell until the first combo is over, and a few seconds
    // after a hammer attack or a combo, until the hammer may be taken again: inside those it is
    // not left behind.
    bool regainPending = false;
    if (Scene* scene = engine.scene())
        for (const auto& e : scene->entities()) {
            for (const char* tag :
                 {content::kThrownChairTag, content::kThrownTableTag, content::kThrownStairTag})
                if (e->compareTag(tag) && e->get<Rigidbody>()) ++r.propsInFlight;
            if (const HammerManager* h = e->get<HammerManager>())
                regainPending = regainPending || h->IsInvoking("DelayForHammerRegain");
        }
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return;
    const std::pair<const char*, bool> flags[] = {
        {"hammerAttackHappening", cm->hammerAttackHappening && cm->isComboOver && !regainPending &&
                                      !cm->IsInvoking("WaitForHammer")},
        {"isHammerAttackHappend", cm->isHammerAttackHappend},
        {"hammerButtonClick", cm->hammerButtonClick},
        {"hammerButtonClickByPlayer", cm->hammerButtonClickByPlayer},
        {"ishammerPicked", cm->ishammerPicked},
        {"isChairButtonPressed", cm->isChairButtonPressed},
        {"chairAttackPressed", cm->chairAttackPressed},
        {"hammerPerson", !cm->hammerPerson.empty()},
        {"chairTablePerson", !cm->chairTablePerson.empty()}};
    for (const auto& [name, set] : flags)
        if (set) r.weaponFlagsLeft += (r.weaponFlagsLeft.empty() ? "" : ",") + std::string(name);
}

// How many of a side's wrestlers the ring shows, by free-fight body or by combo body.
int shownInRing(const std::vector<Entity*>& free, const std::vector<Entity*>& combo) {
    int n = 0;
    for (const std::vector<Entity*>* list : {&free, &combo})
        for (const Entity* e : *list)
            if (e && e->activeInHierarchy()) ++n;
    return n;
}

bool oneFighterASide() {
    const LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return true;
    return shownInRing(lm->players, lm->comboPlayers) == 1 &&
           shownInRing(lm->enemy, lm->comboEnemy) == 1;
}

int unlocked(const Preferences& p, int mode) {
    const auto key = state::unlockLevelKey(mode);
    return key ? state::get(p, *key) : 0;
}
}  // namespace

MatchRecord playAutoplayedMatch(const MatchChoice& choice) {
    MatchRecord r;
    Engine engine;
    engine.random().reseed(choice.seed);
    double sceneStart = 0.0;
    double panelAt = -1.0;
    engine.events().setSink([&](const std::string& line) {
        // Most lines are preference writes and hits: look closer only at the few that count.
        if (line.find("\"combo_start\"") == std::string::npos &&
            line.find("\"round_end\"") == std::string::npos &&
            line.find("\"panel_shown\"") == std::string::npos &&
            line.find("\"scene_load\"") == std::string::npos &&
            line.find("\"exchange_timeout\"") == std::string::npos &&
            line.find("_attack_start\"") == std::string::npos &&
            line.find("\"tag_") == std::string::npos &&
            line.find("\"ring_entry_start\"") == std::string::npos)
            return;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return;
        const std::string ev = j.value("event", "");
        if (ev == "scene_load") sceneStart = j.value("t", 0.0);
        if (ev == "combo_start") {
            ++r.combos[j.value("side", std::string()) == "Player" ? 0 : 1];
            if (r.roundEnds > 0) ++r.combosAfterRoundEnd;
        }
        if (ev == "round_end") {
            ++r.roundEnds;
            r.winner = j.value("winner", std::string());
        }
        if (ev == "exchange_timeout") ++r.exchangeTimeouts;
        const int side = j.value("side", std::string()) == "Player" ? 0 : 1;
        if (ev == "hammer_attack_start") ++r.hammerAttacks[side];
        if (ev == "prop_attack_start") ++r.propThrows[side];
        if (ev == "tag_start") ++r.tags[side];
        if (ev == "tag_entry") ++r.tagHandOvers[side];
        if (ev == "tag_end") ++r.tagsDone[side];
        if (ev == "ring_entry_start") ++r.ringEntries[side];
        if (ev == "panel_shown" && panelAt < 0.0) {
            panelAt = j.value("t", 0.0);
            r.panelName = j.value("panel", std::string());
            r.reward = j.value("reward", 0);
        }
    });
    content::registerGameScenes(engine);
    engine.module<Input>().setScreenSize(Vec2(1280.0f, 720.0f));  // the runner's window size
    Preferences& prefs = engine.module<Preferences>();
    if (choice.dataDir) prefs.open(*choice.dataDir);
    presetMatch(prefs, choice);
    prefs.Save();
    r.coinsBefore = state::get(prefs, state::kCoin);
    r.unlockedBefore = unlocked(prefs, choice.mode);

    AutoPlayer player(choice.seed);
    engine.loadScene("GamePlay");
    const auto cap =
        static_cast<long long>(choice.gameTimeCapSec / static_cast<double>(kHeadlessFrameSec));
    // The panel is up and the scene froze once the unlock and the report are done.
    while (r.frames < cap && !(panelAt >= 0.0 && engine.timeScale() == 0.0f)) {
        player.beforeFrame(engine);
        engine.runFrame(kHeadlessFrameSec);
        ++r.frames;
        if (!oneFighterASide()) {
            if (r.framesWithoutOneFighter++ == 0) r.firstFrameWithoutOneFighter = r.frames;
        }
    }
    r.panel = panelAt >= 0.0 && engine.timeScale() == 0.0f;
    r.matchSec = (panelAt >= 0.0 ? panelAt : engine.time().time) - sceneStart;
    weaponLeftovers(engine, r);
    r.coinsAfter = state::get(prefs, state::kCoin);
    r.unlockedAfter = unlocked(prefs, choice.mode);
    engine.shutdown();
    return r;
}

}  // namespace tb::app

#pragma once
// The real fight scene, headless, with the store preset as the menus leave it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fight/FightScene.h"
#include "content/GameScenes.h"
#include "fight/combat/HealthSystem.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/AIControlInput.h"
#include "fight/freefight/FKManage.h"
#include "fight/freefight/User_Stats.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb::test {

struct MatchPreset {
    int players = 1;
    int playerId = 0;
    std::string enemy1 = "E3";
    std::string enemy2 = "No_Enemy";
    int partner = 0;
    int mode = 1;
    int level = 0;
};

struct FightSceneFixture {
    Engine engine;
    std::vector<std::string> warnings;
    LogSink previousSink;

    FightSceneFixture() {
        previousSink = setLogSink([this](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) warnings.push_back(text);
        });
    }
    ~FightSceneFixture() { setLogSink(previousSink); }

    void preset(const MatchPreset& m) {
        Preferences& p = engine.module<Preferences>();
        state::set(p, state::kPlayers, m.players);
        state::set(p, state::kPlayerID, m.playerId);
        state::set(p, state::kS_Player, m.partner);
        state::set(p, state::kEnemy1, m.enemy1);
        state::set(p, state::kEnemy2, m.enemy2);
        state::set(p, state::kMode, m.mode);
        if (auto key = state::levelNumberKey(m.mode)) state::set(p, *key, m.level);
        if (auto key = state::unlockLevelKey(m.mode)) state::set(p, *key, m.level + 1);
        state::set(p, state::kMusic, std::string("On"));
        state::set(p, state::kSound, std::string("On"));
    }

    void build() {
        content::registerGameScenes(engine);
        engine.loadSceneNow(content::kFightSceneName);
        engine.runFrame(kHeadlessFrameSec);  // the scene's first frame: set-up
        ASSERT_TRUE(LevelManager::level_Manager.get());
        ASSERT_TRUE(ComboManager::cm_Instance.get());
    }

    // Keeps the bell from ringing, so the opponent logic stays off and only the test acts, and
    // lets both fighters' entrance poses finish.
    void holdTheBell() {
        settings().NumberOfRounds = 0;
        seconds(0.2f);  // past the fade into the entrance pose
        const bool ready =
            until([&] { return inLocomotion(pFree()) && inLocomotion(eFree()); }, 5.0f);
        EXPECT_TRUE(ready) << "the entrance poses never ended";
    }
    // The controls answer only while a round runs: rings the bell at once, with the
    // opponent's own logic taken out so that only the test acts, and lets both fighters'
    // entrance poses finish.
    void bellWithAQuietOpponent() {
        if (auto* ai = eFree()->get<AIControlInput>()) scene().destroy(*ai);
        settings().WaitTimer = 0.0f;
        const bool ready = until(
            [&] {
                return settings().RoundStarted && inLocomotion(pFree()) && inLocomotion(eFree());
            },
            5.0f);
        EXPECT_TRUE(ready) << "the round never started or the entrance poses never ended";
    }
    static bool inLocomotion(Entity* body) {
        const Animator* a = body->get<Animator>();
        return a->GetCurrentAnimatorStateInfo().IsName("Locomotion") && !a->IsInTransition();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Runs until `done` holds or `limitSec` pass; true when it held.
    template <class Fn>
    bool until(Fn done, float limitSec) {
        for (int i = 0; i < static_cast<int>(limitSec * 60.0f); ++i) {
            if (done()) return true;
            engine.runFrame(kHeadlessFrameSec);
        }
        return done();
    }

    Scene& scene() { return *engine.scene(); }
    LevelManager& roster() { return *LevelManager::level_Manager.get(); }
    ComboManager& cm() { return *ComboManager::cm_Instance.get(); }
    FKManage& settings() { return *scene().findWithTag("GameSettings")->get<FKManage>(); }
    Entity* pFree() { return roster().playerBody(); }
    Entity* eFree() { return roster().enemyBody(); }
    Entity* pCombo() { return roster().playerComboBody(); }
    Entity* eCombo() { return roster().enemyComboBody(); }
    static int hp(Entity* e) { return e->get<HealthSystem>()->CurrentHp; }
    static float health(Entity* e) { return e->get<User_Stats>()->Health; }
    static float apart(const Entity* a, const Entity* b) {
        return distance(a->transform().position(), b->transform().position());
    }
};

}  // namespace tb::test

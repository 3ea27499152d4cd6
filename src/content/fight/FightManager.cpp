#include "content/fight/FightManager.h"

#include <string>

#include "content/FightSounds.h"
#include "content/NameBanners.h"
#include "content/WrestlerBuilder.h"
#include "content/fight/FightHud.h"
#include "fight/freefight/FKManage.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb::content::fight {

namespace {
constexpr int kRoundMinutes = 3;
constexpr float kFistHeightM = 1.25f;
constexpr float kFistGapM = 0.06f;

// The name of the wrestler the saved choice puts on the player's side.
std::string playerName(Engine& engine) {
    const int id = state::get(engine.module<Preferences>(), state::kPlayerID);
    const auto& profiles = wrestlerProfiles();
    return profiles[static_cast<std::size_t>(id >= 0 && id < kWrestlerCount ? id : 0)].displayName;
}

// The name of the opponent the saved choice ("E1".."E11") puts in the ring; the roster's first
// when the choice names none, as the roster itself falls back.
std::string opponentName(Engine& engine) {
    const std::string chosen = state::get(engine.module<Preferences>(), state::kEnemy1);
    for (int i = 0; i < kWrestlerCount; ++i)
        if (selectorName(FightSide::Enemy, i) == chosen)
            return wrestlerProfiles()[static_cast<std::size_t>(i)].displayName;
    return wrestlerProfiles().front().displayName;
}
}  // namespace

void buildFightManager(SceneBuilder& b, Entity& root, EntityBuilder settings, Engine& engine,
                       const FightSounds& sounds, CameraRig& cameraScript, const FightHud& hud) {
    // The greeting bump at the bell: each left fist reaches for the ring's centre at chest
    // height, a fist's width short of it on its own side.
    Entity& fist1 = b.entity("FistTarget1", &root).at({-kFistGapM, kFistHeightM, 0.0f}).entity();
    Entity& fist2 = b.entity("FistTarget2", &root).at({kFistGapM, kFistHeightM, 0.0f}).entity();
    settings.with<FKManage>([&](FKManage& f) {
        f.fistTarget1 = &fist1;
        f.fistTarget2 = &fist2;
        f.ControlScheme = ControlSetUp::Mobile;
        f.NumberOfRounds = 1;
        f.PerRoundTime = kRoundMinutes;
        f.MatchStarted = true;
        f.IntroAct = true;  // both fighters show off before the bell
        f.StartingBell = sounds.bell;
        // Names come from the fighters' bodies, which carry their wrestlers' names; the
        // scene's names stand on the banners until then. The same flag rings the bell again
        // on a won match; setting the offline flag as well would ring two bells at once.
        f.OnlineReward = true;
        f.Player1Name = playerName(engine);
        f.Player2Name = opponentName(engine);
        f.CameraScript = &cameraScript;
        f.Player1NameBanner = hud.playerBanner;
        f.Player2NameBanner = hud.enemyBanner;
        f.StaminaBar = hud.playerStaminaBar;
        f.EnemySBar = hud.enemyStaminaBar;
        f.HealthBar = hud.playerHealthBar;
        f.EnemyHBar = hud.enemyHealthBar;
        f.playerHealth = hud.playerHealthFill;
        f.enemyHealth = hud.enemyHealthFill;
        f.Player1NameUI = hud.playerName;
        f.Player2NameUI = hud.enemyName;
        f.Player1NameUI2 = hud.playerName2;
        f.Player2NameUI2 = hud.enemyName2;
        f.Timer = hud.clock;
        f.EndScreenUI = hud.endScreen;
        f.GameScreenUI = hud.gameScreen;
        f.ControlSchemeOBJ = hud.keyboardHint;
        f.MobileControlOBJ = hud.mobileControls;
    });
    const FKManage* manager = settings.entity().get<FKManage>();
    settings.with<NameBanners>([&](NameBanners& n) {
        n.player = hud.playerBanner;
        n.enemy = hud.enemyBanner;
        n.fight = manager;
    });
}

}  // namespace tb::content::fight

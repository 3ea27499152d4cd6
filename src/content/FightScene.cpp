#include "FightScene.h"

#include "ArenaArt.h"
#include "ArenaDressing.h"
#include "BodySpacing.h"
#include "CameraSightline.h"
#include "CrowdMotion.h"
#include "CrowdReaction.h"
#include "FightAssets.h"
#include "FightHud.h"
#include "FightSounds.h"
#include "NameBanners.h"
#include "PortraitStudio.h"
#include "RingArt.h"
#include "RingBounds.h"
#include "TimedRemoval.h"
#include "WrestlerBuilder.h"
#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/combat/InsideManager.h"
#include "fight/combat/VFXManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/FKManage.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneBuilder.h"
#include "presentation/CameraFraming.h"
#include "presentation/CameraRig.h"
#include "presentation/OnStart.h"
#include "state/PrefKeys.h"

namespace tb::content {

namespace {
constexpr float kCameraBackM = 4.2f;  // behind the rig, looking along +z at the fighters
constexpr float kCameraUpM = 1.7f;
constexpr float kCameraSideDeg = 90.0f;
constexpr float kCameraTweenSec = 1.2f;
constexpr float kFightFovDeg = 45.0f;
constexpr float kRoundEndSpotHalfM = 0.35f;  // winner and loser 0.7 apart: settled at once
constexpr float kRingHalfM = 3.0f;           // inside the ropes
constexpr float kRopeHalfM = 0.1f;
constexpr float kCornerZoneM = 1.2f;
constexpr float kEffectSec = 1.2f;
constexpr float kImpactCopySec = 2.0f;
constexpr int kRoundMinutes = 3;
// The win reward of a level the level table has no row for (Easy 7 to 10): what the last Easy
// level it lists pays, so a win there is never worth nothing.
constexpr int kUnlistedLevelCoins = 150;
constexpr float kFistHeightM = 1.25f;
constexpr float kFistGapM = 0.06f;

Entity& effect(SceneBuilder& b, Entity* parent, const std::string& name) {
    auto e = b.entity(name, parent).active(false);
    e.with<ParticleEffect>([](ParticleEffect& p) { p.durationSec = kEffectSec; });
    return e.entity();
}

// A copy made at every combo ground hit; it plays and then removes itself.
Prefab impactTemplate(const std::string& name) {
    return [name](Scene& s) -> Entity& {
        Entity& e = s.create(name);
        e.add<ParticleEffect>([](ParticleEffect& p) {
            p.durationSec = kEffectSec;
            p.playOnAwake = true;
        });
        e.add<TimedRemoval>([](TimedRemoval& t) { t.lifeSec = kImpactCopySec; });
        return e;
    };
}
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

void buildFightScene(Scene& scene) {
    Engine& engine = scene.engine();
    FightAssets& assets = engine.module<FightAssets>();
    const FightSounds& sounds = FightSounds::of(engine);

    SceneBuilder b(scene);
    // The roster's set-up must run before anything that reads it starts: its component comes
    // first, its lists are filled below before the scene wakes.
    LevelManager& roster = b.entity("Roster").add<LevelManager>();

    auto gameplay = b.entity("Gameplay");
    Entity* root = &gameplay.entity();
    // The start switch: the fight at once, the cage unless Medium, the tag partner drawn anew.
    OnStart& startSwitch =
        b.entity("StartSwitch").add<OnStart>([&](OnStart& o) { o.gameplay = root; });
    Entity& arena = b.entity("Arena", root).entity();
    CrowdMotion& crowdMotion = ArenaArt::build(EntityBuilder(b, arena));
    // The ropes: static walls that keep the free-fight bodies (kinematic rigid bodies) in the ring.
    auto ring = b.entity("Ring", root);
    const struct {
        const char* name;
        Vec3 centre, size;
    } ropes[] = {{"RopeNorth",
                  {0.0f, 1.0f, kRingHalfM + kRopeHalfM},
                  {2.0f * kRingHalfM, 2.0f, 2.0f * kRopeHalfM}},
                 {"RopeSouth",
                  {0.0f, 1.0f, -kRingHalfM - kRopeHalfM},
                  {2.0f * kRingHalfM, 2.0f, 2.0f * kRopeHalfM}},
                 {"RopeEast",
                  {kRingHalfM + kRopeHalfM, 1.0f, 0.0f},
                  {2.0f * kRopeHalfM, 2.0f, 2.0f * kRingHalfM}},
                 {"RopeWest",
                  {-kRingHalfM - kRopeHalfM, 1.0f, 0.0f},
                  {2.0f * kRopeHalfM, 2.0f, 2.0f * kRingHalfM}}};
    for (const auto& r : ropes)
        ring.child(r.name).at(r.centre).with<BoxCollider>([&](BoxCollider& c) { c.size = r.size; });
    const RingArtParts ringArt = RingArt::build(ring);
    startSwitch.cage = ring.entity().find("Cage");

    // --- camera rig: the rig follows the fighters, the pivot zooms, the camera tweens at the end;
    // the framing (built last) sets the lens where it shows both fighters from inside the cage.
    // The rig turns to face the way the defender faces during an exchange; the holder looks a
    // quarter turn from the rig, and the framing keeps to the holder's facing during an
    // exchange, so the camera then watches the two from the side instead of over the defender's
    // back. The rig starts a quarter turn back, so the opening view is along +z with the
    // fighters side by side.
    auto rig = b.entity("CameraRig", root).euler({0.0f, -kCameraSideDeg, 0.0f});
    auto pivot = rig.child("CameraPivot");
    pivot.with<Animator>([&](Animator& a) { a.setController(assets.cameraPivot); });
    auto holder = pivot.child("MainCamHolder").euler({0.0f, kCameraSideDeg, 0.0f});
    // The space the camera's own tweens move it in. The framing anchors it at the round end so
    // the flight ends on the winner's close-up; everything else poses the camera in world terms.
    auto endShotSpace = holder.child("EndShotSpace");
    const Vec3 cameraRest(0.0f, kCameraUpM, -kCameraBackM);
    auto camera = endShotSpace.child("Main Camera")
                      .tag(Camera::kMainCameraTag)
                      .at(cameraRest)
                      .euler({8.0f, 0.0f, 0.0f});
    camera.with<Camera>([](Camera& c) { c.fieldOfViewDeg = kFightFovDeg; });
    camera.with<TweenPosition>([&](TweenPosition& t) {
        t.durationSec = kCameraTweenSec;
        t.ease = TweenEase::EaseInOut;
        t.from = cameraRest;
        t.to = cameraRest;
        t.setEnabled(false);
    });
    camera.with<TweenRotation>([](TweenRotation& t) {
        t.durationSec = kCameraTweenSec;
        t.ease = TweenEase::EaseInOut;
        t.from = Vec3(8.0f, 0.0f, 0.0f);
        t.to = t.from;
        t.setEnabled(false);
    });
    CameraRig& cameraRig = rig.add<CameraRig>([&](CameraRig& r) {
        r.GameCamera = &camera.entity();
        r.MainCamHolder = &holder.entity();
    });

    // --- wrestlers
    WrestlerContext ctx;
    ctx.assets = &assets;
    ctx.sounds = &sounds;
    ctx.cameraRig = &rig.entity();
    ctx.parent = root;
    ctx.playerWrestler = state::get(engine.module<Preferences>(), state::kPlayerID);
    std::vector<Entity*> freeBodies, comboBodies;
    for (FightSide side : {FightSide::Player, FightSide::Enemy})
        for (int i = 0; i < kWrestlerCount; ++i) {
            const WrestlerBodies w = buildWrestler(b, ctx, side, i);
            const bool player = side == FightSide::Player;
            (player ? roster.playerSelector : roster.enemySelector).push_back(w.selector);
            (player ? roster.players : roster.enemy).push_back(w.freeBody);
            (player ? roster.comboPlayers : roster.comboEnemy).push_back(w.comboBody);
            (player ? roster.s_Player : roster.s_Enemy).push_back(w.standby);
            freeBodies.push_back(w.freeBody);
            comboBodies.push_back(w.comboBody);
        }
    // After the wrestlers, so it holds them where their own steps and animators left them.
    const float ringHoldM = kRingHalfM - kBodyRadiusM;
    b.entity("RingBounds", root).with<RingBounds>([&](RingBounds& r) {
        r.halfM = ringHoldM;
        r.setBodies(freeBodies, comboBodies);
    });
    // After the bounds, so it knows who the ropes hold; before the camera, which frames them.
    b.entity("BodySpacing", root).with<BodySpacing>([&](BodySpacing& s) {
        s.minM = 2.0f * kBodyRadiusM;
        s.halfM = ringHoldM;
        s.setBodies(freeBodies);
    });

    // --- fight manager
    auto settings = b.entity("GameSettings").tag("GameSettings");
    auto comboEntity = b.entity("ComboManager");
    auto music = b.entity("Music");
    music.with<AudioSource>([&](AudioSource& s) {
        s.clip = sounds.music;
        s.loop = true;
        s.playOnAwake = true;
        s.volume = 0.45f;  // under the fight, so hits stand out without ducking it far
    });
    auto sound = b.entity("Sound");
    sound.with<AudioSource>();
    dressArena(b, music.entity(), sound.entity(), arena);
    // The roar has a source of its own, louder than the murmur's; an effect like it.
    auto roar = b.entity("CrowdRoar");
    AudioSource& roarSource = roar.add<AudioSource>([](AudioSource& s) { s.volume = 1.0f; });
    roar.with<CrowdReaction>([&](CrowdReaction& r) {
        r.swell = sounds.crowdSwell;
        r.source = &roarSource;
        r.crowd = &crowdMotion;
    });

    FightHudTargets targets;
    targets.settings = &settings.entity();
    targets.comboManager = &comboEntity.entity();
    targets.music = &music.entity();
    targets.sound = &sound.entity();
    targets.arena = &arena;
    buildPortraitStudio(b);
    const FightHud hud = buildFightHud(b, targets, sounds.pinCount);

    // The greeting bump at the bell: each left fist reaches for the ring's centre at chest
    // height, a fist's width short of it on its own side.
    Entity& fist1 = b.entity("FistTarget1", root).at({-kFistGapM, kFistHeightM, 0.0f}).entity();
    Entity& fist2 = b.entity("FistTarget2", root).at({kFistGapM, kFistHeightM, 0.0f}).entity();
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
        f.CameraScript = &cameraRig;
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
    const FKManage* fight = settings.entity().get<FKManage>();
    settings.with<NameBanners>([&](NameBanners& n) {
        n.player = hud.playerBanner;
        n.enemy = hud.enemyBanner;
        n.fight = fight;
    });

    // --- level table and effects
    b.entity("LevelTable").with<HealthManagerAccordingLevel>([](HealthManagerAccordingLevel& h) {
        h.coins = kUnlistedLevelCoins;
    });
    auto effects = b.entity("Effects");
    effects.with<AudioSource>();
    Entity* fxRoot = &effects.entity();
    Entity& punchFx = effect(b, fxRoot, "PunchVFX");
    Entity& kickFx = effect(b, fxRoot, "KickVFX");
    Entity& combo1 = effect(b, fxRoot, "Combo1VFX");
    Entity& combo2 = effect(b, fxRoot, "Combo2VFX");
    Entity& combo3 = effect(b, fxRoot, "Combo3VFX");
    effects.with<VFXManager>([&](VFXManager& v) {
        v.punch_VFX = &punchFx;
        v.kick_VFX = &kickFx;
        v.combo1_VFX = &combo1;
        v.combo2_VFX = &combo2;
        v.combo3_VFX = &combo3;
        v.comboEffects.push_back({impactTemplate("ComboDust"), identityQuat()});
        v.comboEffects.push_back(
            {impactTemplate("ComboSparks"), quatFromEulerDeg({0.0f, 90.0f, 0.0f})});
        v.groundHitSound = sounds.groundHit;
        v.hitSound = sounds.comboHit;
        v.c_Attack = {impactTemplate("AttackFlash"), identityQuat()};
    });

    // --- the inside zone: the far corner post; with both fighters pressed into it no combo
    // has room
    const float corner = kRingHalfM - 0.5f * kCornerZoneM;
    auto inside = b.entity("InsideZone", root).at({corner, 1.0f, corner});
    inside.with<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.size = Vec3(kCornerZoneM, 2.0f, kCornerZoneM);
    });
    inside.with<InsideManager>();

    // --- round-end points: child 0 the loser's spot, child 1 the winner's, facing each other
    std::vector<Entity*> roundEnd;
    const Vec3 points[] = {{0.0f, 0.0f, 0.0f},
                           {-1.5f, 0.0f, 0.0f},
                           {1.5f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 1.5f},
                           {0.0f, 0.0f, -1.5f}};
    for (std::size_t i = 0; i < std::size(points); ++i) {
        auto p = b.entity("RoundEndPoint" + std::to_string(i + 1), root).at(points[i]);
        // Side by side across the round-end camera's view, so it sees both and not a back.
        p.child("LoserSpot").at({kRoundEndSpotHalfM, 0.0f, 0.0f}).euler({0.0f, -90.0f, 0.0f});
        p.child("WinnerSpot").at({-kRoundEndSpotHalfM, 0.0f, 0.0f}).euler({0.0f, 90.0f, 0.0f});
        roundEnd.push_back(&p.entity());
    }
    Entity& cornerP = b.entity("PlayerCorner", root).at({-kRingHalfM, 0.0f, -kRingHalfM}).entity();
    Entity& cornerE = b.entity("EnemyCorner", root).at({kRingHalfM, 0.0f, kRingHalfM}).entity();

    // Last, so the roster (first) has set up before the combo controller copies it.
    comboEntity.with<ComboManager>([&](ComboManager& c) {
        c.comboPlayersAnimator = assets.comboAttackers;
        c.comboEnemiesAnimator = assets.comboReceivers;
        c.winner = assets.winner;
        c.loser = assets.loser;
        c.cameraPivot = &pivot.entity();
        c.hammerPain = sounds.hammerPain;
        c.playerComboButton = hud.comboButton;
        c.fillButton = hud.comboFill;
        c.tempPos = &cornerP;
        c.tempPos_E = &cornerE;
        c._Camera = &camera.entity();
        c.roundEndPoints = roundEnd;
    });
    // After every other mover of the camera, so its shot is the one shown.
    b.entity("CameraFraming", root).with<CameraFraming>([&](CameraFraming& f) {
        f.camera = &camera.entity();
        f.holder = &holder.entity();
        f.endShotSpace = &endShotSpace.entity();
        f.setObstacles(ringArt.occluders);
    });
    // After every component that moves the camera, so it clears the view the camera ends on.
    b.entity("CameraSightline", root).with<CameraSightline>([&](CameraSightline& s) {
        s.setOccluders(ringArt.occluders);
    });
}

}  // namespace tb::content

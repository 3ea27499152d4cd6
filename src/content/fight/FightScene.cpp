#include "content/fight/FightScene.h"

#include "content/FightAssets.h"
#include "content/FightSounds.h"
#include "content/PortraitStudio.h"
#include "content/TagAssets.h"
#include "content/WeaponAssets.h"
#include "content/fight/FightCameras.h"
#include "content/fight/FightFighters.h"
#include "content/fight/FightHud.h"
#include "content/fight/FightManager.h"
#include "content/fight/FightRing.h"
#include "content/fight/FightRingEntry.h"
#include "content/fight/MatchEffects.h"
#include "content/fight/MatchSound.h"
#include "content/fight/RingMarks.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "presentation/OnStart.h"
#include "state/PrefKeys.h"

namespace tb::content {

namespace {
// Last of the fight's scripts, so the roster (first) has set up before it copies it.
void setUpComboController(EntityBuilder comboEntity, const FightAssets& assets,
                          const fight::FightCameraRig& cameras, const FightSounds& sounds,
                          const FightHud& hud, const fight::RingMarks& marks,
                          const WeaponAssets& weapons, const WeaponProps& props,
                          const TagAssets& tag) {
    comboEntity.with<AudioSource>();  // the hammer's blow is heard from here
    comboEntity.with<ComboManager>([&](ComboManager& c) {
        c.comboPlayersAnimator = assets.comboAttackers;
        c.comboEnemiesAnimator = assets.comboReceivers;
        c.winner = assets.winner;
        c.loser = assets.loser;
        c.cameraPivot = cameras.pivot;
        c.hammerPain = sounds.hammerPain;
        c.playerComboButton = hud.comboButton;
        c.fillButton = hud.comboFill;
        c.tempPos = marks.playerCorner;
        c.tempPos_E = marks.enemyCorner;
        c._Camera = cameras.camera;
        c.roundEndPoints = marks.roundEndPoints;
        c.playerAttackButton = hud.weaponAttackButton;
        c.hammerAttackButton = hud.hammerButton;
        wireWeapons(c, weapons, props);
        wireTagAndEntry(c, tag);
    });
}
}  // namespace

// The order is the scene's update order: each builder below notes what must come before it.
void buildFightScene(Scene& scene) {
    Engine& engine = scene.engine();
    FightAssets& assets = engine.module<FightAssets>();
    const FightSounds& sounds = FightSounds::of(engine);

    SceneBuilder b(scene);
    // The roster's set-up must run before anything that reads it starts: its component comes
    // first, its lists are filled below before the scene wakes.
    LevelManager& roster = b.entity("Roster").add<LevelManager>();

    auto gameplay = b.entity("Gameplay");
    Entity& root = gameplay.entity();
    // The start switch: the fight at once, the cage unless Medium, the tag partner drawn anew.
    OnStart& startSwitch =
        b.entity("StartSwitch").add<OnStart>([&](OnStart& o) { o.gameplay = &root; });
    const fight::FightRing ring = fight::buildRing(b, root, startSwitch);
    const fight::FightCameraRig cameras = fight::buildCameraRig(b, root, assets);
    fight::buildFighters(b, root, roster, assets, sounds, *cameras.rig,
                         state::get(engine.module<Preferences>(), state::kPlayerID));
    // Inside the ropes, one near each corner, where the fighters come in free fighting.
    const WeaponProps props = buildWeaponProps(b, &root);

    auto settings = b.entity("GameSettings").tag("GameSettings");
    auto comboEntity = b.entity("ComboManager");
    const fight::MatchSound sound = fight::buildMatchSound(b, sounds, *ring.arena, *ring.crowd);

    FightHudTargets targets;
    targets.settings = &settings.entity();
    targets.comboManager = &comboEntity.entity();
    targets.music = sound.music;
    targets.sound = sound.sound;
    targets.arena = ring.arena;
    buildPortraitStudio(b);
    const FightHud hud = buildFightHud(b, targets, sounds.pinCount);

    fight::buildFightManager(b, root, settings, engine, sounds, *cameras.script, hud);
    fight::buildLevelTableAndEffects(b, sounds);
    const fight::RingMarks marks = fight::buildRingMarks(b, root);
    setUpComboController(comboEntity, assets, cameras, sounds, hud, marks,
                         engine.module<WeaponAssets>(), props, engine.module<TagAssets>());
    // After the combo controller, whose flags its cue reads.
    fight::buildRingEntry(b, root);
    // After every other mover of the camera, so its shot is the one shown.
    fight::buildCameraFinish(b, root, cameras, ring.art);
}

}  // namespace tb::content

/*
 * Assembles a complete small fight in code and steps it frame by frame without a display. build()
 * fills in missing sound settings, registers a scene whose loader calls back into buildScene(),
 * loads it and runs one frame. buildScene() creates the objects in dependency order and saves
 * plain pointers to them, so those pointers are null until build() has run. A test sets the scene
 * values first, calls build(), then advances with frames() or seconds() and reads the result
 * through the short accessors.
 */
#pragma once
// A small free-fight scene: one body a side with stats, hit reactions, puppet bridge and
// targeting, the roster, the combo controller (flags and round end), the level table, the
// effects registry, the HUD, the fight manager on "GameSettings", the camera rig with the
// main camera and the joystick. Fields the tests vary are set before build().
#include <functional>
#include <memory>
#include <string>

#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/combat/HealthSystem.h"
#include "fight/combat/HitReaction.h"
#include "fight/combat/UI.h"
#include "fight/combat/User_StateModifier.h"
#include "fight/combat/VFXManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/AIControlInput.h"
#include "fight/freefight/FKManage.h"
#include "fight/freefight/IKControl.h"
#include "fight/freefight/LeftAndroidController.h"
#include "fight/freefight/User_Stats.h"
#include "menus/LevelSelection.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/RagdollPuppet.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOut.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "presentation/CameraRig.h"
#include "presentation/RotateArounds.h"
#include "state/PrefKeys.h"

namespace tb::test {

// The clip carries no curves and no events, so playing it only lets time pass in its state; a test
// that needs events builds its own clip.
inline ClipPtr freeClip(const std::string& name, float sec, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->lengthSec = sec;
    c->loop = loop;
    c->sortKeys();
    return c;
}

// Free-fight body: "Locomotion", a reaction state entered by "Hit", and the fall and get-ups.
inline ControllerPtr freeBodyController() {
    AnimatorControllerDesc d;
    d.name = "TestFreeBody";
    for (const char* f : {"X", "Y", "Attacking", "Style", "HitID", "Busy"})
        d.parameters.push_back({f, AnimatorParamType::Float});
    for (const char* b : {"Punch", "Kick", "Dodge"})
        d.parameters.push_back({b, AnimatorParamType::Bool});
    for (const char* t : {"Hit", "Reset", "Intro", "Intro2"})
        d.parameters.push_back({t, AnimatorParamType::Trigger});
    for (const char* i : {"PlayerTaunt", "EnemyTaunt"})
        d.parameters.push_back({i, AnimatorParamType::Int});
    d.states.push_back({"Locomotion", MotionKind::Clip, freeClip("idle", 1.0f, true)});
    d.states.push_back({"Hurt", MotionKind::Clip, freeClip("hurt", 0.5f, false)});
    // No transition leads to these three states, so a body gets into them only when code plays
    // them by name.
    for (const char* s : {"Fall", "GetUpSupine", "GetUpProne"})
        d.states.push_back({s, MotionKind::Clip, freeClip(s, 1.0f, false)});
    // Without an exit time and with a zero blend, the trigger alone starts the reaction, at once.
    d.transitions.push_back(
        {"", "Hurt", {{"Hit", ConditionMode::If, 0}}, std::nullopt, 0.0f, false});
    // There is no condition here, so the exit time alone ends the reaction and returns the body to
    // idle.
    d.transitions.push_back({"Hurt", "Locomotion", {}, 1.0f, 0.0f, false});
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    // This marks the test as failed but does not stop it, and the null controller is still
    // returned to the caller.
    if (!c) ADD_FAILURE() << error;
    return c;
}

// The single state has no way out, so firing the trigger or setting "Zoom" never changes what
// plays. The parameters are there for code that sets them by name.
inline ControllerPtr triggerController(const char* trigger) {
    AnimatorControllerDesc d;
    d.name = "TestTriggers";
    d.parameters.push_back({trigger, AnimatorParamType::Trigger});
    d.parameters.push_back({"Zoom", AnimatorParamType::Int});
    d.states.push_back({"Idle", MotionKind::Clip, freeClip("idle", 1.0f, true)});
    return AnimatorController::build(d);
}

struct FreeFightFixture {
    Engine engine;
    // Scene values the tests may change before build().
    Vec3 playerAt{0, 0, 0};
    // At 0.4 apart the fighters count as close and the joystick ignores drags, which is why its
    // tests move the enemy to z = 3.
    Vec3 enemyAt{0, 0, 0.4f};
    bool enemyHasAI = false;
    int rounds = 1;
    int roundMinutes = 3;
    ControlSetUp scheme = ControlSetUp::Mobile;
    bool matchStarted = true;
    bool slowMotionKO = false;
    // Runs as the last step of buildScene(), so it may use every pointer saved below, and a
    // component it adds is created after the fixture's own. Whatever it captures by reference must
    // outlive build().
    std::function<void(SceneBuilder&)> extra;
    // When null, buildScene() makes one freeBodyController(), which has the reaction, fall and
    // get-up states besides idle. Both bodies then share that controller, each through its own
    // Animator.
    ControllerPtr bodyController;  // both bodies; the idle-only test controller when empty

    // The scene's components store the addresses of these clips, so a fixture must not be copied
    // or moved once it is built.
    AudioClip hit1{"hit1", 0.3f}, hit2{"hit2", 0.3f}, block1{"block1", 0.2f}, boom{"boom", 0.5f},
        bell{"bell", 1.0f};

    // The scene owns the entities and components behind these pointers. Loading "free" again would
    // run buildScene() again and overwrite them.
    Entity* player = nullptr;
    Entity* enemy = nullptr;
    Entity* userCam = nullptr;
    Entity* mainCam = nullptr;
    Entity* settings = nullptr;
    Entity* mobile = nullptr;
    Entity* kickFx = nullptr;
    Entity* endScreen = nullptr;
    Entity* gameScreen = nullptr;
    Entity* failPanel = nullptr;
    Entity* winPanel = nullptr;
    FKManage* fk = nullptr;
    ComboManager* cm = nullptr;
    UI* hud = nullptr;
    LeftAndroidController* stick = nullptr;
    UiText* timer = nullptr;
    UiText* name1 = nullptr;
    UiText* name2 = nullptr;
    UiText* plain2 = nullptr;

    // The level is stored only when the mode has a level key; for other modes it is ignored. Call
    // it before build(), so that the values are in place when the scene loads.
    void preset(int mode, int level) {
        Preferences& p = engine.module<Preferences>();
        state::set(p, state::kMode, mode);
        if (auto key = state::levelNumberKey(mode)) state::set(p, *key, level);
    }

    void build() {
        // A player who has been through the main menu has sound on.
        Preferences& p = engine.module<Preferences>();
        // Only an unset value is filled in, so a test can store its own choice before build() and
        // keep it. The same goes for music.
        if (p.GetString(state::kSound.name).empty())
            state::set(p, state::kSound, std::string("On"));
        if (p.GetString(state::kMusic.name).empty())
            state::set(p, state::kMusic, std::string("On"));
        // The loader captures this fixture, so the fixture has to stay in place for as long as the
        // engine may load the scene.
        engine.registerScene("free", [this](Scene& s) { buildScene(s); });
        engine.loadSceneNow("free");
        engine.runFrame(kHeadlessFrameSec);
    }

    // Builds one fighter, the same way for both sides. The value of userCam is copied into
    // User_Stats here, so the camera rig has to exist before the first call.
    Entity& body(SceneBuilder& b, const std::string& n, const char* tag, Vec3 at,
                 ControllerPtr ctl) {
        auto e = b.entity(n).tag(tag).at(at);
        Entity& self = e.entity();
        e.with<Animator>([&](Animator& a) { a.setController(ctl); });
        e.with<HealthSystem>();
        // The limbs are created ahead of HitReaction because its set-up below stores their
        // addresses as the four hit points.
        Entity& lh = e.child("LeftHand").at({-0.2f, 1.2f, 0.3f});
        Entity& rh = e.child("RightHand").at({0.2f, 1.2f, 0.3f});
        Entity& lf = e.child("LeftFoot").at({-0.1f, 0.1f, 0.3f});
        Entity& rf = e.child("RightFoot").at({0.1f, 0.1f, 0.3f});
        Entity& cine = e.child("Cine").at({0, 1.5f, 2.0f});
        e.with<User_Stats>([&](User_Stats& u) {
            u.UserCam = userCam;
            u.CineTracker = &cine;
        });
        e.with<HitReaction>([&](HitReaction& h) {
            h.HitSFXlow = {&hit1, &hit2};
            h.BlockSFXlow = {&block1};
            h.HardHitBoom = &boom;
            h.SlowmotionKO = slowMotionKO;
            h.leftPunchHit = &lh;
            h.rightPunchHit = &rh;
            h.leftKickHit = &lf;
            h.rightKickHit = &rf;
        });
        e.child("Puppet").with<RagdollPuppet>();
        e.with<User_StateModifier>();
        e.with<IKControl>();
        (void)self;
        return self;
    }

    void buildScene(Scene& s) {
        SceneBuilder b(s);
        ControllerPtr ctl = bodyController ? bodyController : freeBodyController();

        auto camHolder = b.entity("CameraHolder");
        camHolder.with<Animator>(
            [](Animator& a) { a.setController(triggerController("RoundEnd")); });
        auto cam = camHolder.child("MainCamera").tag("MainCamera");
        cam.with<Camera>();
        cam.with<RotateArounds>();
        mainCam = &cam.entity();
        auto rig = b.entity("CameraRig");
        auto gameCam = b.entity("GameCamera");
        auto holder = b.entity("MainCamHolder").at({0, 2, -3});
        // The reference is kept because the fight manager, added at the end, takes it as its
        // CameraScript.
        CameraRig& rigC = rig.add<CameraRig>([&](CameraRig& r) {
            r.GameCamera = &gameCam.entity();
            r.MainCamHolder = &holder.entity();
        });
        // This is the rig, not the main camera, and it must be set before the two body() calls or
        // both fighters would get a null UserCam.
        userCam = &rig.entity();

        player = &body(b, "Ace", "Player", playerAt, ctl);
        enemy = &body(b, "Bob", "Enemy", enemyAt, ctl);
        if (enemyHasAI) enemy->add<AIControlInput>();
        // These two carry the same tags as the real fighters but start inactive, and their
        // Animators get no controller.
        Entity& pCombo = b.entity("PlayerCombo").tag("Player").active(false);
        Entity& eCombo = b.entity("EnemyCombo").tag("Enemy").active(false);
        pCombo.add<Animator>();
        eCombo.add<Animator>();

        // Each list has a single entry, so 0 is the only index that names a body.
        b.entity("Roster").with<LevelManager>([&](LevelManager& l) {
            l.players = {player};
            l.enemy = {enemy};
            l.comboPlayers = {&pCombo};
            l.comboEnemy = {&eCombo};
        });
        b.entity("Table").with<HealthManagerAccordingLevel>();
        auto fxE = b.entity("Effects");
        // Both effects start inactive, so a test can tell that one was shown by its active flag
        // turning true.
        auto kfx = b.entity("KickFx").active(false);
        kfx.with<ParticleEffect>();
        kickFx = &kfx.entity();
        auto pfx = b.entity("PunchFx").active(false);
        pfx.with<ParticleEffect>();
        fxE.with<VFXManager>([&](VFXManager& v) {
            v.kick_VFX = kickFx;
            v.punch_VFX = &pfx.entity();
        });

        auto mgr = b.entity("ComboManager");
        cm = &mgr.add<ComboManager>();

        auto panels = b.entity("Panels");
        failPanel = &panels.child("FailPanel").active(false).entity();
        winPanel = &panels.child("WinPanel").active(false).entity();
        auto hudE = b.entity("Hud");
        hud = &hudE.add<UI>([&](UI& u) {
            u.failPanel = failPanel;
            u.winPanel = winPanel;
        });
        // One entity serves three users: the portrait selection, the fight manager and the
        // joystick, which is its child. Switching it off therefore hides the stick as well.
        mobile = &b.entity("MobileControls").entity();
        b.entity("Portraits").with<LevelSelection>([&](LevelSelection& l) {
            l.mobileController = mobile;
        });

        auto joy = b.entity("Joystick", mobile);
        joy.with<UiEventTrigger>();
        // The two discs get no position here. The controller puts them on the rest markers below,
        // so the knob is found at (100, 100) before any press.
        auto bg = joy.child("Background");
        auto knob = joy.child("Knob");
        auto bgRest = joy.child("BackgroundRest").at({100, 100, 0});
        auto knobRest = joy.child("KnobRest").at({100, 100, 0});
        stick = &joy.add<LeftAndroidController>([&](LeftAndroidController& j) {
            j.JoyStickBackground = &bg.entity();
            j.JoyStick = &knob.entity();
            j.JoyStickB = &bgRest.entity();
            j.joys = &knobRest.entity();
            // With a reach of 50, a drag of 20 to the right gives a direction of 20 / 50 = 0.4.
            j.MaxStickDistance = 50.0f;
        });

        endScreen = &b.entity("EndScreen").entity();
        gameScreen = &b.entity("GameScreen").entity();
        timer = &b.entity("Timer").add<UiText>();
        name1 = &b.entity("Name1").add<UiText>();
        name2 = &b.entity("Name2").add<UiText>();
        plain2 = &b.entity("Name2Plain").add<UiText>();
        // The manager is added after the objects above because its set-up stores pointers to the
        // camera rig, screens, texts and mobile controls.
        auto gs = b.entity("GameSettings").tag("GameSettings");
        settings = &gs.entity();
        fk = &gs.add<FKManage>([&](FKManage& m) {
            m.ControlScheme = scheme;
            m.NumberOfRounds = rounds;
            m.PerRoundTime = roundMinutes;
            m.MatchStarted = matchStarted;
            m.StartingBell = &bell;
            m.CameraScript = &rigC;
            m.EndScreenUI = endScreen;
            m.GameScreenUI = gameScreen;
            m.Timer = timer;
            m.Player1NameUI = name1;
            m.Player2NameUI = name2;
            m.Player2NameUI2 = plain2;
            m.MobileControlOBJ = mobile;
        });
        if (extra) extra(b);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.5 s gives 30.5, cut to 30 frames. The 60 has
    // to agree with kHeadlessFrameSec for the result to mean seconds.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // These accessors dereference without a check, so they are valid only after build(). The first
    // letter picks the side, p for player and e for enemy.
    User_Stats& ps() const { return *player->get<User_Stats>(); }
    User_Stats& es() const { return *enemy->get<User_Stats>(); }
    HitReaction& ph() const { return *player->get<HitReaction>(); }
    HitReaction& eh() const { return *enemy->get<HitReaction>(); }
    Animator& pa() const { return *player->get<Animator>(); }
    Animator& ea() const { return *enemy->get<Animator>(); }
    // Returns a copy of the recorded commands of the AtPoint kind only; sounds started in another
    // way are not in it.
    std::vector<AudioCommand> heard() {
        return engine.module<AudioOut>().recorder()->of(AudioCommand::Kind::AtPoint);
    }
    // Call this just before the action under test, so that earlier sounds are not counted.
    void clearHeard() { engine.module<AudioOut>().recorder()->clear(); }
};

}  // namespace tb::test

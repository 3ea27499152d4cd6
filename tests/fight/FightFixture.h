/*
 * Assembles a complete fight in a headless engine and gives tests handles to drive it and read it
 * back. A test first changes the plain fields and calls preset, then build, which loads the scene
 * through buildScene and runs one frame; the scene pointers are null until then. The controller
 * helpers supply short animations of known length, so a test can work out when a move starts and
 * ends. After build, time passes only through frames and seconds, and the body accessors ask the
 * level manager for the current fighters.
 */
#pragma once
// A small fight scene for the fight-core tests: two wrestlers a side built as the game builds
// them (all four bodies), the roster, the combo controller with test controller pairs whose
// bodies walk towards each other until the move starts, the level table, the effects registry
// and the HUD.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/FightAssets.h"
#include "content/FightSounds.h"
#include "content/WrestlerBuilder.h"
#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/combat/HealthSystem.h"
#include "fight/combat/UI.h"
#include "fight/combat/VFXManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/core/OnComboEnemy.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"

namespace tb::test {

// A clip of `sec` seconds at 30 frames a second.
inline ClipPtr makeClip(const std::string& name, float sec, bool loop = false,
                        Vec3 rootMotion = Vec3(0.0f), std::vector<AnimationEvent> events = {}) {
    // No pose keys are set here, so the clip serves for its length, its events and the distance it
    // carries the body. Event times are seconds from the clip's start.
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->lengthSec = sec;
    c->loop = loop;
    c->rootMotionPosition = rootMotion;
    c->events = std::move(events);
    c->sortKeys();
    return c;
}

// A description that fails to build marks the test as failed with the builder's message, but the
// test goes on and the caller receives null.
inline ControllerPtr mustBuild(const AnimatorControllerDesc& d) {
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    if (!c) ADD_FAILURE() << "test controller " << d.name << ": " << error;
    return c;
}

// Attacker half: walks forward until "playerCombo", then plays the move.
inline ControllerPtr attackerController(float moveSec) {
    AnimatorControllerDesc d;
    d.name = "TestAttacker";
    d.parameters.push_back({"playerCombo", AnimatorParamType::Bool});
    d.parameters.push_back({"Taunt", AnimatorParamType::Int});
    // The looping clip lasts 1 s and carries the body 1 unit along z, so it walks at one unit a
    // second until the flag is set.
    d.states.push_back(
        {"Close", MotionKind::Clip, makeClip("close", 1.0f, true, Vec3(0, 0, 1.0f))});
    d.states.push_back({"Move", MotionKind::Clip, makeClip("move", moveSec)});
    // No transition leads out of Move, so the controller stays there once the attack has begun.
    // Taunt is declared as a parameter but drives no transition.
    d.transitions.push_back(
        {"Close", "Move", {{"playerCombo", ConditionMode::If, 0}}, std::nullopt, 0.0f, false});
    return mustBuild(d);
}

// Receiver half: walks forward until "enemyCombo", then enters `receiving` for `sec` seconds,
// whose end fires the completion event.
inline ControllerPtr receiverController(const std::string& receiving, float sec,
                                        bool complete = true) {
    AnimatorControllerDesc d;
    d.name = "TestReceiver";
    d.parameters.push_back({"enemyCombo", AnimatorParamType::Bool});
    d.states.push_back(
        {"Close", MotionKind::Clip, makeClip("close", 1.0f, true, Vec3(0, 0, 1.0f))});
    std::vector<AnimationEvent> ev;
    // For a 3 s move Taunt fires at 1.5 s and OnComboComplete at 2.94 s, just before the clip runs
    // out. Passing complete as false gives a move that plays but never reports its end.
    ev.push_back({"Taunt", sec * 0.5f, {}});
    if (complete) ev.push_back({"OnComboComplete", sec * 0.98f, {}});
    d.states.push_back(
        {receiving, MotionKind::Clip, makeClip(receiving, sec, false, Vec3(0.0f), ev)});
    // The state carries the name passed in, so a test can tell from the receiver's state which
    // move is playing.
    d.transitions.push_back(
        {"Close", receiving, {{"enemyCombo", ConditionMode::If, 0}}, std::nullopt, 0.0f, false});
    return mustBuild(d);
}

inline ControllerPtr zoomController() {
    AnimatorControllerDesc d;
    d.name = "TestPivot";
    // Zoom starts at 1 and nothing in this controller reacts to it, so a test can read back the
    // last value the fight wrote.
    d.parameters.push_back({"Zoom", AnimatorParamType::Int, false, 1});
    d.states.push_back({"Normal", MotionKind::Clip, makeClip("normal", 1.0f, true)});
    return mustBuild(d);
}

// The three flags lead to no transition: the body keeps standing, and a test can see which flag
// was set without waiting for a pose.
inline ControllerPtr endController(const char* name) {
    AnimatorControllerDesc d;
    d.name = name;
    for (const char* b : {"Idle", "Win", "Lose"})
        d.parameters.push_back({b, AnimatorParamType::Bool});
    d.states.push_back({"Stand", MotionKind::Clip, makeClip("stand", 1.0f, true)});
    return mustBuild(d);
}

// The scene callback captures this, so the fixture must stay where it was constructed. The raw
// pointers refer to objects owned by the engine's scene.
struct FightFixture {
    Engine engine;
    LevelManager* lm = nullptr;
    ComboManager* cm = nullptr;
    UI* hud = nullptr;
    Entity* comboButton = nullptr;
    Entity* fill = nullptr;
    Entity* pivot = nullptr;
    // Number of attacker and receiver controller pairs. Like the two fields below, it is read
    // while the scene is built, so later changes have no effect on that scene.
    int pairs = 3;
    // Used in turn when there are more pairs than names: with 5 pairs the receivers get entries 0,
    // 1, 2, 0, 1. It must not be empty while pairs is above zero.
    std::vector<std::string> receivingStates{"JPBOM_Y", "FLANK_Y", "HOLD_LALI_Y"};
    // Length of both halves of a move, so attacker and receiver clips last equally long.
    float receivingSec = 3.0f;
    // More of the scene, built after the rest and before anything starts.
    std::function<void(SceneBuilder&)> extend;

    // Presets go into the store before the scene starts, as the menus would have left them.
    void preset(int mode, int level) {
        Preferences& p = engine.module<Preferences>();
        state::set(p, state::kPlayers, 1);
        state::set(p, state::kPlayerID, 0);
        state::set(p, state::kEnemy1, std::string("E2"));
        state::set(p, state::kMode, mode);
        // The level after the chosen one is stored as unlocked: level 3 writes 3 here and 4 below.
        // A mode without such a key is passed over.
        if (auto key = state::levelNumberKey(mode)) state::set(p, *key, level);
        if (auto key = state::unlockLevelKey(mode)) state::set(p, *key, level + 1);
        state::set(p, state::kMusic, std::string("On"));
        state::set(p, state::kSound, std::string("On"));
    }

    void build() {
        // One fight scene per process in the game; tests make several, so the single
        // instances start empty for each.
        LevelManager::level_Manager.reset();
        ComboManager::cm_Instance.reset();
        UI::ui_Intance.reset();
        VFXManager::vfx_Instance.reset();
        HealthManagerAccordingLevel::h_Instance.reset();
        engine.registerScene("fight", [this](Scene& s) { buildScene(s); });
        engine.loadSceneNow("fight");
        // The test takes over only after the first frame, when the scene has been through one
        // update.
        engine.runFrame(kHeadlessFrameSec);
    }

    void buildScene(Scene& s) {
        SceneBuilder b(s);
        // The bodies are the game's own, two wrestlers a side; only the combo controller's pairs
        // are the test's, so a move's length and walk are known here.
        content::WrestlerContext ctx;
        ctx.assets = &engine.module<content::FightAssets>();
        ctx.sounds = &content::FightSounds::of(engine);
        ctx.cameraRig = &b.entity("CameraRig").entity();
        auto roster = b.entity("Roster");
        LevelManager& l = roster.add<LevelManager>();
        for (content::FightSide side : {content::FightSide::Player, content::FightSide::Enemy})
            for (int i = 0; i < 2; ++i) {
                // The selector, free body, combo body and standby of one wrestler go into their
                // lists in the same pass, so one index means the same wrestler in all four lists
                // of a side.
                const content::WrestlerBodies w = content::buildWrestler(b, ctx, side, i);
                const bool player = side == content::FightSide::Player;
                (player ? l.playerSelector : l.enemySelector).push_back(w.selector);
                (player ? l.players : l.enemy).push_back(w.freeBody);
                (player ? l.comboPlayers : l.comboEnemy).push_back(w.comboBody);
                (player ? l.s_Player : l.s_Enemy).push_back(w.standby);
            }
        lm = &l;
        b.entity("Table").with<HealthManagerAccordingLevel>(
            [](HealthManagerAccordingLevel& h) { h.coins = 25; });
        auto effects = b.entity("Effects");
        effects.with<AudioSource>();
        std::vector<Entity*> comboFx;
        // The names count from 1 and the list from 0, so combo1_VFX is entry 0. The effects start
        // inactive, so one found active was switched on by the fight.
        for (int i = 1; i <= 3; ++i) {
            auto fx = b.entity("combo" + std::to_string(i) + "_VFX").active(false);
            fx.with<ParticleEffect>();
            comboFx.push_back(&fx.entity());
        }
        effects.with<VFXManager>([&](VFXManager& v) {
            v.combo1_VFX = comboFx[0];
            v.combo2_VFX = comboFx[1];
            v.combo3_VFX = comboFx[2];
            // The entry is a function that creates a new entity in the scene given to it, so
            // nothing named spark exists until it is called.
            v.comboEffects.push_back(
                {[](Scene& sc) -> Entity& { return sc.create("spark"); }, identityQuat()});
        });

        auto pv = b.entity("CameraPivot");
        pv.with<Animator>([](Animator& a) { a.setController(zoomController()); });
        pivot = &pv.entity();
        auto mgr = b.entity("ComboManager");
        // Wired as the HUD wires it.
        comboButton = &b.entity("ComboButton").entity();
        // The manager's entity has no ComboManager yet, so the binding names the entity and the
        // method; the component must be there by the time the button is clicked.
        comboButton->add<UiButton>([&](UiButton& bt) {
            bt.onClick.push_back(
                UiBinding::to(mgr.entity(), "OnComboClick", OpArg::ofString("Player")));
        });
        fill = &b.entity("Fill").entity();
        // The loser's and winner's spots lie 0.8 apart along z, so a test can tell which one a
        // body was put on.
        auto roundPoint = b.entity("RoundEndPoint").at({0, 0, -1});
        roundPoint.child("LoserSpot").at({0, 0, 0.4f});
        roundPoint.child("WinnerSpot").at({0, 0, -0.4f});

        auto hudE = b.entity("Hud");
        hudE.with<AudioSource>();
        auto music = b.entity("Music");
        music.with<AudioSource>();
        auto panels = std::vector<Entity*>{};
        // The order matters: the HUD below takes its panels from this list by position.
        for (const char* n : {"PausePanel", "WinPanel", "FailPanel", "RatePanel"})
            panels.push_back(&b.entity(n).entity());
        UiText& reward = b.entity("Reward").add<UiText>();
        UiText& coins = b.entity("Coins").add<UiText>();
        UiText& counterLabel = b.entity("Counter").add<UiText>();
        hud = &hudE.add<UI>([&](UI& u) {
            u.pausePanel = panels[0];
            u.winPanel = panels[1];
            u.failPanel = panels[2];
            u.ratePanel = panels[3];
            u.music = &music.entity();
            u.totalRewardOfLevel = &reward;
            u.totalCoins = &coins;
            u.Counter = &counterLabel;
        });

        // Added after the button, fill, pivot and round end point, since it takes pointers to all
        // of them. Entries at the same index in the two animator lists form one move.
        cm = &mgr.add<ComboManager>([&](ComboManager& c) {
            for (int i = 0; i < pairs; ++i) {
                c.comboPlayersAnimator.push_back(attackerController(receivingSec));
                c.comboEnemiesAnimator.push_back(receiverController(
                    receivingStates[static_cast<std::size_t>(i) % receivingStates.size()],
                    receivingSec));
            }
            c.winner = endController("Winner");
            c.loser = endController("Loser");
            c.cameraPivot = pivot;
            c.playerComboButton = comboButton;
            c.fillButton = fill;
            c.roundEndPoints.push_back(&roundPoint.entity());
        });
        // Runs last, when lm, cm, hud and the other handles are already set, so an extension can
        // use them.
        if (extend) extend(b);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kHeadlessFrameSec);
    }
    // Counts 60 frames to a second and rounds to the nearest whole frame: 0.5 s is 30 frames, and
    // 2.94 s is 176.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // These ask the level manager on each call instead of keeping a pointer, so they follow its
    // current choice. They need build to have run.
    Entity* pFree() const { return lm->playerBody(); }
    Entity* eFree() const { return lm->enemyBody(); }
    Entity* pCombo() const { return lm->playerComboBody(); }
    Entity* eCombo() const { return lm->enemyComboBody(); }
    // The body must carry a HealthSystem, as the result of the lookup is used unchecked.
    int hp(Entity* e) const { return e->get<HealthSystem>()->CurrentHp; }
    // A full combo pool, as the game's bodies start.
    int fullHp(Entity* e) const { return e->get<HealthSystem>()->MaxHp; }
};

}  // namespace tb::test

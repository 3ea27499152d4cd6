/*
 * Builds the versus scene in one pass. The match is read from the preferences first, then the
 * stages, their screens and their sounds are made from it, and AllCutSceneManager gets pointers to
 * the entrance roots and the combo root once these exist. A stage comes before its panels, because
 * the panels write into components already in place. ScreenPart ties a canvas to its stage's root,
 * so switching the root brings its screen along.
 */
#include "content/versus/VersusScene.h"

#include <string>

#include "content/FightSounds.h"
#include "content/entrance/EntranceParts.h"
#include "content/roster/LevelTable.h"
#include "content/roster/Roster.h"
#include "content/ui/FocusRing.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/MenuSound.h"
#include "content/ui/Panel.h"
#include "content/versus/DanceEntrance.h"
#include "content/versus/ScreenPart.h"
#include "content/versus/VersusParts.h"
#include "menus/ComboSelection.h"
#include "menus/ExitOut.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "presentation/AllCutSceneManager.h"
#include "presentation/Fight.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::content {

namespace {
using namespace versus;

// Turns a stored opponent id into a roster index; -1 stands for an id that matches none, which
// callers must test before indexing.
int opponentIndex(const std::string& id) {
    for (int i = 0; i < kWrestlerCount; ++i)
        if (opponentId(i) == id) return i;
    return -1;
}

std::string modeName(int mode) {
    switch (mode) {
        case state::kModeEasy:
            return "EASY";
        case state::kModeMedium:
            return "MEDIUM";
        case state::kModeHard:
            return "HARD";
        default:
            return "";
    }
}

Match readMatch(const Preferences& prefs) {
    Match m;
    m.player = state::wrestlerIndex(prefs, state::kPlayerID);
    const int first = opponentIndex(state::get(prefs, state::kEnemy1));
    // An unknown id falls back to wrestler 0 so that the index is valid, while opponentNames below
    // tests first, not m.opponent, and so stays blank rather than naming the wrong wrestler.
    m.opponent = first >= 0 ? first : 0;
    m.tagTeam = state::get(prefs, state::kPlayers) == 2;
    // Enemy2 is read only in a tag match, so a value still stored there doesn't add a second name
    // to a single one.
    m.opponentPartner = m.tagTeam ? opponentIndex(state::get(prefs, state::kEnemy2)) : -1;
    m.playerName = roster()[static_cast<std::size_t>(m.player)].displayName;
    m.opponentNames = first >= 0 ? roster()[static_cast<std::size_t>(first)].displayName : "";
    if (m.opponentPartner >= 0)
        m.opponentNames +=
            "\n& " + roster()[static_cast<std::size_t>(m.opponentPartner)].displayName;
    const int mode = state::get(prefs, state::kMode);
    std::string line = modeName(mode);
    // The level is stored from 0 and shown from 1: an easy tag match with 2 stored reads EASY,
    // LEVEL 3, TAG TEAM. A mode without a level key leaves that part out.
    if (const auto key = state::levelNumberKey(mode))
        line += "   LEVEL " + std::to_string(state::get(prefs, *key) + 1);
    line += m.tagTeam ? "   TAG TEAM" : "   ONE ON ONE";
    m.matchLine = line;
    return m;
}
}  // namespace

void buildVersusScene(Scene& scene) {
    Engine& engine = scene.engine();
    const FightSounds& sounds = FightSounds::of(engine);
    const Match match = readMatch(engine.module<Preferences>());
    SceneBuilder b(scene);

    auto controllers = b.entity("Controllers");
    controllers.with<ExitOut>();
    auto music = controllers.child("Music");
    // Index 2 needs a list of at least three tracks; with a shorter one the general music takes
    // over.
    ui::menuSound(music, sounds.musicList.size() > 2 ? sounds.musicList[2] : sounds.music, true);
    auto sound = controllers.child("Sound");
    const Sounds s{&ui::menuSound(sound, sounds.swish, false), &music.entity(), &sound.entity()};
    Fight& fight = controllers.add<Fight>([&](Fight& f) {
        f.music = &music.entity();
        f.sound = &sound.entity();
    });

    Entity& view = versusStage(b, fight, match);
    Entity& header = versusPanels(b, fight, controllers.entity(), match, s);
    // music and sound stay null in this ScreenPart, so showing the view leaves the audio settings
    // alone.
    view.add<ScreenPart>([&](ScreenPart& p) { p.follows = {&header}; });

    // The entrance: its root carries the entrance's music, the crowd's cheer rides along.
    Entity& dance = danceStage(b, match);
    ui::menuSound(EntityBuilder(b, dance),
                  sounds.musicList.empty() ? sounds.music : sounds.musicList.front(), true);
    auto cheer = EntityBuilder(b, dance).child("Cheer");
    cheer.with<AudioSource>([&](AudioSource& a) {
        a.clip = sounds.crowdSwell;
        a.playOnAwake = true;
        a.bus = AudioBus::Effects;
        a.volume = 0.8f;
    });
    if (auto* d = dance.get<DanceEntrance>()) d->crowdSound = &cheer.entity();
    Entity& overlay = danceOverlay(b, dance, match);
    dance.add<ScreenPart>([&](ScreenPart& p) { p.follows = {&overlay}; });

    // The combo screen follows the entrance, with music of its own.
    auto comboSound = b.entity("ComboSound");
    // Made before comboStage, which takes its address, and kept on an entity of its own outside
    // the combo root.
    AudioSource& hit = comboSound.add<AudioSource>([&](AudioSource& a) {
        a.clip = sounds.comboHit;
        a.bus = AudioBus::Effects;
    });
    // Starts inactive and is switched on by the combo root's ScreenPart below, so its music waits
    // for that screen.
    auto comboMusic = b.entity("ComboMusic").active(false);
    ui::menuSound(comboMusic, sounds.music, true);
    Entity& comboRoot = comboStage(b, match, &hit);
    ComboSelection& combos = *comboRoot.get<ComboSelection>();
    // The line-up shares the versus screen's models and markers.
    combos.Player = fight.Player;
    combos.Enemy = fight.Enemy;
    combos.PP1 = fight.PP1;
    combos.PP2 = fight.PP2;
    combos.EP1 = fight.EP1;
    combos.EP2 = fight.EP2;
    Entity& comboCanvas = comboPanels(b, combos, comboRoot, s);
    comboRoot.add<ScreenPart>([&](ScreenPart& p) {
        p.follows = {&comboCanvas, &comboMusic.entity()};
        p.music = &comboMusic.entity();
        p.sound = &comboSound.entity();
    });

    // The car and walk-in entrances: the fight's first track on the car, the next on the walk.
    const auto track = [&](std::size_t i) {
        return sounds.musicList.size() > i ? sounds.musicList[i] : sounds.music;
    };
    Entity& car = entrance::carStage(b, match, {track(1), sounds.crowdSwell});
    Entity& walkIn = entrance::walkInStage(b, match, {track(3), sounds.crowdSwell});

    // Made after the stages, since it points to their roots. gameplay is the combo root, the
    // screen that follows an entrance.
    auto entrances = b.entity("Entrances").active(false);
    entrances.with<AllCutSceneManager>([&](AllCutSceneManager& a) {
        a.dance_Entry = &dance;
        a.car_PlayerEntry = &car;
        a.run_Entry = &walkIn;
        a.gameplay = &comboRoot;
        a.sound = &music.entity();
    });
    fight.allCutSceneManager = &entrances.entity();

    auto ring = ui::canvas(b, "FocusCanvas", 5);
    Entity& focus = ui::focusRing(ring);
    controllers.with<ui::MenuFocus>([&](ui::MenuFocus& f) { f.ring = &focus; });
}

}  // namespace tb::content

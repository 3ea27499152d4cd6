#pragma once
// The pieces of the versus scene's content, built apart and wired together by VersusScene:
// the 3-D stages (versus line-up, dance entrance, combo preview) and the screens over them.
#include <string>

#include "platform/scene/SceneBuilder.h"

namespace tb {
class AudioSource;
class ComboSelection;
class Fight;
}  // namespace tb

namespace tb::content::versus {

// What the player chose before the scene: read once when it is built, as the loading screen
// does, so the names and the previews' looks are those of the match.
struct Match {
    int player = 0;            // wrestler index
    int opponent = 0;          // wrestler index of Enemy1; the first when it names none
    int opponentPartner = -1;  // of Enemy2, or -1
    bool tagTeam = false;
    std::string playerName;
    std::string opponentNames;  // "A" or "A & B"
    std::string matchLine;      // "EASY  LEVEL 3  TAG TEAM"
};

struct Sounds {
    AudioSource* click = nullptr;
    Entity* music = nullptr;  // the versus screen's music
    Entity* sound = nullptr;  // its effects
};

// The hall, the ring, and the versus screen's view with its models and markers on `fight`.
// Returns the view's root (Fight::camera): the models live under it.
Entity& versusStage(SceneBuilder& b, Fight& fight, const Match& match);
// The dance entrance's root (inactive), with its own camera, dancer, light and music.
Entity& danceStage(SceneBuilder& b, const Match& match);
// The combo screen's root (inactive), carrying its ComboSelection: its camera and the two
// preview models playing the fight's combo pairs.
Entity& comboStage(SceneBuilder& b, const Match& match, AudioSource* hit);

// The versus screen's canvas: header with Back, the entrance choice and the line-up's FIGHT.
// Returns the header, which follows the view.
Entity& versusPanels(SceneBuilder& b, Fight& fight, Entity& controllers, const Match& match,
                     const Sounds& s);
// The entrance's overlay (skip anywhere, the name, "tap to skip"); returns its canvas.
Entity& danceOverlay(SceneBuilder& b, Entity& dance, const Match& match);
// The combo screen's canvas; returns it.
Entity& comboPanels(SceneBuilder& b, ComboSelection& combos, Entity& target, const Sounds& s);

// The seven combos as the player reads them.
const std::string& comboName(int number);

}  // namespace tb::content::versus

/*
 * One constant table describes how the scenes connect, and callers either walk it whole or look up
 * a row by scene and handler. Nothing here loads a scene or writes a key; a row only states what
 * goes with the move. The rows and their strings live as long as the program, so returned spans
 * and pointers stay valid.
 */
#include "SceneFlow.h"

namespace tb::state {
namespace {

using T = Transition;
constexpr std::string_view kCS = kCharacterSelectionScene;
constexpr std::string_view kMS = kModesSelectionScene;
constexpr std::string_view kLS = kLevelSelectionScene;

// Fields are given by position in the order Transition declares them, so a new member in its
// middle would shift the rows. A row may stop early and keep the defaults, and {} fills a gap
// before a later field. In the row for onClickYes the targets and condition are empty, two keys
// are written, the delay is 0 and quits is true.
constexpr std::array kTable{
    T{kStartupScene, "SplashScreen", "SplashTimer", {kMainMenuScene}, {}, {}, 6.0f},
    T{kMainMenuScene, "MainMenus", "Play", {kCS}},
    T{kMainMenuScene, "MainMenus", "GameplayDirect", {kCS}},
    T{kMainMenuScene, "MainMenus", "Car_Selecion", {kCS}},
    T{kMainMenuScene, "MainMenus", "ModeSelecion", {kMS}},
    T{kMainMenuScene,
      "MainMenus",
      "ComboSelection",
      {kLetsFightScene},
      {},
      {"ComboSelection"},
      0.0f,
      false,
      true},
    T{kMainMenuScene, "MainMenus", "onClickYes", {}, {}, {"Music", "Sound"}, 0.0f, true},
    T{kCS, "CharacterSelection", "Back", {kMainMenuScene}},
    T{kCS,
      "CharacterSelection",
      "OnSelect",
      {kMS},
      {},
      {"PlayerID", "ComboSelection"},
      0.0f,
      false,
      true},
    T{kMS, "ModeSelection", "Back", {kCS}},
    T{kMS, "ModeSelection", "Easy", {kLS}, "a locked mode does nothing", {"Mode"}},
    T{kMS, "ModeSelection", "Medium", {kLS}, "a locked mode does nothing", {"Mode"}},
    T{kMS, "ModeSelection", "Hard", {kLS}, "a locked mode does nothing", {"Mode"}},
    T{kMS, "ModeSelection", "NexT", {kLS}},
    T{kLS, "Levels", "Back", {kMS}},
    T{kLS, "Levels", "Play", {kLetsFightScene}, {}, {"GamePlay"}},
    T{kLetsFightScene, "Fight", "Back", {kLS}},
    T{kLetsFightScene,
      "ComboSelection",
      "Fight",
      {kLoadingScene, kCS},
      "ComboSelection 2 leads to the second target"},
    T{kLetsFightScene, "ComboSelection", "CharacterSelection", {kCS}},
    T{kLoadingScene, "MainMenu", "LoadingTimer", {kGamePlayScene}, {}, {}, 4.0f},
    T{kGamePlayScene,
      "UI",
      "onRestart",
      {kLoadingScene},
      "time scale set to 1 first",
      {"GamePlay"}},
    T{kGamePlayScene, "UI", "onHome", {kMainMenuScene}, "time scale set to 1 first"},
    T{kGamePlayScene, "UI", "Modes", {kMS}},
    T{kGamePlayScene,
      "UI",
      "OnNext",
      {kMS, kLS},
      "the first target when it unlocks the next mode",
      {"M_Unlock", "H_Unlock", "Mode"}},
    T{kAnyScene, "ExitOut", "BackKey", {kStartupScene}, "loaded by build index 0"},
};

}  // namespace

std::span<const Transition> transitions() {
    return kTable;
}

// The controller is not compared, so a handler name must be unique within its scene; if it were
// repeated, the first row would win. "Play" gives Character Selection from MainMenu but LetsFight
// from Level Selection.
const Transition* findTransition(std::string_view scene, std::string_view handler) {
    const Transition* any = nullptr;
    for (const Transition& t : kTable) {
        if (t.handler != handler) continue;
        if (t.from == scene) return &t;
        // A wildcard is only remembered while the scan goes on, so an exact row wins wherever it
        // stands in the table.
        if (t.from == kAnyScene) any = &t;
    }
    return any;
}

}  // namespace tb::state

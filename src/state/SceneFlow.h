#pragma once
// The map of the game: the scenes, and which control or timer leads from one to the next with
// the keys written on the way. Screens load what the table says; tests walk it.
#include <array>
#include <span>
#include <string_view>

namespace tb::state {

// The start-up scene is first in the build order (index 0).
inline constexpr std::string_view kStartupScene = "Startup";
inline constexpr std::string_view kMainMenuScene = "MainMenu";
inline constexpr std::string_view kCharacterSelectionScene = "Character Selection";
inline constexpr std::string_view kModesSelectionScene = "Modes Selection";
inline constexpr std::string_view kLevelSelectionScene = "Level Selection";
inline constexpr std::string_view kLetsFightScene = "LetsFight";
inline constexpr std::string_view kLoadingScene = "Loading";
inline constexpr std::string_view kGamePlayScene = "GamePlay";
inline constexpr std::array<std::string_view, 8> kSceneBuildOrder{
    kStartupScene,        kMainMenuScene,       kCharacterSelectionScene,
    kModesSelectionScene, kLevelSelectionScene, kLetsFightScene,
    kLoadingScene,        kGamePlayScene};

// `from` of a transition any scene holding the back-key helper takes.
inline constexpr std::string_view kAnyScene = "*";

struct Transition {
    std::string_view from;
    std::string_view controller;  // the component class that owns the handler
    std::string_view handler;     // its operation, or the timer's name
    // Where it leads; two when a stored value decides (see `condition`), none when it quits.
    std::array<std::string_view, 2> to{};
    std::string_view condition;                // how the target is picked, empty when there is one
    std::array<std::string_view, 3> writes{};  // keys written on the way
    float afterSec = 0.0f;                     // > 0: a timer from the controller's start
    bool quits = false;
    bool saves = false;  // an explicit save follows the writes
};

std::span<const Transition> transitions();
// The transition of `handler` in `scene` (falling back to the any-scene entries), or null.
const Transition* findTransition(std::string_view scene, std::string_view handler);

}  // namespace tb::state

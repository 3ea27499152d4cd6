#pragma once
// The main menu ("MainMenu"): the arena behind, the title, the routes into the game down the
// left, the coin balance and the advert for coins at the top right, the switches and links
// along the bottom right, the exit question and the house advert over it all.
#include "platform/scene/Scene.h"

namespace tb::content {

// Where the menu's links lead.
inline constexpr const char* kStorePageUrl = "https://turnbuckle.example/store";
inline constexpr const char* kMoreGamesUrl = "https://turnbuckle.example/games";
inline constexpr const char* kPrivacyPageUrl = "https://turnbuckle.example/privacy";
inline constexpr const char* kSharePageUrl = "https://turnbuckle.example/share";

void buildMainMenuScene(Scene& scene);

}  // namespace tb::content

/*
 * Builds a placeholder screen and handles its three buttons, each of which ends in a scene load.
 * Back's destination is looked up once while the scene is built and kept in `backTo`. Fight passes
 * the match on through the preferences, not through arguments: it fills in a default match if none
 * is stored, saves, and opens the loading scene.
 */
#include "content/ui/ComingSoon.h"

#include <algorithm>

#include "content/roster/LevelTable.h"
#include "content/ui/Button.h"
#include "content/ui/FocusRing.h"
#include "content/ui/Label.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/Panel.h"
#include "menus/ExitOut.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb::content::ui {

void ComingSoon::Back() {
    engine().loadScene(backTo);
}

void ComingSoon::Home() {
    engine().loadScene(state::kMainMenuScene);
}

void ComingSoon::Fight() {
    // A non-empty first enemy is the sign that a match has been chosen, and in that case the
    // stored level, enemies and player count stay as they are.
    Preferences& prefs = engine().module<Preferences>();
    // The level screen's choice, when it made one; else the newest unlocked level of the mode.
    if (state::get(prefs, state::kEnemy1).empty()) {
        // This has to run before the mode is read, because the keys below are derived from the
        // mode.
        state::levelScreenFirstValues(prefs);  // Mode 0 -> Easy; its unlock count within 1..10
        const int mode = state::get(prefs, state::kMode);
        const auto unlockKey = state::unlockLevelKey(mode);
        const auto levelKey = state::levelNumberKey(mode);
        // Without keys for this mode, or opponents for the level below, the press ends with no
        // match written and no scene loaded.
        if (!unlockKey || !levelKey) return;
        // The clamp keeps the table lookup in range: a stored count of 0 gives level 1.
        const int level = std::clamp(state::get(prefs, *unlockKey), 1, kLevelsPerMode);
        const auto opponents = levelOpponents(mode, level);
        if (!opponents) return;
        // The level is stored counting from zero, so level 4 is written as 3, while the opponents
        // are looked up by the number counted from one.
        state::set(prefs, *levelKey, level - 1);
        state::set(prefs, state::kEnemy1, enemy1Of(*opponents));
        state::set(prefs, state::kEnemy2, enemy2Of(*opponents));
        state::set(prefs, state::kPlayers, playersOf(*opponents));
    }
    state::set(prefs, state::kGamePlay, std::string(state::kGamePlaySinglePlayer));
    // Saved before the scene change, so the choice is stored by the time the loading scene starts.
    prefs.Save();
    engine().loadScene(state::kLoadingScene);
}

namespace {
// Back as the screen itself would lead: its own Back, else the main menu.
std::string backTarget(std::string_view scene) {
    // The first matching transition with a destination wins, and a Back entry with an empty one is
    // passed over.
    for (const state::Transition& t : state::transitions())
        if (t.from == scene && t.handler == "Back" && !t.to[0].empty()) return std::string(t.to[0]);
    return std::string(state::kMainMenuScene);
}

// Changes only the letters a to z and leaves other bytes alone, so accented UTF-8 text comes
// through intact but not capitalised.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}
}  // namespace

void buildComingSoonScene(Scene& scene, std::string_view title) {
    SceneBuilder b(scene);
    auto controllers = b.entity("Controllers");
    controllers.with<ExitOut>();
    ComingSoon& soon =
        controllers.add<ComingSoon>([&](ComingSoon& c) { c.backTo = backTarget(scene.name()); });
    auto ui = canvas(b, "Canvas");
    backdrop(ui, Vec4(0.1f, 0.12f, 0.24f, 1.0f), Vec4(0.02f, 0.02f, 0.05f, 1.0f));
    auto body = card(ui, "Card", Spot::centre(Vec2(0.0f), {1200.0f, 720.0f}));
    label(body, "Title", Spot::at({0.5f, 1.0f}, {0.0f, -120.0f}, {1100.0f, 120.0f}), upper(title),
          {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    label(body, "ComingSoon", Spot::at({0.5f, 0.5f}, {0.0f, 40.0f}, {1100.0f, 160.0f}),
          "COMING SOON\nThis screen is still being built.", {kBodyFont, kInkDim});
    Entity& target = soon.entity();
    label(body, "QuickFightHint", Spot::at({0.5f, 0.0f}, {0.0f, 270.0f}, {1100.0f, 60.0f}),
          "Or fight your next match now:", {kSmallFont, kInkDim});
    // The three buttons are 320 wide with centres 380 apart, which leaves 60 between neighbours.
    button(body, {.name = "FightButton",
                  .at = Spot::at({0.5f, 0.0f}, {-380.0f, 130.0f}, {320.0f, 140.0f}),
                  .target = &target,
                  .op = "Fight",
                  .text = "FIGHT",
                  .icon = Icon::Play,
                  .tint = kGo});
    button(body, {.name = "BackButton",
                  .at = Spot::at({0.5f, 0.0f}, {0.0f, 130.0f}, {320.0f, 140.0f}),
                  .target = &target,
                  .op = "Back",
                  .text = "BACK",
                  .icon = Icon::ArrowLeft});
    button(body, {.name = "HomeButton",
                  .at = Spot::at({0.5f, 0.0f}, {380.0f, 130.0f}, {320.0f, 140.0f}),
                  .target = &target,
                  .op = "Home",
                  .text = "HOME",
                  .icon = Icon::Grid});
    // Built after the card, so that the ring draws over its buttons.
    Entity& ring = focusRing(ui);
    controllers.with<MenuFocus>([&](MenuFocus& f) { f.ring = &ring; });
}

}  // namespace tb::content::ui

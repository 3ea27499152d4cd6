#pragma once
// The honest stand-in for a screen the game does not have yet: its name, "coming soon", and the
// ways out — Back along the game's own route, and Home to the main menu — so it is never a dead
// end. The back key works too (ExitOut). It also offers the fight (Fight), so the game plays
// from its menus while a screen on the way is still to come.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace tb::content::ui {

class ComingSoon : public Component {
  public:
    std::string backTo;  // the scene Back loads
    void Back();
    void Home();
    // The match the level screen chose; with none chosen, the newest unlocked level of the
    // current mode (Easy on a fresh install) with its opponents from the level table. Then the
    // loading screen.
    void Fight();

    TB_OPS(Component, ComingSoon, t.add("Back", &Self::Back); t.add("Home", &Self::Home);
           t.add("Fight", &Self::Fight);)
};

void buildComingSoonScene(Scene& scene, std::string_view title);

}  // namespace tb::content::ui

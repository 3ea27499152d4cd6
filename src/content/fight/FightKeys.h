#pragma once
// The fight by keyboard, beyond what the keyboard pad plays through the on-screen controls:
// the back key (Escape, a phone's back button) pauses a running fight (its time going, its
// pause button up), answers the rate prompt "later", and otherwise (paused, or an end panel
// up) leaves for the start-up scene as the back key does everywhere, so a stopped fight is
// never a trap. While a panel is up the menus' focus (MenuFocus) lets the arrows pick its buttons
// and Enter press them; it sleeps during the fight, whose arrows steer and whose Space dodges.
#include "platform/scene/Component.h"

namespace tb {
class UI;
class UiButton;
}  // namespace tb

namespace tb::content::ui {
class MenuFocus;
}

namespace tb::content::fight {

class FightKeys : public Component {
  public:
    UI* hud = nullptr;
    UiButton* pause = nullptr;  // the match screen's
    UiButton* later = nullptr;  // the rate prompt's
    ui::MenuFocus* focus = nullptr;

    void Update() override;

  private:
    bool panelUp() const;
};

}  // namespace tb::content::fight

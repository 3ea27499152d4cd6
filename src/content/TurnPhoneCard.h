#pragma once
// The "turn your phone" card: while the screen is upright (taller than wide) a card with a
// phone turning on its side covers the scene, takes every touch and holds game time still.
// Turned back, time goes on at the scale it had when the card came up, so a pause the player
// opened stays a pause, and a pause that was about to freeze still freezes on time.
// Every scene adds one (see withTurnPhoneCard).
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class UiRect;
}

namespace tb::content {

class TurnPhoneCard : public Component {
  public:
    Entity* card = nullptr;   // shown while upright
    UiRect* phone = nullptr;  // the icon, turned between upright and sideways
    float turnCycleSec = 2.4f;

    void Update() override;
    void OnDestroy() override;
    bool showing() const { return upright_; }

    static constexpr const char* kText = "Turn your phone";

  private:
    void setUpright(bool upright);
    void turnIcon();

    bool upright_ = false;
    float heldScale_ = 1.0f;  // the time scale the card found
    float iconSec_ = 0.0f;    // real time, for the icon: game time stands still under the card
};

// Adds the card to the scene being built; its canvas draws above every other.
TurnPhoneCard& addTurnPhoneCard(SceneBuilder& b);
// A scene's build that also adds the card.
SceneBuildFn withTurnPhoneCard(SceneBuildFn build);

}  // namespace tb::content

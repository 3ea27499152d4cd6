#pragma once
// Ties the pieces of one step of the versus scene to its root: whatever the root is switched
// to, its overlay (a canvas of its own) follows, and on showing it sets its music and sound
// sources by the player's settings.
#include <vector>

#include "platform/scene/Component.h"

namespace tb::content {

class ScreenPart : public Component {
  public:
    std::vector<Entity*> follows;  // shown and hidden with this entity
    Entity* music = nullptr;
    Entity* sound = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tb::content

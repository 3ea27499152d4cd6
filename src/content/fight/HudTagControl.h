#pragma once
// The player's tag: while a tag is possible (while the HUD's LevelSelection lets the portraits
// take taps) a "TAG" control with the partner's face on it shows over the combo control; a tap
// on it calls the partner in. The portraits themselves are smaller than a thumb needs.
#include "platform/scene/Component.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class UiImage;
}

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// Shows the control while the partner's portrait takes taps.
class TagHint : public Component {
  public:
    UiImage* portrait = nullptr;
    Entity* control = nullptr;
    UiImage* face = nullptr;  // the partner's face on the control

    void Update() override;
};

inline constexpr const char* kTagControlName = "TagControl";

void buildTagControl(EntityBuilder controls, Entity& comboManager, FightHud& hud);

}  // namespace tb::content::fight

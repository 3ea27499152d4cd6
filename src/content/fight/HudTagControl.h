#pragma once
// The player's tag: a "TAG" control hangs under his partner's portrait (top left) while a tag is
// possible, that is while the HUD's LevelSelection lets the portraits take taps; a tap on it
// calls the partner in. The portraits themselves are smaller than a thumb needs, so the control
// beneath them is what takes the tap.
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

    void Update() override;
};

inline constexpr const char* kTagControlName = "TagControl";

void buildTagControl(EntityBuilder game, Entity& comboManager, FightHud& hud);

}  // namespace tb::content::fight

#pragma once
// The player's tag: a tap on his own portraits (his and his partner's, top left) calls the
// partner in. They take taps only while a tag is possible (the HUD's LevelSelection decides);
// then a "TAP TO TAG" plate under the partner's portrait says so.
#include "platform/scene/Component.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class UiImage;
}

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

// Shows its hint while the partner's portrait takes taps.
class TagHint : public Component {
  public:
    UiImage* portrait = nullptr;
    Entity* hint = nullptr;

    void Update() override;
};

void buildTagControl(EntityBuilder game, Entity& comboManager, FightHud& hud);

}  // namespace tb::content::fight

#pragma once
// Fight-scene half of level selection: the HUD portraits of both sides, the on-screen fight
// controls, the level's scenery variant and the level-start analytics event.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class UiImage;

class LevelSelection : public Component {
  public:
    std::vector<Entity*> levels;
    Entity* mobileController = nullptr;
    Entity* mobileControllerDummy = nullptr;
    Entity* fade = nullptr;
    UiImage* p1 = nullptr;
    UiImage* p2 = nullptr;
    UiImage* E1 = nullptr;
    UiImage* E2 = nullptr;
    std::vector<std::string> playerImages;  // sprite names by wrestler index
    std::vector<std::string> enemyImages;   // sprite names, each an opponent identifier

    static Ref<LevelSelection> levelSelection_Instance;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    bool enemyIsCalled() const { return enemyIsCalled_; }
    // The opponent's fighter at or below this health calls his partner in.
    static constexpr float kOpponentTagHealth = 50.0f;

  private:
    bool enemyIsCalled_ = false;
};

}  // namespace tb

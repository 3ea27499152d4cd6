#pragma once
// Each side's bars, names and portraits belong to the wrestler fighting for that side now. The
// roster swaps a side's wrestler at a tag; this keeps the name labels, the walk-in banners and
// the portraits (the fighter by his bars, his partner under him) on the roster's current pair,
// from the scene's first frame on, so a tag match never opens with blank names and a tag never
// leaves the first wrestler's name over his partner's bars. The bars follow the fight manager,
// which reads the roster's current bodies itself.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class LevelSelection;
class UiImage;
class UiText;
}  // namespace tb

namespace tb::content {
struct FightHud;
}

namespace tb::content::fight {

class SideFighterCards : public Component {
  public:
    struct Side {
        UiText* spaced = nullptr;  // the name under the bars, letter by letter
        UiText* plain = nullptr;   // the name inside the health bar
        UiText* banner = nullptr;  // the walk-in's big name
        UiImage* fighter = nullptr;
        UiImage* partner = nullptr;
    };
    Side player, enemy;
    const LevelSelection* portraits = nullptr;  // its sprite lists name the portraits

    void LateUpdate() override;

    // The labels' forms of a wrestler's name, as the fight manager writes them.
    static std::string spacedLabel(const std::string& name, bool steeredByLogic);
    static std::string plainLabel(const std::string& name);

  private:
    void showSide(const Side& s, bool playerSide);
    int shownActive_[2] = {-1, -1};
};

void buildSideFighterCards(EntityBuilder canvas, FightHud& hud);

}  // namespace tb::content::fight

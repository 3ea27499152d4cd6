#pragma once
// The house advert on a screen: while the engine's sponsor break shows, a card over the whole
// screen presents one of the game's wrestlers or modes with the seconds left and, once the
// break allows it, a Skip button (which pays nothing). Each break shows the next subject.
#include <string>
#include <vector>

#include "content/ui/Layout.h"
#include "platform/scene/Component.h"

namespace tb {
class UiImage;
class UiText;
}  // namespace tb

namespace tb::content::ui {

class HouseAdvertCard : public Component {
  public:
    struct Subject {
        std::string heading;
        std::string line;
        std::string sprite;  // a portrait, or empty
    };
    std::vector<Subject> subjects;
    Entity* root = nullptr;
    UiText* heading = nullptr;
    UiText* line = nullptr;
    UiImage* portrait = nullptr;
    UiText* secondsLeft = nullptr;
    UiImage* progress = nullptr;
    Entity* skipButton = nullptr;

    int shown() const { return shown_; }
    void Skip();
    void Start() override;
    void Update() override;

    TB_OPS(Component, HouseAdvertCard, t.add("Skip", &Self::Skip);)

  private:
    void present(const Subject& s);
    bool wasShowing_ = false;
    int shown_ = 0;  // breaks presented on this screen
};

// Over everything else on `canvasRoot`; a portrait studio in the scene draws the wrestlers.
HouseAdvertCard& houseAdvertCard(EntityBuilder canvasRoot);

}  // namespace tb::content::ui

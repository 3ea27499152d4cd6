#pragma once
// The mode screen's controller: the three difficulty modes, Easy always open, Medium and Hard
// behind their lock icons until the fight opens them; the mode chosen last is highlighted, and
// the screen shows the coin balance and offers the rewarded advert for coins.
#include <array>

#include "platform/scene/Component.h"

namespace tb {

class UiText;

class ModeSelection : public Component {
  public:
    std::array<Entity*, 3> selector{};  // highlight of each mode, entry Mode - 1
    Entity* m_Lock = nullptr;
    Entity* h_Lock = nullptr;
    UiText* coin = nullptr;
    Entity* music = nullptr;
    Entity* sound = nullptr;

    void Start() override;
    void Update() override;

    void Easy();
    void Medium();
    void Hard();
    void NexT();
    void Back();
    void GetCoins();
    void CompleteMethod(bool complete);
    void Hell() {}

    TB_OPS(Component, ModeSelection, t.add("Easy", &Self::Easy); t.add("Medium", &Self::Medium);
           t.add("Hard", &Self::Hard); t.add("NexT", &Self::NexT); t.add("Back", &Self::Back);
           t.add("GetCoins", &Self::GetCoins); t.add("Hell", &Self::Hell);)

  private:
    void showLocks();
    void choose(int mode);
};

}  // namespace tb

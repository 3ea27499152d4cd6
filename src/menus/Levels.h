#pragma once
// The level screen's controller: the current mode's ten level buttons, the first n of them
// open by the mode's unlock count; picking an open level fixes the match (the opponent and his
// partner named by the button's portraits, the match type and the level index) in the store
// for the versus and fight scenes. Also the coin balance, the advert for coins and Play.
//
// A level button's children: 1 its lock icon (up = locked), 2 the opponent's portrait, whose
// sprite names him, with the partner's portrait as its child 0, and 3 its highlight.
#include <array>
#include <vector>

#include "platform/scene/Component.h"

namespace tb {

class UiText;

class Levels : public Component {
  public:
    std::vector<Entity*> levels_E;
    std::vector<Entity*> levels_H;
    std::vector<Entity*> levels_M;
    UiText* coin = nullptr;
    Entity* Easy = nullptr;  // the panels holding each mode's buttons
    Entity* Medium = nullptr;
    Entity* Hard = nullptr;
    Entity* music = nullptr;
    Entity* sound = nullptr;
    Entity* _Music = nullptr;
    // The screen's mode controls, Easy, Medium, Hard: only an open mode's takes a press.
    std::array<Entity*, 3> modeControls{};

    void Start() override;

    void SelectedLevel(int levelNumber);
    void Play();
    void Back();
    void EasyMode();
    void MediumMode();
    void HardMode();
    void UpdateUI();
    void GetCoins();
    void CompleteMethod(bool complete);

    // The buttons of a mode (1..3); empty for any other.
    const std::vector<Entity*>& buttonsOf(int mode) const;
    // Medium and Hard stay shut until the fight opens them; an unset lock is a shut one.
    bool modeOpen(int mode) const;

    TB_OPS(Component, Levels, t.add("SelectedLevel", &Self::SelectedLevel);
           t.add("Play", &Self::Play); t.add("Back", &Self::Back);
           t.add("EasyMode", &Self::EasyMode); t.add("MediumMode", &Self::MediumMode);
           t.add("HardMode", &Self::HardMode); t.add("UpdateUI", &Self::UpdateUI);
           t.add("GetCoins", &Self::GetCoins);)

  private:
    void switchMode(int mode);
    void showPanels(int mode);
};

}  // namespace tb

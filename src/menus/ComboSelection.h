#pragma once
// The combo screen: two preview models play the paired moves of the combo the player taps,
// and each combo's mark as selected or unselected is kept in the store. Its Fight leaves for
// the fight, or back to the character screen when the scene was opened from the main menu.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "state/PrefKeys.h"

namespace tb {

class AnimatorController;
class UiText;

class ComboSelection : public Component {
  public:
    static constexpr int kCombos = state::kComboCount;
    // The combo whose preview the screen opens on (the fourth).
    static constexpr int kFirstPreview = 3;
    using Controller = std::shared_ptr<const AnimatorController>;

    Entity* comboSelectionUI = nullptr;  // content only
    Entity* letsFight = nullptr;         // content only
    Entity* PP1 = nullptr;               // the player's partner
    Entity* PP2 = nullptr;               // the player's wrestler
    Entity* EP1 = nullptr;               // the opponent's partner
    Entity* EP2 = nullptr;               // the opponent
    Entity* playerComboPos = nullptr;
    Entity* enemyComboPos = nullptr;
    Entity* player = nullptr;  // preview models, each with an animator
    Entity* opponent = nullptr;
    std::vector<Entity*> Player;  // line-up models by wrestler index
    std::vector<Entity*> Enemy;   // line-up models named by opponent identifier
    std::array<Controller, kCombos> PlayerCombos{};
    std::array<Controller, kCombos> enemyCombos{};
    Controller idleState;
    std::array<Entity*, kCombos> combosButton{};
    std::array<std::string, kCombos> selectedCombos{};
    std::array<std::string, kCombos> unselectedCombo{};
    UiText* counterCombo = nullptr;  // content only

    void Start() override;

    void SelectCombo(int number);
    void UnSelectedCombo(int number);
    void Back();
    void Fight();
    void CharacterSelection();
    void Play();

    TB_OPS(Component, ComboSelection, t.add("SelectCombo", &Self::SelectCombo);
           t.add("UnSelectedCombo", &Self::UnSelectedCombo); t.add("Back", &Self::Back);
           t.add("Fight", &Self::Fight); t.add("CharacterSelection", &Self::CharacterSelection);
           t.add("Play", &Self::Play);)
};

}  // namespace tb

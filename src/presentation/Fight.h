#pragma once
// The versus screen: the player's side (and tag partner) facing the opponents, the choice of
// one of three entrance styles with a preview of each, then the line-up with the fight
// control, which hides the screen and starts the chosen entrance. Back returns to the level
// screen.
#include <vector>

#include "platform/scene/Component.h"

namespace tb {

class Fight : public Component {
  public:
    static constexpr int kDanceEntry = 1;
    static constexpr int kCarEntry = 2;
    static constexpr int kWalkInEntry = 3;

    std::vector<Entity*> Enemy;   // opponent models, found by name (Enemy1, Enemy2)
    std::vector<Entity*> Player;  // player-side models, by wrestler index
    Entity* EP1 = nullptr;        // second opponent
    Entity* EP2 = nullptr;        // first opponent
    Entity* PP1 = nullptr;        // partner
    Entity* PP2 = nullptr;        // the player's wrestler
    Entity* letFightUI = nullptr;
    Entity* letsFightChar = nullptr;
    Entity* cutSelection = nullptr;
    Entity* letsFightObj = nullptr;
    Entity* camera = nullptr;
    Entity* allCutSceneManager = nullptr;
    Entity* playerDanceUI = nullptr;
    Entity* carDanceUI = nullptr;
    Entity* victoryDanceUI = nullptr;
    Entity* playerDance = nullptr;
    Entity* carDance = nullptr;
    Entity* victoryDance = nullptr;
    Entity* player_Dance = nullptr;
    Entity* car_Dance = nullptr;
    Entity* victory_Dance = nullptr;
    Entity* music = nullptr;
    Entity* sound = nullptr;
    int rand = 0;  // last drawn partner index

    void Start() override;

    void CutSceneManager_Dance();
    void CutSceneManager_CarDance();
    void CutSceneManager_Victory();
    void DoneFight();
    void LetsFight();
    void Back();

    TB_OPS(Component, Fight, t.add("CutSceneManager_Dance", &Self::CutSceneManager_Dance);
           t.add("CutSceneManager_CarDance", &Self::CutSceneManager_CarDance);
           t.add("CutSceneManager_Victory", &Self::CutSceneManager_Victory);
           t.add("DoneFight", &Self::DoneFight); t.add("LetsFight", &Self::LetsFight);
           t.add("Back", &Self::Back);)

  private:
    void choose(int entry);
    void hideChoice();
    void drawPartner();
    void placeModels();
};

}  // namespace tb

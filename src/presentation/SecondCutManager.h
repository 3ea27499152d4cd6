#pragma once
// The labelled entrance of the fight scene: "You" over the player's side, then "Opponent" over
// the opponents, whose markers walk them along their paths, then two fades; the second hands
// over to the fight through the scene's start switch.
#include <vector>

#include "platform/scene/Component.h"

namespace tb {

class UiText;

class SecondCutManager : public Component {
  public:
    static constexpr float kSetOffSec = 0.5f;
    static constexpr float kFinishAfterFadeSec = 0.01f;
    static constexpr float kFadeSec = 3.0f;
    static constexpr const char* kYouText = "You";
    static constexpr const char* kOpponentText = "Opponent";

    std::vector<Entity*> Enemy;
    std::vector<Entity*> Player;
    Entity* EP1 = nullptr;  // second opponent's marker; carries a path follower
    Entity* EP2 = nullptr;  // first opponent's marker; carries a path follower
    Entity* PP1 = nullptr;
    Entity* PP2 = nullptr;
    Entity* fade = nullptr;
    UiText* text = nullptr;  // names the side being shown
    int count = 0;

    void Start() override;
    void OnDisable() override;

    void YouEntry();
    void EnemyEntry();
    void Fade();
    void WaitingForOn();
    void Wait();
    void WaitForPlay();

    TB_OPS(Component, SecondCutManager, t.add("YouEntry", &Self::YouEntry);
           t.add("EnemyEntry", &Self::EnemyEntry); t.add("Fade", &Self::Fade);
           t.add("WaitingForOn", &Self::WaitingForOn); t.add("Wait", &Self::Wait);
           t.add("WaitForPlay", &Self::WaitForPlay);)
};

}  // namespace tb

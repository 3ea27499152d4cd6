#pragma once
// Plays the entrance the versus screen's choice names when its entity is switched on, and when
// the entrance ends or is skipped hides it and shows what follows it in the scene. A style
// whose entrance the scene does not hold, or a value no choice writes, plays the dance, so
// every choice leads on.
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {

class AllCutSceneManager : public Component {
  public:
    Entity* car_PlayerEntry = nullptr;  // root of the car entrance
    Entity* run_Entry = nullptr;        // root of the walk-in entrance
    Entity* dance_Entry = nullptr;      // root of the dance entrance
    Entity* gameplay = nullptr;         // what the scene shows after the entrance
    Entity* sound = nullptr;            // its audio source is silenced while an entrance runs

    static Ref<AllCutSceneManager> all_Instance;

    void OnEnable() override;

    void GamePlay_CarCut();
    void GamePlay_DanceCut();
    void GamePlay_RunCut();
    void OnSkip();

    TB_OPS(Component, AllCutSceneManager, t.add("GamePlay_CarCut", &Self::GamePlay_CarCut);
           t.add("GamePlay_DanceCut", &Self::GamePlay_DanceCut);
           t.add("GamePlay_RunCut", &Self::GamePlay_RunCut); t.add("OnSkip", &Self::OnSkip);)

  private:
    void finish(Entity* root);
};

}  // namespace tb

#pragma once
// The opponent's free-fight steering: every frame it closes in, backs away, sidesteps a
// strike or strikes itself by writing the body's movement values and action flags. After
// each strike it waits the level's attack pause before it may strike again; it stands still
// during a hit pause and while its controller reports the body busy.
#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class User_Stats;

class AIControlInput : public Component {
  public:
    Entity* Target = nullptr;
    float DistanceToKeep = 2.5f;
    float DistanceToRun = 10.0f;      // not read
    float DistanceToMoveBack = 2.0f;  // not read
    float DistanceToDodge = 0.5f;     // not read
    float PunchDelayTime = 0.3f;      // not read
    int randomNumber = 0;
    bool punched = false;  // a strike started and its attack pause has not ended
    bool blockDecided = false;
    int blockDecision = 0;
    int DirDecision = 0;   // -1 or 0
    float Stamina = 0.0f;  // condition ratio: smaller of health and stamina over the larger
    AnimatorStateInfo stateInfo;
    User_Stats* AS_Scripts = nullptr;
    Animator* Anim = nullptr;

    void Start() override;
    void Update() override;
    void RegainAttack();

    // Public so tests can drive one alone.
    void approachStep();
    void attackStep();

    TB_OPS(Component, AIControlInput, t.add("RegainAttack", &Self::RegainAttack);)

  private:
    void move(float speed, float dir);
};

}  // namespace tb

#pragma once
// Rides on every free-fight body and answers the taunt clips' events. The fight code sets the
// taunt ints and never sets them back, so the taunt clip consumes its own request at its end;
// the player's taunt also acknowledges itself to the combo controller, which lets the fight
// camera follow both fighters again.
#include "platform/scene/Component.h"

namespace tb::content {

class TauntRelay : public Component {
  public:
    void TauntDone();         // both taunt ints of this body := 0
    void EnemyTaunt();        // forwarded to the combo controller
    void PlayerTauntDelay();  // forwarded to the combo controller

    TB_OPS(Component, TauntRelay, t.add("TauntDone", &Self::TauntDone);
           t.add("EnemyTaunt", &Self::EnemyTaunt);
           t.add("PlayerTauntDelay", &Self::PlayerTauntDelay);)
};

}  // namespace tb::content

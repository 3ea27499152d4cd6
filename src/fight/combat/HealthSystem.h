#pragma once
// Integer hit points of a free-fight body: combo blows and thrown props lower them, and
// attacks are refused below 2. Independent of the float health that decides the knock-out.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

class HealthSystem : public Component {
  public:
    int MaxHp = 100;
    int CurrentHp = 100;
    bool invulnerable = false;
    std::string HUDPortrait;  // sprite name
    std::string PlayerName;

    // Shared by all instances: (CurrentHp / MaxHp, the fighter's entity). HUD bars listen.
    using ChangeListener = std::function<void(float fraction, Entity& fighter)>;
    static int subscribe(ChangeListener fn);
    static void unsubscribe(int id);
    static std::size_t listenerCount();

    void Start() override;
    void OnEnable() override;
    void SubstractHealth(int damage);
    float fraction() const;

    TB_OPS(Component, HealthSystem, t.add("SubstractHealth", &Self::SubstractHealth);)

  private:
    void notifyChange();
    // Combo blows land while the free-fight body is switched off for the exchange, and a
    // notification sent to an inactive entity reaches nobody: "Death" waits for the body's
    // return instead of being lost.
    bool deathPending_ = false;
};

}  // namespace tb

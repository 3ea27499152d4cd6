#pragma once
// Plays the player's side of a fight like a person at the screen: it sees where the fighters
// stand and what the HUD shows, and acts only through touches on the on-screen controls
// (joystick, punch, kick, block, the combo control when it is usable, the weapon controls
// whenever they show). Now and then it walks its fighter over to a prop to take it up.
#include <cstdint>
#include <string>

#include "OnScreenControls.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/scene/Entity.h"

namespace tb {
class Engine;
class Entity;
class Scene;
}  // namespace tb

namespace tb::app {

class AutoPlayer {
  public:
    explicit AutoPlayer(std::uint64_t seed);

    // Looks at the current scene and queues this frame's touches; call before runFrame.
    void beforeFrame(Engine& engine);

  private:
    void releaseAll(Engine& e);
    // The stick's push towards the prop on a walk to one, or none when there is no walk.
    bool propPush(Entity& me, Entity& them, float dt, Vec2& push);
    void pressWeaponControls(Engine& e, const OnScreenControls& c, Vec2 screen);
    // In a tag-team match: a tap on the own portraits, which call the partner in, once the
    // fighter in the ring has taken enough and the portraits take taps.
    void pressTagControl(Engine& e, const Entity& me, Vec2 screen, float dt);

    Random rng_;
    // How this player fights, drawn once per seed: some are sharper than others.
    float aggression_;   // chance per decision to strike when in reach
    float blockChance_;  // chance to raise the guard against a strike
    float comboChance_;  // chance per second to use the combo control
    float reachSec_;     // reaction time in seconds between decisions
    float nextDecisionSec_ = 0.0f;
    Finger stick_{11};
    Finger strike_{12};
    Finger guard_{13};
    Finger comboTap_{14};
    Finger weaponTap_{15};
    Finger hammerTap_{16};
    float weaponRestSec_ = 0.0f;  // until a weapon control may be pressed again
    // The walk to a prop: the one it heads for, how long it may still take, and how long
    // until the next one.
    Entity* propTrip_ = nullptr;
    float tripLeftSec_ = 0.0f;
    float nextTripSec_ = 0.0f;
    // Which way the stick's vertical moves the fighter across its facing; learnt on the way.
    float sideSign_ = 1.0f;
    float sideCheckSec_ = 0.0f;
    float sideCheckDist_ = 0.0f;
    std::uint64_t sceneSeen_ = 0;
    ControlsLookup controls_;
    float strikeCooldownSec_ = 0.0f;
    Finger tagTap_{17};
    float tagBelowHealth_;      // the own fighter's health at which this player tags out
    float tagThinkSec_ = 0.0f;  // until the next look at the portraits
    bool tagged_ = false;       // this match
    Ref<Entity> tagControl_;
    std::uint64_t tagSceneSeen_ = 0;
};

}  // namespace tb::app

#pragma once
// A name that content binds and so expects an answer: a control's wired call, a clip's event,
// a waypoint's message. Content checks walk these; a broadcast (Entity::SendMessage from game
// code, such as a death notice or the targeting pass) needs no receiver and is not one.
#include <string>
#include <vector>

namespace tb {

class Entity;

struct BoundName {
    const Entity* binder = nullptr;  // the entity whose component binds the name
    std::string via;                 // that component and where in it ("UiButton onClick")
    const Entity* target = nullptr;  // the entity it must reach; null: the binding has none
    std::string name;
};

using BoundNames = std::vector<BoundName>;

// True when the binding has a target and some component of it answers the name.
bool isAnswered(const BoundName& b);

}  // namespace tb

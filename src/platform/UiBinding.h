#pragma once
// A control's wired call, as a scene editor holds it: an operation by name, with its argument,
// on a target entity. It reaches every component of the target that answers the name, also
// while the target is inactive (a wired event calls its method regardless); an empty or
// destroyed target does nothing.
#include <string>

#include "Op.h"
#include "Ref.h"

namespace tb {

class Entity;

struct UiBinding {
    Ref<Entity> target;
    std::string op;
    OpArg arg;

    static UiBinding to(Entity& target, std::string op, OpArg arg = {});
    // How many components answered.
    int invoke() const;
};

}  // namespace tb

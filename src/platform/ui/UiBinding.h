#pragma once
// A control's wired call, as a scene editor holds it: an operation by name, with its argument,
// on a target entity. It reaches every component of the target that answers the name, also
// while the target is inactive (a wired event calls its method regardless); a destroyed target
// does nothing. A name nothing answers, or a call wired to no target, is a content fault:
// reported once (UnansweredNames), otherwise ignored.
#include <string>
#include <string_view>

#include "platform/core/Op.h"
#include "platform/core/Ref.h"
#include "platform/scene/BoundName.h"

namespace tb {

class Component;
class Entity;

struct UiBinding {
    Ref<Entity> target;
    std::string op;
    OpArg arg;

    static UiBinding to(Entity& target, std::string op, OpArg arg = {});
    // How many components answered. `from` is the control that fired it and `via` its part
    // ("UiButton onClick"), named in the report of an unanswered call.
    int invoke(const Component& from, std::string_view via) const;
    // The binding as a check over the scene sees it; a destroyed target reads as none.
    BoundName bound(const Component& from, std::string via) const;
};

}  // namespace tb

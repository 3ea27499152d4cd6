/*
 * Runs a named operation on the components of a target entity and describes the same binding for
 * scene checks. The raw reference separates a target never set, which is reported, from one
 * destroyed since, which is not.
 */
#include "platform/ui/UiBinding.h"

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/UnansweredNames.h"

namespace tb {

UiBinding UiBinding::to(Entity& target, std::string op, OpArg arg) {
    return UiBinding{target.ref(), std::move(op), std::move(arg)};
}

int UiBinding::invoke(const Component& from, std::string_view via) const {
    Entity* e = target.get();
    // Never wired: a fault of the content. Destroyed since: the game moved on, nothing to say.
    if (!target.rawUnchecked()) {
        reportUnanswered(from.entity(), via, nullptr, op);
        return 0;
    }
    if (!e || e->destroyPending()) return 0;
    // The loop does not stop at the first answer: two components that know the name both run,
    // giving 2.
    int answered = 0;
    for (Component* c : e->getAll<Component>())
        if (c->call(op, arg)) ++answered;
    if (answered == 0) reportUnanswered(from.entity(), via, e, op);
    return answered;
}

BoundName UiBinding::bound(const Component& from, std::string via) const {
    return BoundName{&from.entity(), std::move(via), target.get(), op};
}

}  // namespace tb

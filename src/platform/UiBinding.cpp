/*
 * Makes bindings and invokes them on the target's components by operation name.
 */
#include "UiBinding.h"

#include "Entity.h"

namespace tb {

UiBinding UiBinding::to(Entity& target, std::string op, OpArg arg) {
    return UiBinding{target.ref(), std::move(op), std::move(arg)};
}

int UiBinding::invoke() const {
    Entity* e = target.get();
    // An entity already marked for destruction counts as gone.
    if (!e || e->destroyPending()) return 0;
    int answered = 0;
    for (Component* c : e->getAll<Component>())
        if (c->call(op, arg)) ++answered;
    return answered;
}

}  // namespace tb

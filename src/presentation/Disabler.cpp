/*
 * Start schedules Disabl by name, which switches the entity off.
 */
#include "Disabler.h"

#include "platform/scene/Entity.h"

namespace tb {

void Disabler::Start() {
    Invoke("Disabl", time);
}

void Disabler::Disabl() {
    entity().SetActive(false);
}

}  // namespace tb

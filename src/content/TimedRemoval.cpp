/*
 * Destroys its entity through a delayed call that finds "Remove" by name.
 */
#include "TimedRemoval.h"

#include "platform/scene/Scene.h"

namespace tb::content {

void TimedRemoval::Start() {
    Invoke("Remove", lifeSec);
}

void TimedRemoval::Remove() {
    scene().destroy(entity());
}

}  // namespace tb::content

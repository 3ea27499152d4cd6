/*
 * Passes its own enabling and disabling on to the entities in follows, and on enabling applies the
 * audio settings to any source set.
 */
#include "content/versus/ScreenPart.h"

#include "menus/MenuAudio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"

namespace tb::content {

void ScreenPart::OnEnable() {
    for (Entity* e : follows)
        if (e) e->SetActive(true);
    if (music || sound) applyMenuAudio(engine().module<Preferences>(), music, sound);
}

void ScreenPart::OnDisable() {
    for (Entity* e : follows)
        if (e) e->SetActive(false);
}

}  // namespace tb::content

/*
 * Keeps one of three tiles active to match the stored quality level, read afresh on each late
 * update, so a press only has to store the new level.
 */
#include "content/mainmenu/QualitySwitch.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb::content {

int QualitySwitch::level() const {
    const int stored = state::get(engine().module<Preferences>(), state::kQuality, 0);
    return stored >= 1 && stored <= 3 ? stored : 2;
}

void QualitySwitch::store(int level) {
    Preferences& prefs = engine().module<Preferences>();
    state::set(prefs, state::kQuality, level);
    prefs.Save();
}

void QualitySwitch::LateUpdate() {
    const int shown = level();
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        Entity* e = looks[static_cast<std::size_t>(i)];
        // Looks count from 0 and levels from 1, so level 2 shows looks[1].
        const bool on = i + 1 == shown;
        if (e && e->activeSelf() != on) e->SetActive(on);
    }
}

}  // namespace tb::content

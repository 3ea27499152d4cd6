#include "content/levels/LevelStripOpening.h"

#include <algorithm>
#include <string>

#include "menus/DistanceFinder.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiScrollbar.h"
#include "state/PrefKeys.h"

namespace tb::content {

void LevelStripOpening::OnEnable() {
    const auto key = state::unlockLevelKey(mode);
    if (!bar || !key) return;
    // Before the screen holds the count to its range, a fresh store reads 0: the first level.
    const int newest =
        std::clamp(state::get(engine().module<Preferences>(), *key), 1, DistanceFinder::kPlaces);
    bar->setValue(DistanceFinder::snapValue(std::to_string(newest)).value_or(0.0f));
}

}  // namespace tb::content

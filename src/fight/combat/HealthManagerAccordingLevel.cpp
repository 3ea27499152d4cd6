/*
 * Picks one table row from the stored mode and that mode's own level number, and copies it into
 * the component's fields once, at Start. The three tables are compile-time constants, and the
 * static row lookup reads them without an instance. A mode or level outside the tables leaves the
 * start values in place and does not touch coins.
 */
#include "HealthManagerAccordingLevel.h"

#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
using Row = HealthManagerAccordingLevel::Row;
// Easy lists six levels; Medium and Hard eleven (index 10 is reachable only by a stale key).
constexpr Row kEasy[] = {
    {2.0f, 8, -1, -1, 100}, {1.8f, 8, -1, -1, 100}, {1.6f, 7, -1, -1, 120},
    {1.6f, 7, -1, -1, 130}, {1.5f, 6, 8, 8, 150},   {1.3f, 5, 8, 8, 150},
};
constexpr Row kMedium[] = {
    {1.6f, 6, 7, 7, 100}, {1.4f, 5, 6, 6, 150}, {1.2f, 5, 6, 6, 150}, {1.0f, 5, 5, 5, 160},
    {1.0f, 5, 5, 5, 170}, {0.9f, 5, 5, 5, 180}, {0.9f, 4, 4, 4, 170}, {1.0f, 4, 4, 4, 100},
    {1.0f, 4, 4, 4, 170}, {1.0f, 3, 3, 3, 160}, {1.0f, 4, 7, 7, 100},
};
constexpr Row kHard[] = {
    {0.8f, 4, 4, 4, 150}, {0.7f, 4, 4, 4, 150}, {1.0f, 3, 3, 3, 160}, {0.9f, 3, 3, 3, 200},
    {0.9f, 3, 3, 3, 200}, {0.8f, 2, 2, 2, 300}, {0.9f, 2, 2, 2, 300}, {0.5f, 2, 2, 2, 300},
    {0.5f, 2, 2, 2, 300}, {0.7f, 2, 2, 2, 300}, {2.0f, 4, 7, 7, 100},
};

// The bound N comes from the array itself, so adding a row extends the valid range by itself.
// Index 6 gives null for kEasy, which has six rows, but a row for kMedium.
template <std::size_t N>
const Row* rowOf(const Row (&table)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? &table[i] : nullptr;
}
}  // namespace

Ref<HealthManagerAccordingLevel> HealthManagerAccordingLevel::h_Instance;

const HealthManagerAccordingLevel::Row* HealthManagerAccordingLevel::row(int mode, int levelIndex) {
    switch (mode) {
        case 1:
            return rowOf(kEasy, levelIndex);
        case 2:
            return rowOf(kMedium, levelIndex);
        case 3:
            return rowOf(kHard, levelIndex);
        default:
            return nullptr;
    }
}

void HealthManagerAccordingLevel::Start() {
    // The first instance to start takes the shared reference; a later one leaves it alone but
    // still fills its own fields.
    if (!h_Instance) h_Instance = refAs<HealthManagerAccordingLevel>();
    hammerPowerLess = 0;
    chairPowerLess = 5;
    delayTime = 0.0f;
    comboPowerLess = 0;
    const Preferences& prefs = engine().module<Preferences>();
    const int mode = state::get(prefs, state::kMode);
    int level = -1;
    if (mode == 1) level = state::get(prefs, state::kE_LevelNumber);
    if (mode == 2) level = state::get(prefs, state::kM_LevelNumber);
    if (mode == 3) level = state::get(prefs, state::kH_LevelNumber);
    const Row* r = row(mode, level);
    if (!r) return;
    delayTime = r->delayTime;
    comboPowerLess = r->comboPowerLess;
    // A negative entry keeps the value set above: kEasy index 0 leaves hammer 0 and chair 5, while
    // index 4 makes both 8.
    if (r->hammerPowerLess >= 0) hammerPowerLess = r->hammerPowerLess;
    if (r->chairPowerLess >= 0) chairPowerLess = r->chairPowerLess;
    coins = r->coins;
}

}  // namespace tb

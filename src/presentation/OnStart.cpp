#include "OnStart.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb {

namespace {
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
}  // namespace

Ref<OnStart> OnStart::_Start;

void OnStart::Awake() {
    show(cutScene, false);
    show(gameplay, false);
    // The partner is never the player's own wrestler: the one the roster puts in the ring,
    // which for a stored PlayerID outside the roster is the first.
    Preferences& prefs = engine().module<Preferences>();
    const int player = state::wrestlerIndex(prefs, state::kPlayerID);
    do {
        rand = engine().random().rangeInclusive(0, state::kWrestlerCount - 1);
    } while (rand == player);
    state::set(prefs, state::kS_Player, rand);
}

void OnStart::Start() {
    if (!_Start) _Start = refAs<OnStart>();
    show(gameplay, true);
    show(camera, false);
    show(cage, state::get(engine().module<Preferences>(), state::kMode) != state::kModeMedium);
}

void OnStart::OnSkip() {
    show(gameplay, true);
    show(cutScene, false);
}

}  // namespace tb

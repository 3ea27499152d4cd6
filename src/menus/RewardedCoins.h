#pragma once
// The rewarded advert for coins, shared by every screen that offers it. The advert may report
// after its screen has gone (a network's video outlives a scene change): the reward then goes
// straight into the store. It is paid at most once per advert, whatever the service reports.
#include <functional>

namespace tb {

class Engine;

// Asks the engine's rewarded advert to show; `complete` is the screen's own completion
// handler, called while the screen lives (its `alive` says so). False when refused.
bool showRewardedAdvert(Engine& engine, std::function<bool()> alive,
                        std::function<void(bool)> complete);

}  // namespace tb

/*
 * Wraps a screen's completion handler so that one advert is settled once, by the screen while it
 * lives or else directly in the store.
 */
#include "RewardedCoins.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/RewardedAdvert.h"
#include "platform/store/Preferences.h"
#include "state/PrefRules.h"

namespace tb {

bool showRewardedAdvert(Engine& engine, std::function<bool()> alive,
                        std::function<void(bool)> complete) {
    // Copies of the callback share this one flag; a bool captured by value would let each copy
    // report once.
    auto reported = std::make_shared<bool>(false);
    return engine.module<AdvertService>().rewarded().Show(
        [&engine, reported, alive = std::move(alive),
         complete = std::move(complete)](bool completed) {
            if (*reported) {
                logWarning("rewarded advert: reported twice; the second report is ignored");
                return;
            }
            *reported = true;
            if (alive())
                complete(completed);
            else
                state::rewardAdvert(engine.module<Preferences>(), completed);
        });
}

}  // namespace tb

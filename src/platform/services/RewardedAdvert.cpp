/*
 * Hands out the plugged network when there is one, otherwise the engine's SponsorBreak module.
 */
#include "platform/services/RewardedAdvert.h"

#include "platform/services/SponsorBreak.h"

namespace tb {

RewardedAdvert& AdvertService::rewarded() {
    if (network_) return *network_;
    return engine_->module<SponsorBreak>();
}

}  // namespace tb

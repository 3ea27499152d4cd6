/*
 * Checks once, at start: with no connection at that moment the rewarded advert is left
 * uninitialised here.
 */
#include "AdsStarter.h"

#include "platform/scene/Engine.h"
#include "platform/services/Reachability.h"
#include "platform/services/RewardedAdvert.h"

namespace tb {

void AdsStarter::Start() {
    if (engine().module<Reachability>().IsReachable())
        engine().module<AdvertService>().rewarded().Initialize();
}

}  // namespace tb

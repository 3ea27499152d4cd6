/*
 * Copies the rewarded advert's readiness into the button on the same entity at each update;
 * without a button it does nothing.
 */
#include "content/ui/AdvertReadyLook.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/services/RewardedAdvert.h"
#include "platform/ui/UiButton.h"

namespace tb::content::ui {

void AdvertReadyLook::Update() {
    if (UiButton* b = entity().get<UiButton>())
        b->interactable = engine().module<AdvertService>().rewarded().IsReady();
}

}  // namespace tb::content::ui

/*
 * Stacks the coin counter and the free coins button in the top right corner, both equally wide.
 * The press goes to `target`, while the returned label is left for the caller to fill.
 */
#include "content/ui/CoinsCorner.h"

#include "content/ui/AdvertReadyLook.h"
#include "content/ui/Button.h"
#include "content/ui/CoinCounter.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiButton.h"

namespace tb::content::ui {

// Adds up the same margin, counter height, gap and button height that coinsCorner places below, so
// a change to that layout must be made here too.
float coinsCornerDepthRef() {
    return kEdgeRef + kCoinCounterHeightRef + kGapRef + kMinTouchRef;
}

UiText& coinsCorner(EntityBuilder parent, Entity& target, AudioSource* click) {
    const Vec2 counter(kCoinCounterWidthRef, kCoinCounterHeightRef);
    UiText& figure = coinCounter(parent, Spot::topRight({kEdgeRef, kEdgeRef}, counter));
    UiButton& free =
        button(parent, {.name = "FreeCoinsButton",
                        .at = Spot::topRight({kEdgeRef, kEdgeRef + counter.y + kGapRef},
                                             {counter.x, kMinTouchRef}),
                        .target = &target,
                        .op = "GetCoins",
                        .text = "+500 FREE",
                        .icon = Icon::Play,
                        .tint = kReward,
                        .fontPx = kBodyFont + 4,
                        .clickSound = click});
    free.entity().add<AdvertReadyLook>();
    return figure;
}

}  // namespace tb::content::ui

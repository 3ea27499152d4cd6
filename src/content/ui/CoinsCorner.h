#pragma once
// The coin balance at the top right with the rewarded advert for coins beneath it, as every
// screen that sells or pays shows them.
#include "content/ui/Layout.h"

namespace tb {
class AudioSource;
class UiText;
}  // namespace tb

namespace tb::content::ui {

// Height from the top edge down to the advert button's lower edge.
float coinsCornerDepthRef();

// `target` answers "GetCoins"; returns the balance's label for its controller.
UiText& coinsCorner(EntityBuilder parent, Entity& target, AudioSource* click);

}  // namespace tb::content::ui

#pragma once
// Marks a panel whose buttons alone take the keyboard focus while it is up (a question over
// the screen, an advert card): the focus never wanders onto the screen beneath it.
#include "platform/scene/Component.h"

namespace tb::content::ui {

class FocusScope : public Component {};

}  // namespace tb::content::ui

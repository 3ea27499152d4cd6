/*
 * Compares the shadow's text with the words' on each late update and assigns it only when they
 * differ.
 */
#include "content/ui/LabelShadow.h"

#include "platform/scene/Entity.h"
#include "platform/ui/UiText.h"

namespace tb::content::ui {

void LabelShadow::LateUpdate() {
    UiText* shadow = entity().get<UiText>();
    if (!words || !shadow) return;
    if (shadow->text != words->text) shadow->text = words->text;
}

}  // namespace tb::content::ui

#pragma once
// Changes what a label says, its drop shadow included: the kit draws a shadowed label's words
// twice, and a shadow left with the old words would show through.
#include <string>

#include "platform/scene/Entity.h"
#include "platform/ui/UiText.h"

namespace tb::content {

inline void setLabelText(UiText& words, const std::string& text) {
    words.text = text;
    if (Entity* root = words.entity().parent())
        if (Entity* shadow = root->find("Shadow"))
            if (UiText* s = shadow->get<UiText>()) s->text = text;
}

}  // namespace tb::content

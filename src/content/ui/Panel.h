#pragma once
// Canvases and panels of the menus. A panel is a card with a gold edge; a modal panel dims the
// whole screen behind its card, takes every pointer off the screen beneath it, and keeps the
// keyboard focus among its own buttons.
#include <string>

#include "content/ui/Layout.h"
#include "content/ui/Theme.h"

namespace tb::content::ui {

// A screen's canvas: 1080 units high, matched to the screen's height. Higher sort orders draw
// above lower ones.
EntityBuilder canvas(SceneBuilder& b, std::string name, int sortOrder = 0);

// A card at `at`, its face `colour` inside a thin edge of `edge`. Returns the face, whose
// children lie on the card.
EntityBuilder card(EntityBuilder parent, std::string name, const Spot& at, Vec4 colour = kCard,
                   Vec4 edge = kCardEdge);

struct Modal {
    EntityBuilder root;  // covers the screen; switch it to show or hide the panel
    EntityBuilder body;  // the card
};
// Hidden until shown, unless `shown`. A see-through panel keeps the scene behind it in view
// (the fight's round end behind its end panels): its card is the gold edge alone, round the
// dimmed screen, with no face of its own.
Modal modal(EntityBuilder canvasRoot, std::string name, Vec2 cardSize, bool shown = false,
            bool seeThrough = false);

// A screen-wide backdrop: bands of colour darkening to the bottom, like a hall under lights.
void backdrop(EntityBuilder parent, Vec4 top, Vec4 bottom, int bands = 12);

}  // namespace tb::content::ui

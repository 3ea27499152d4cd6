#pragma once
// Small pictures drawn from plain rectangles (the renderer draws no textures for the menus):
// discs and triangles are stacks of thin strips, which read as round and slanted at any size.
// Every part is laid out in fractions of the icon's own square, so an icon scales with its box.
#include <string>

#include "content/ui/Layout.h"

namespace tb::content::ui {

enum class Icon : unsigned char {
    Coin,
    Lock,
    Play,
    ArrowLeft,
    ArrowRight,
    Music,
    Speaker,
    Heart,
    Grid,
    Share,
    Power,
    Shield,
};

// Returns the icon's root; it never takes the pointer.
EntityBuilder icon(EntityBuilder parent, Icon kind, const Spot& at, Vec4 colour);
// A red bar across an icon, for a switch that is off.
void strikeThrough(EntityBuilder iconRoot);

}  // namespace tb::content::ui

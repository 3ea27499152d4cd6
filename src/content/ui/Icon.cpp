/*
 * Builds every icon from flat coloured rectangles placed in fractions of the icon's own rectangle,
 * with y running upwards. icon() makes the root and passes it to draw(), which picks the shapes
 * for the kind; discs and triangles are cut into strips, and each strip ends in part(), where the
 * image is made. Later parts draw above earlier ones, so the order of calls within a case is its
 * layering. strikeThrough() adds its bar to a finished icon and so lies on top of it.
 */
#include "content/ui/Icon.h"

#include <cmath>

#include "content/ui/Theme.h"
#include "platform/ui/UiImage.h"

namespace tb::content::ui {

namespace {
constexpr int kStrips = 11;  // per disc or triangle: enough to look smooth at button sizes

// A rectangle from (x0, y0) to (x1, y1), in fractions of the parent.
void part(EntityBuilder parent, float x0, float y0, float x1, float y1, Vec4 colour) {
    // Offset and size are zero, so the anchors alone set the rectangle and it stretches with the
    // parent.
    rectOn(parent, "Part", {Vec2(x0, y0), Vec2(x1, y1), Vec2(0.0f), Vec2(0.0f)})
        .with<UiImage>([&](UiImage& i) {
            i.color = colour;
            i.raycastTarget = false;
        });
}

void disc(EntityBuilder parent, float cx, float cy, float r, Vec4 colour) {
    for (int k = 0; k < kStrips; ++k) {
        const float y0 = cy - r + 2.0f * r * static_cast<float>(k) / kStrips;
        const float y1 = cy - r + 2.0f * r * static_cast<float>(k + 1) / kStrips;
        // The strip's mid-height as a fraction of the radius, from which the circle's half-width
        // there follows by Pythagoras. With 11 strips the first has m = -10/11 and a half-width of
        // about 0.42 r, and the middle one has m = 0 and the full r. r must not be zero.
        const float m = ((y0 + y1) * 0.5f - cy) / r;
        const float half = r * std::sqrt(std::max(0.0f, 1.0f - m * m));
        part(parent, cx - half, y0, cx + half, y1, colour);
    }
}

// Pointing along +x (dir 1) or -x (dir -1), its flat side at x0, its tip at x1.
void triangleAcross(EntityBuilder parent, float x0, float x1, float cy, float halfH, Vec4 colour) {
    for (int k = 0; k < kStrips; ++k) {
        const float a = x0 + (x1 - x0) * static_cast<float>(k) / kStrips;
        const float b = x0 + (x1 - x0) * static_cast<float>(k + 1) / kStrips;
        // Width is taken at the middle of the strip, so it runs from about 0.95 of halfH at the
        // flat side to 0.05 at the tip and never reaches zero.
        const float h = halfH * (1.0f - (static_cast<float>(k) + 0.5f) / kStrips);
        // x1 may lie left of x0, which is how a left-pointing triangle is asked for; min and max
        // keep the rectangle's corners in order.
        part(parent, std::min(a, b), cy - h, std::max(a, b), cy + h, colour);
    }
}

// Pointing down: its flat side at y0 (top), its tip at y1.
void triangleDown(EntityBuilder parent, float cx, float y0, float y1, float halfW, Vec4 colour) {
    for (int k = 0; k < kStrips; ++k) {
        const float a = y0 + (y1 - y0) * static_cast<float>(k) / kStrips;
        const float b = y0 + (y1 - y0) * static_cast<float>(k + 1) / kStrips;
        const float w = halfW * (1.0f - (static_cast<float>(k) + 0.5f) / kStrips);
        // y0 is above y1, so b is the lower edge here and the two must be swapped for part().
        part(parent, cx - w, std::min(a, b), cx + w, std::max(a, b), colour);
    }
}

void draw(EntityBuilder e, Icon kind, Vec4 c) {
    // A translucent black laid over the body: it darkens the colour beneath rather than cutting
    // through it.
    const Vec4 hole(0.0f, 0.0f, 0.0f, 0.35f);
    // There is no default, so a new Icon value without a case gives a root with no parts.
    switch (kind) {
        case Icon::Coin:
            // The coin keeps its own golds and ignores c. The smaller disc leaves a deep rim 0.1
            // wide.
            disc(e, 0.5f, 0.5f, 0.5f, kGoldDeep);
            disc(e, 0.5f, 0.5f, 0.4f, kGold);
            part(e, 0.44f, 0.25f, 0.56f, 0.75f, kGoldDeep);  // the coin's mark
            break;
        case Icon::Lock:
            part(e, 0.15f, 0.05f, 0.85f, 0.55f, c);
            part(e, 0.25f, 0.55f, 0.35f, 0.85f, c);
            part(e, 0.65f, 0.55f, 0.75f, 0.85f, c);
            // Overlaps the two uprights by 0.03, so no gap shows at the joints.
            part(e, 0.25f, 0.82f, 0.75f, 0.92f, c);
            part(e, 0.45f, 0.2f, 0.55f, 0.38f, hole);
            break;
        case Icon::Play:
            triangleAcross(e, 0.2f, 0.9f, 0.5f, 0.42f, c);
            break;
        case Icon::ArrowLeft:
            triangleAcross(e, 0.75f, 0.15f, 0.5f, 0.45f, c);
            break;
        case Icon::ArrowRight:
            triangleAcross(e, 0.25f, 0.85f, 0.5f, 0.45f, c);
            break;
        case Icon::Music:
            disc(e, 0.3f, 0.25f, 0.17f, c);
            disc(e, 0.75f, 0.35f, 0.17f, c);
            // The stems' right edges, 0.47 and 0.92, meet the right edges of the discs (0.3 + 0.17
            // and 0.75 + 0.17).
            part(e, 0.4f, 0.25f, 0.47f, 0.9f, c);
            part(e, 0.85f, 0.35f, 0.92f, 0.95f, c);
            part(e, 0.4f, 0.82f, 0.92f, 0.95f, c);
            break;
        case Icon::Speaker:
            part(e, 0.08f, 0.35f, 0.3f, 0.65f, c);
            // Points left: the tip at 0.22 is buried in the box, which ends at 0.3.
            triangleAcross(e, 0.58f, 0.22f, 0.5f, 0.42f, c);
            part(e, 0.68f, 0.38f, 0.74f, 0.62f, c);
            part(e, 0.82f, 0.26f, 0.88f, 0.74f, c);
            break;
        case Icon::Heart:
            disc(e, 0.3f, 0.65f, 0.22f, c);
            disc(e, 0.7f, 0.65f, 0.22f, c);
            triangleDown(e, 0.5f, 0.66f, 0.08f, 0.46f, c);
            break;
        case Icon::Grid:
            for (float x : {0.1f, 0.55f})
                for (float y : {0.1f, 0.55f}) part(e, x, y, x + 0.35f, y + 0.35f, c);
            break;
        case Icon::Share:
            part(e, 0.22f, 0.47f, 0.78f, 0.53f, c);
            part(e, 0.72f, 0.2f, 0.78f, 0.8f, c);
            disc(e, 0.22f, 0.5f, 0.15f, c);
            disc(e, 0.78f, 0.8f, 0.15f, c);
            disc(e, 0.78f, 0.2f, 0.15f, c);
            break;
        case Icon::Power:
            // A ring made by painting a dark disc over a larger one; the dark block then opens its
            // top, and the bar goes on last, inside that opening.
            disc(e, 0.5f, 0.45f, 0.42f, c);
            disc(e, 0.5f, 0.45f, 0.3f, Vec4(0.1f, 0.1f, 0.14f, 1.0f));
            part(e, 0.38f, 0.55f, 0.62f, 1.0f, Vec4(0.1f, 0.1f, 0.14f, 1.0f));
            part(e, 0.45f, 0.45f, 0.55f, 0.98f, c);
            break;
        case Icon::Shield:
            part(e, 0.15f, 0.45f, 0.85f, 0.92f, c);
            triangleDown(e, 0.5f, 0.46f, 0.04f, 0.35f, c);
            part(e, 0.45f, 0.3f, 0.55f, 0.8f, hole);
            break;
    }
}
}  // namespace

EntityBuilder icon(EntityBuilder parent, Icon kind, const Spot& at, Vec4 colour) {
    auto e = rectOn(parent, "Icon", at);
    draw(e, kind, colour);
    return e;
}

void strikeThrough(EntityBuilder iconRoot) {
    // A slash from the top-left to the bottom-right, as a stair of small squares.
    constexpr int kSteps = 9;
    // Each step moves 1/9 across and down, but each square is 1.4/9 on a side, so neighbours
    // overlap and the slash has no breaks. The first square rises 0.4/9 above the icon and the
    // last passes its right edge by as much.
    for (int k = 0; k < kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        part(iconRoot, t, 1.0f - t - 1.0f / kSteps, t + 1.4f / kSteps, 1.0f - t + 0.4f / kSteps,
             kWarm);
    }
}

}  // namespace tb::content::ui

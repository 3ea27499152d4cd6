#pragma once
// The fight HUD's canvas and the sizes every piece of it shares. The canvas is 1920 × 1080
// reference units, scaled between the safe area's width and height, never so far that the
// smallest control drops under 48 dp or the bottom row runs out of room; each piece holds to
// the edge or corner of the safe area it belongs to, so 16:9, 19.5:9 and 4:3 screens, notched
// or not, sideways or upright, all show it whole.
#include <algorithm>
#include <string>

#include "content/ui/Label.h"
#include "content/ui/Layout.h"

namespace tb::content::fight {

using ui::Spot;

inline constexpr float kRefWidthPx = 1920.0f;
inline constexpr float kRefHeightPx = 1080.0f;

// The fight's controls; the gap keeps a thumb on one control from brushing the next.
inline constexpr float kStrikeControlRef = 190.0f;
inline constexpr float kComboControlRef = 170.0f;
inline constexpr float kPauseControlRef = 170.0f;
inline constexpr float kControlGapRef = 30.0f;
inline constexpr float kSmallestControlRef =
    std::min({kStrikeControlRef, kComboControlRef, kPauseControlRef});
// The smallest thing a thumb can hit is 48 dp: the canvas never shows a reference unit smaller
// than keeps the smallest control at that size, however small or dense the screen.
inline constexpr float kMinTouchDp = 48.0f;
inline constexpr float kMinDpPerRef = kMinTouchDp / kSmallestControlRef;

// The bottom row from edge to edge: the stick's zone, a gap, then punch, block and dodge side
// by side with their gaps and the corner's margin.
inline constexpr Vec2 kStickZoneRef{640.0f, 600.0f};
inline constexpr float kControlEdgeRef = 24.0f;
inline constexpr float kStrikeRowRef =
    3.0f * kStrikeControlRef + 2.0f * kControlGapRef + kControlEdgeRef;

// The top row, hanging from the top edge.
inline constexpr float kBarInsetRef = 160.0f;  // from the screen's edge and from its middle
inline constexpr float kBarRowBelowTopRef = 70.0f;
inline constexpr float kPortraitFromSideRef = 90.0f;
inline constexpr float kPartnerBelowTopRef = 220.0f;
inline constexpr float kPortraitRef = 130.0f;
// The combo meters, under each side's bars.
inline constexpr float kMeterBelowTopRef = 202.0f;  // to the centre, clear of the name above
inline constexpr float kMeterHeightRef = 22.0f;

// The canvas keeps room for the bottom row on the narrowest (upright) screen, and room under
// the partner's portrait at the top corner for the stick's zone on the shortest one.
inline constexpr float kPartnerPortraitBottomRef = kPartnerBelowTopRef + 0.5f * kPortraitRef;
inline constexpr Vec2 kMinLayoutRef{kStickZoneRef.x + kControlGapRef + kStrikeRowRef,
                                    kPartnerPortraitBottomRef + kControlGapRef + kStickZoneRef.y};

// Type sizes, reference units.
inline constexpr int kWordFontPx = 36;
inline constexpr int kControlFontPx = 42;

// Words with no plate of their own (names, clock, banners, the count) are edged in black, so
// they read over the bright crowd and the white ropes alike.
inline constexpr Vec4 kWordEdge{0.0f, 0.0f, 0.0f, 0.9f};

// The top row hangs from the top edge, so a wider screen (19.5:9) keeps it on the screen and a
// squarer one (4:3) keeps it whole. Each side's bars and names stretch over that side's half,
// an inset from the screen's edge and from its middle, so the clock between them keeps its
// room on every width; the portraits hold to the top corners.
inline Spot acrossHalf(bool right, float insetRef, float belowTopRef, float heightRef) {
    return {Vec2(right ? 0.5f : 0.0f, 1.0f), Vec2(right ? 1.0f : 0.5f, 1.0f),
            Vec2(0.0f, -belowTopRef), Vec2(-2.0f * insetRef, heightRef)};
}

inline Spot fromTopCorner(bool right, float fromSideRef, float belowTopRef, Vec2 size) {
    const Vec2 corner(right ? 1.0f : 0.0f, 1.0f);
    return Spot::at(corner, Vec2(right ? -fromSideRef : fromSideRef, -belowTopRef), size);
}

inline Spot fromTopMiddle(float belowTopRef, Vec2 size) {
    return Spot::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -belowTopRef), size);
}

// Words that stand over the fight itself, edged so they read over anything; the fight's own
// code rewrites them (names, clock, count), so they carry no shadow copy that would go stale.
UiText& edgedWord(EntityBuilder parent, std::string name, const Spot& at, std::string text = {},
                  int fontPx = kWordFontPx);

}  // namespace tb::content::fight

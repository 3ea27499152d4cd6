#pragma once
// The menus' shared look: the canvas they are laid out on, colours and type sizes. Screens and
// the kit take these, so every screen reads as one game.
#include "platform/core/Math.h"

namespace tb::content::ui {

// Menus are laid out on 1080 reference units of height, matched to the screen's height: every
// landscape phone and window keeps the whole height, and a wider screen gives more width
// (1920 at 16:9, 2340 at 19.5:9). Content held to the middle stays within kSafeWidthRef.
inline constexpr float kRefWidth = 1920.0f;
inline constexpr float kRefHeight = 1080.0f;
inline constexpr float kSafeWidthRef = 1400.0f;  // fits a 4:3 screen (1440 wide)

// The smallest thing a thumb can hit: 48 dp on a phone whose shorter side is 390 dp, with the
// canvas's 1080 reference units across that side.
inline constexpr float kMinTouchRef = 48.0f * kRefHeight / 390.0f;
// A gap between controls, so a thumb on one does not brush the next.
inline constexpr float kGapRef = 24.0f;
inline constexpr float kEdgeRef = 40.0f;  // from a screen edge

// Type sizes, reference units.
inline constexpr int kTitleFont = 150;
inline constexpr int kHeadingFont = 72;
inline constexpr int kButtonFont = 52;
inline constexpr int kBodyFont = 38;
inline constexpr int kSmallFont = 30;

// Colours.
inline constexpr Vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vec4 kInkDim{0.78f, 0.8f, 0.86f, 1.0f};
inline constexpr Vec4 kGold{1.0f, 0.8f, 0.18f, 1.0f};
inline constexpr Vec4 kGoldDeep{0.72f, 0.48f, 0.05f, 1.0f};
inline constexpr Vec4 kShadow{0.0f, 0.0f, 0.0f, 0.7f};
inline constexpr Vec4 kCard{0.06f, 0.07f, 0.12f, 0.94f};
inline constexpr Vec4 kCardEdge{1.0f, 0.8f, 0.18f, 0.9f};
inline constexpr Vec4 kShade{0.0f, 0.0f, 0.0f, 0.65f};
inline constexpr Vec4 kGo{0.12f, 0.6f, 0.24f, 1.0f};      // the screen's main choice
inline constexpr Vec4 kPlain{0.13f, 0.17f, 0.3f, 1.0f};   // other choices
inline constexpr Vec4 kWarm{0.78f, 0.16f, 0.12f, 1.0f};   // leaving, danger
inline constexpr Vec4 kReward{0.62f, 0.18f, 0.7f, 1.0f};  // coins for watching
inline constexpr Vec4 kFocus{1.0f, 0.86f, 0.25f, 1.0f};

}  // namespace tb::content::ui

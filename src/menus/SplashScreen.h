#pragma once
// Start-up scene: the splash's filling bar, and the main menu 6 s after the splash starts.
#include "platform/scene/Component.h"

namespace tb {

class UiImage;

inline constexpr float kSplashSec = 6.0f;
inline constexpr float kSplashFillPerSec = 0.2f;  // full after 5 s

class SplashScreen : public Component {
  public:
    UiImage* fillImage = nullptr;

    void Start() override;
    void Update() override;
    void LoadNext();
    // Its own timer's call, for the checks that every delayed call is answered.
    void boundNames(BoundNames& out) const override {
        out.push_back({&entity(), "SplashScreen timer", &entity(), "LoadNext"});
    }

    TB_OPS(Component, SplashScreen, t.add("LoadNext", &Self::LoadNext);)
};

}  // namespace tb

#pragma once
// The loading screen's controller: a bar that fills in 4 s, then the fight.
#include "platform/scene/Component.h"

namespace tb {

class UiImage;
class UiText;

inline constexpr float kLoadingSec = 4.0f;
inline constexpr float kLoadingFillPerSec = 0.25f;

class MainMenu : public Component {
  public:
    UiText* LoadingText = nullptr;  // content only
    Entity* loadingSign = nullptr;  // content only
    UiImage* fillImage = nullptr;
    Entity* music = nullptr;
    Entity* sound = nullptr;

    void Start() override;
    void Update() override;
    void LoadNext();
    // Its own timer's call, for the checks that every delayed call is answered.
    void boundNames(BoundNames& out) const override {
        out.push_back({&entity(), "MainMenu timer", &entity(), "LoadNext"});
    }

    TB_OPS(Component, MainMenu, t.add("LoadNext", &Self::LoadNext);)
};

}  // namespace tb

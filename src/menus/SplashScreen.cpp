/*
 * Starts one delayed call by name and advances the bar each frame; the two run independently.
 */
#include "SplashScreen.h"

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiImage.h"
#include "state/SceneFlow.h"

namespace tb {

void SplashScreen::Start() {
    // The name must match the one registered through TB_OPS.
    Invoke("LoadNext", kSplashSec);
}

void SplashScreen::Update() {
    if (fillImage)
        fillImage->setFillAmount(fillImage->fillAmount() + time().deltaTime * kSplashFillPerSec);
}

void SplashScreen::LoadNext() {
    engine().loadScene(state::kMainMenuScene);
}

}  // namespace tb

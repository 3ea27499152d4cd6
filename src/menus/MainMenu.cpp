/*
 * Runs a timer for the scene change and a bar filled frame by frame, independent of each other;
 * they finish together only because kLoadingSec times kLoadingFillPerSec is 1.
 */
#include "MainMenu.h"

#include "MenuAudio.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "state/SceneFlow.h"

namespace tb {

void MainMenu::Start() {
    Invoke("LoadNext", kLoadingSec);
    applyMenuAudio(engine().module<Preferences>(), music, sound);
}

void MainMenu::Update() {
    if (fillImage)
        fillImage->setFillAmount(fillImage->fillAmount() + time().deltaTime * kLoadingFillPerSec);
}

void MainMenu::LoadNext() {
    engine().loadScene(state::kGamePlayScene);
}

}  // namespace tb

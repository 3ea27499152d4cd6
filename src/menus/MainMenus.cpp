/*
 * Connects the main menu's buttons to scene loads, stored settings, adverts and links. The music
 * and sound switches do not touch the audio sources: they write the store, and Update reads it
 * back every frame to set the sources and the coin text. The store is thus the link between them,
 * and a change to a setting or the balance shows without a refresh call.
 */
#include "MainMenus.h"

#include "MenuAudio.h"
#include "RewardedCoins.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/services/Links.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

void MainMenus::Start() {
    engine().setTimeScale(1.0f);
    if (exitPanel) exitPanel->SetActive(false);
    state::mainMenuFirstValues(engine().module<Preferences>());
}

void MainMenus::Update() {
    const Preferences& prefs = engine().module<Preferences>();
    if (coin) coin->text = " " + std::to_string(state::get(prefs, state::kCoin));
    applyMenuAudio(prefs, music, sound);
}

void MainMenus::Play() {
    engine().loadScene(state::kCharacterSelectionScene);
}

void MainMenus::GameplayDirect() {
    engine().loadScene(state::kCharacterSelectionScene);
}

void MainMenus::Car_Selecion() {
    engine().loadScene(state::kCharacterSelectionScene);
}

void MainMenus::ModeSelecion() {
    engine().loadScene(state::kModesSelectionScene);
}

void MainMenus::ComboSelection() {
    Preferences& prefs = engine().module<Preferences>();
    // Written and saved before the scene load, since Levels::Play enters the same scene without
    // setting this key.
    state::set(prefs, state::kComboSelection, state::kComboScreenFromMainMenu);
    prefs.Save();
    engine().loadScene(state::kLetsFightScene);
}

void MainMenus::onClickExit() {
    if (exitPanel) exitPanel->SetActive(true);
}

void MainMenus::onClickNo() {
    if (exitPanel) exitPanel->SetActive(false);
}

void MainMenus::onClickYes() {
    Preferences& prefs = engine().module<Preferences>();
    // Both settings go back to On before quitting, so an Off chosen earlier does not outlast a
    // confirmed exit.
    state::set(prefs, state::kMusic, std::string(state::kOn));
    state::set(prefs, state::kSound, std::string(state::kOn));
    engine().requestQuit();
}

void MainMenus::MusicOn() {
    state::set(engine().module<Preferences>(), state::kMusic, std::string(state::kOn));
}

void MainMenus::MusicOff() {
    state::set(engine().module<Preferences>(), state::kMusic, std::string(state::kOff));
}

void MainMenus::SoundOn() {
    state::set(engine().module<Preferences>(), state::kSound, std::string(state::kOn));
}

void MainMenus::SoundOff() {
    state::set(engine().module<Preferences>(), state::kSound, std::string(state::kOff));
}

void MainMenus::GetCoins() {
    // Holding a Ref lets a late callback find out that the menu is gone; showRewardedAdvert then
    // settles the reward in the store itself.
    Ref<MainMenus> self = refAs<MainMenus>();
    showRewardedAdvert(
        engine(), [self] { return static_cast<bool>(self); },
        [self](bool complete) {
            if (MainMenus* m = self.get()) m->CompleteMethod(complete);
        });
}

// No text is set here: Update picks the balance up from the store.
void MainMenus::CompleteMethod(bool complete) {
    state::rewardAdvert(engine().module<Preferences>(), complete);
}

void MainMenus::RateUs() {
    logInfo("Rat3e");
    engine().module<Links>().Open(storePageUrl);
}

void MainMenus::MoreGames() {
    logInfo("More");
    engine().module<Links>().Open(moreGamesUrl);
}

void MainMenus::Privacy() {
    engine().module<Links>().Open(privacyUrl);
}

void MainMenus::Share() {
    engine().module<Links>().Open(shareUrl);
}

}  // namespace tb

#pragma once
// The main menu's controller: first-run settings and coins, the coin balance, the routes into
// the game, the music and sound switches, the rewarded advert for coins, the external links
// and the exit confirmation.
#include <string>

#include "platform/scene/Component.h"

namespace tb {

class UiText;

class MainMenus : public Component {
  public:
    Entity* exitPanel = nullptr;
    Entity* music = nullptr;
    Entity* sound = nullptr;
    UiText* coin = nullptr;
    // Where the links lead (content).
    std::string storePageUrl;
    std::string moreGamesUrl;
    std::string privacyUrl;
    std::string shareUrl;

    void Start() override;
    void Update() override;

    void Play();
    void GameplayDirect();
    void Car_Selecion();
    void ModeSelecion();
    void ComboSelection();
    void onClickExit();
    void onClickNo();
    void onClickYes();
    void MusicOn();
    void MusicOff();
    void SoundOn();
    void SoundOff();
    void GetCoins();
    void CompleteMethod(bool complete);
    void RateUs();
    void MoreGames();
    void Privacy();
    void Share();
    void Ignored() {}

    TB_OPS(Component, MainMenus, t.add("Play", &Self::Play);
           t.add("GameplayDirect", &Self::GameplayDirect);
           t.add("Car_Selecion", &Self::Car_Selecion); t.add("ModeSelecion", &Self::ModeSelecion);
           t.add("ComboSelection", &Self::ComboSelection); t.add("onClickExit", &Self::onClickExit);
           t.add("onClickNo", &Self::onClickNo); t.add("onClickYes", &Self::onClickYes);
           t.add("MusicOn", &Self::MusicOn); t.add("MusicOff", &Self::MusicOff);
           t.add("SoundOn", &Self::SoundOn); t.add("SoundOff", &Self::SoundOff);
           t.add("GetCoins", &Self::GetCoins); t.add("RateUs", &Self::RateUs);
           t.add("MoreGames", &Self::MoreGames); t.add("Privacy", &Self::Privacy);
           t.add("Share", &Self::Share); t.add("OnSetting", &Self::Ignored);
           t.add("SettingBack", &Self::Ignored); t.add("RightClick", &Self::Ignored);
           t.add("LeftClick", &Self::Ignored);)
};

}  // namespace tb

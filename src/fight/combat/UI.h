#pragma once
// The fight HUD controller: pause, the win, lose and rate panels, the fight's music and sound
// switches, the 1-2-3 pin count, and the end-of-match flow (coins, unlocks, analytics, the
// buttons that leave the fight).
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tb {

struct AudioClip;
class KnockOutHud;
class UiText;
class UiImage;

class UI : public Component {
  public:
    Entity* pausePanel = nullptr;
    Entity* winPanel = nullptr;
    Entity* failPanel = nullptr;
    Entity* ratePanel = nullptr;
    std::vector<const AudioClip*> counterSound;
    Entity* music = nullptr;
    Entity* sound = nullptr;
    UiText* totalRewardOfLevel = nullptr;
    UiText* totalCoins = nullptr;
    UiText* totalScore = nullptr;
    UiText* targetTxt = nullptr;
    UiImage* healthImage = nullptr;
    UiText* Counter = nullptr;
    // The game's store page, opened by the rate prompt; a setting, not a built-in.
    std::string storePageUrl = "https://turnbuckle.example/store";
    KnockOutHud* knockOut = nullptr;  // banner and controls at the knock-out

    static Ref<UI> ui_Intance;

    void Start() override;
    // The game hidden or out of focus (the front-end's AppFocus) opens the pause panel and
    // freezes the fight at once, so coming back never finds a fight that went on alone; a
    // pause, once frozen, holds until the player resumes it.
    void LateUpdate() override;

    void onPause();
    void Wait();
    void onResume();
    void onRestart();
    void onHome();
    void Modes();
    void OnNext();
    void onFail();
    void onLevelComplete();
    void WaitForEndLoose();
    void Waiting();
    void WaitForEndWin();
    void WaitingForComplete();
    void LastCounter();
    Co CounterAtEnd();
    void RateOnComplete();
    void onClickRate();
    void onClickLater();
    void onClickRate_4();
    void onClickRate_5();
    void onClickLater_2();
    void onClickLater_3();
    void PlayerHealth(float health);
    // The fight is decided: the HUD shows it and takes no more fighting input. Once.
    void onKnockOut();

    TB_OPS(Component, UI, t.add("onPause", &Self::onPause); t.add("Wait", &Self::Wait);
           t.add("onResume", &Self::onResume); t.add("onRestart", &Self::onRestart);
           t.add("onHome", &Self::onHome); t.add("Modes", &Self::Modes);
           t.add("OnNext", &Self::OnNext); t.add("onFail", &Self::onFail);
           t.add("onLevelComplete", &Self::onLevelComplete);
           t.add("WaitForEndLoose", &Self::WaitForEndLoose); t.add("Waiting", &Self::Waiting);
           t.add("WaitForEndWin", &Self::WaitForEndWin);
           t.add("WaitingForComplete", &Self::WaitingForComplete);
           t.add("LastCounter", &Self::LastCounter); t.add("CounterAtEnd", &Self::CounterAtEnd);
           t.add("RateOnComplete", &Self::RateOnComplete); t.add("onClickRate", &Self::onClickRate);
           t.add("onClickLater", &Self::onClickLater); t.add("onClickRate_4", &Self::onClickRate_4);
           t.add("onClickRate_5", &Self::onClickRate_5);
           t.add("onClickLater_2", &Self::onClickLater_2);
           t.add("onClickLater_3", &Self::onClickLater_3);
           t.add("PlayerHealth", &Self::PlayerHealth); t.add("onKnockOut", &Self::onKnockOut);)

  private:
    void setMusicFromSetting();
    void leaveTo(std::string_view scene);
    Co AnswerLater(bool rate);
    void freeze();
    void pauseWhileAway();
    bool endPanelUp() const;
    // A panel button pressed before the panel's bookkeeping ran still unlocks and reports.
    void settlePendingEnd();
    void recordWin();
    void recordFail();

    int seenHides_ = 0;
    bool pauseHeld_ = false;  // the pause panel's freeze has come and no resume yet
};

}  // namespace tb

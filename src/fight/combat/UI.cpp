#include "UI.h"

#include <nlohmann/json.hpp>

#include "HealthManagerAccordingLevel.h"
#include "KnockOutHud.h"
#include "fight/core/ComboManager.h"
#include "platform/audio/AudioOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppFocus.h"
#include "platform/services/Links.h"
#include "platform/services/Reachability.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"
#include "state/SceneFlow.h"

namespace tb {

namespace {
constexpr float kFreezeDelaySec = 1.8f;  // panel first, then the scene stops
constexpr float kPanelDelaySec = 7.0f;   // from the end handler to the panel
constexpr float kRateAnswerDelaySec = 1.0f;
constexpr int kRatePromptEvery = 3;

void setSourceEnabled(Entity* e, bool on) {
    if (!e) return;
    if (AudioSource* src = e->get<AudioSource>()) src->setEnabled(on);
}
void show(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
bool shown(const Entity* e) {
    return e && e->activeSelf();
}
// "E_", "M_" or "H_" + what; nothing for a mode outside 1..3.
std::string levelEvent(int mode, const char* what) {
    const char* prefix = mode == 1 ? "E_" : mode == 2 ? "M_" : mode == 3 ? "H_" : nullptr;
    return prefix ? std::string(prefix) + what : std::string();
}
int levelIndex(const Preferences& prefs, int mode) {
    const auto key = state::levelNumberKey(mode);
    return key ? state::get(prefs, *key) : 0;
}
}  // namespace

Ref<UI> UI::ui_Intance;

void UI::Start() {
    if (!ui_Intance) ui_Intance = refAs<UI>();
    engine().setTimeScale(1.0f);
    seenHides_ = engine().module<AppFocus>().hides();
    show(pausePanel, false);
    show(winPanel, false);
    show(failPanel, false);
    show(ratePanel, false);
    if (Counter) show(&Counter->entity(), false);
    const Preferences& prefs = engine().module<Preferences>();
    setSourceEnabled(music, state::isOn(prefs, state::kMusic));
    setSourceEnabled(sound, state::isOn(prefs, state::kSound));
    // Hits, swings and the bell are clips at a point, and the effects manager, the crowd and the
    // count have sources of their own: the engine's effects switch mutes them all.
    engine().module<AudioOut>().setEffectsEnabled(engine(), state::isOn(prefs, state::kSound));
}

void UI::setMusicFromSetting() {
    setSourceEnabled(music, state::isOn(engine().module<Preferences>(), state::kMusic));
}

void UI::freeze() {
    setSourceEnabled(music, false);
    engine().setTimeScale(0.0f);
}

void UI::onPause() {
    show(pausePanel, true);
    Invoke("Wait", kFreezeDelaySec);
}

void UI::Wait() {
    freeze();
    pauseHeld_ = shown(pausePanel);
}

bool UI::endPanelUp() const {
    return shown(winPanel) || shown(failPanel) || shown(ratePanel);
}

void UI::LateUpdate() {
    const AppFocus& focus = engine().module<AppFocus>();
    // The counter catches a hide that began and ended between two frames.
    const bool wentAway = focus.hidden() || focus.hides() != seenHides_;
    seenHides_ = focus.hides();
    if (wentAway) pauseWhileAway();
    // Whatever let time run again under the panel (a screen turned back from upright restores
    // the scale it found), the fight stays still until the player resumes.
    if (pauseHeld_ && shown(pausePanel) && engine().timeScale() > 0.0f) engine().setTimeScale(0.0f);
}

// The panel, and the freeze without the panel's usual delay: the front-end stops stepping
// frames while the game is hidden, so a delayed freeze would only come after the player is back.
void UI::pauseWhileAway() {
    if (endPanelUp() || pauseHeld_) return;
    if (!shown(pausePanel)) onPause();
    CancelInvoke("Wait");
    Wait();
    engine().emit("paused_while_away");
}

void UI::onResume() {
    // A resume inside the freeze delay would otherwise leave the scene frozen with no panel.
    CancelInvoke("Wait");
    pauseHeld_ = false;
    engine().setTimeScale(1.0f);
    show(pausePanel, false);
    setMusicFromSetting();
}

// A screen of the map that this build does not have yet leads back into the fight from its
// start instead, so no panel button is ever dead; the real screen is taken as soon as it is
// registered.
void UI::leaveTo(std::string_view scene) {
    pauseHeld_ = false;
    if (engine().hasScene(scene)) {
        engine().loadScene(scene);
        return;
    }
    logInfo("'" + std::string(scene) + "' is not in this build; starting the fight again");
    engine().emit("scene_stand_in",
                  {{"wanted", std::string(scene)}, {"loaded", std::string(state::kGamePlayScene)}});
    engine().loadScene(state::kGamePlayScene);
}

void UI::settlePendingEnd() {
    if (IsInvoking("WaitingForComplete")) {
        CancelInvoke("WaitingForComplete");
        recordWin();
    }
    if (IsInvoking("Waiting")) {
        CancelInvoke("Waiting");
        recordFail();
    }
}

void UI::onRestart() {
    settlePendingEnd();
    state::set(engine().module<Preferences>(), state::kGamePlay,
               std::string(state::kGamePlayRestart));
    engine().setTimeScale(1.0f);
    leaveTo(state::kLoadingScene);
}

void UI::onHome() {
    settlePendingEnd();
    engine().setTimeScale(1.0f);
    leaveTo(state::kMainMenuScene);
}

void UI::Modes() {
    settlePendingEnd();
    leaveTo(state::kModesSelectionScene);
}

void UI::OnNext() {
    settlePendingEnd();
    // With no mode on record there is no next level to name: the player picks a mode.
    const auto next = state::nextAfterWin(engine().module<Preferences>());
    leaveTo(next ? *next : state::kModesSelectionScene);
}

void UI::onKnockOut() {
    if (knockOut) knockOut->Play();
}

void UI::onFail() {
    onKnockOut();
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->RoundEnd("Enemy");
    Invoke("WaitForEndLoose", kPanelDelaySec);
}

void UI::WaitForEndLoose() {
    show(failPanel, true);
    engine().emit("panel_shown", {{"panel", "fail"}});
    Invoke("Waiting", kFreezeDelaySec);
}

void UI::Waiting() {
    recordFail();
    freeze();
}

void UI::recordFail() {
    const Preferences& prefs = engine().module<Preferences>();
    const int mode = state::get(prefs, state::kMode);
    if (const std::string ev = levelEvent(mode, "LevelFail"); !ev.empty())
        engine().module<Analytics>().CustomEvent(ev, "GamePlay", levelIndex(prefs, mode));
}

void UI::onLevelComplete() {
    onKnockOut();
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->RoundEnd("Player");
    Invoke("WaitForEndWin", kPanelDelaySec);
}

void UI::WaitForEndWin() {
    show(winPanel, true);
    Preferences& prefs = engine().module<Preferences>();
    const HealthManagerAccordingLevel* table = HealthManagerAccordingLevel::h_Instance.get();
    const int reward = table ? table->coins : 0;
    const int balance = state::addCoins(prefs, reward);
    if (totalRewardOfLevel) totalRewardOfLevel->text = std::to_string(reward);
    if (totalCoins) totalCoins->text = std::to_string(balance);
    engine().emit("panel_shown", {{"panel", "win"}, {"reward", reward}, {"coins", balance}});
    Invoke("WaitingForComplete", kFreezeDelaySec);
}

void UI::WaitingForComplete() {
    recordWin();
    freeze();
}

void UI::recordWin() {
    Preferences& prefs = engine().module<Preferences>();
    const int mode = state::get(prefs, state::kMode);
    if (const std::string ev = levelEvent(mode, "LevelWin"); !ev.empty()) {
        state::unlockLevelAfterWin(prefs);
        engine().module<Analytics>().CustomEvent(ev, "GamePlay", levelIndex(prefs, mode));
    }
}

void UI::LastCounter() {
    StartCoroutine(CounterAtEnd());
}

Co UI::CounterAtEnd() {
    co_await tb::Wait{0.5f};
    if (Counter) show(&Counter->entity(), true);
    if (!counterSound.empty())
        if (AudioSource* src = entity().get<AudioSource>())
            src->PlayOneShot(counterSound.front(), 1.0f);
    for (int n = 1; n <= 3; ++n) {
        if (Counter) Counter->text = std::to_string(n);
        engine().emit("pin_count", {{"count", n}});
        co_await tb::Wait{1.0f};
    }
    if (Counter) show(&Counter->entity(), false);
}

void UI::RateOnComplete() {
    engine().setTimeScale(0.0f);
    Preferences& prefs = engine().module<Preferences>();
    const int c = state::get(prefs, state::kGAMEOVER_COUNT, 0);
    if (c >= kRatePromptEvery - 1) {
        show(ratePanel, true);
        state::set(prefs, state::kGAMEOVER_COUNT, 0);
    } else {
        state::set(prefs, state::kGAMEOVER_COUNT, c + 1);
        show(ratePanel, false);
    }
}

void UI::onClickRate() {
    show(ratePanel, false);
    Preferences& prefs = engine().module<Preferences>();
    state::set(prefs, state::kGAMEOVER_COUNT, 0);
    if (engine().module<Reachability>().IsReachable()) {
        state::set(prefs, state::kRateUs, 2);
        engine().module<Links>().Open(storePageUrl);
    }
}

void UI::onClickLater() {
    state::set(engine().module<Preferences>(), state::kGAMEOVER_COUNT, 0);
    show(ratePanel, false);
}

// The prompt is shown with the scene frozen, so its one-second answers wait real time: a
// game-time delay would never arrive.
Co UI::AnswerLater(bool rate) {
    co_await WaitRealtime{kRateAnswerDelaySec};
    if (rate)
        onClickRate();
    else
        onClickLater();
}
void UI::onClickRate_4() {
    StartCoroutine(AnswerLater(true));
}
void UI::onClickRate_5() {
    StartCoroutine(AnswerLater(true));
}
void UI::onClickLater_2() {
    StartCoroutine(AnswerLater(false));
}
void UI::onClickLater_3() {
    StartCoroutine(AnswerLater(false));
}

void UI::PlayerHealth(float health) {
    if (healthImage) healthImage->setFillAmount(healthImage->fillAmount() - health / 1000.0f);
}

}  // namespace tb

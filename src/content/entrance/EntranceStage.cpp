#include "content/entrance/EntranceStage.h"

#include "content/CrowdMotion.h"
#include "content/roster/Roster.h"
#include "menus/MenuAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "presentation/AllCutSceneManager.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::content {

void EntranceStage::OnEnable() {
    t_ = 0.0f;
    opponentsOn_ = false;
    if (skipHint) skipHint->SetActive(false);
    if (sideName) sideName->text = playerSideName();
    if (cheer) applyMenuAudio(engine().module<Preferences>(), nullptr, &cheer->entity());
    if (crowd) crowd->setMode(CrowdMotion::Mode::Cheer);
}

namespace {
// The banner has room for one line: "A\n& B" reads "A & B".
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}
}  // namespace

// The partner is drawn when the versus screen starts, after the scene was built.
std::string EntranceStage::playerSideName() const {
    const Preferences& prefs = engine().module<Preferences>();
    if (state::get(prefs, state::kPlayers) != 2) return playerName;
    const int partner = state::wrestlerIndex(prefs, state::kS_Player);
    return playerName + " & " + roster()[static_cast<std::size_t>(partner)].displayName;
}

bool EntranceStage::anyOpponentShown() const {
    for (const Entity* e : opponents)
        if (e && e->activeSelf()) return true;
    return false;
}

void EntranceStage::Update() {
    t_ += time().deltaTime;
    if (skipHint && t_ >= kSkippableAfterSec && !skipHint->activeSelf()) skipHint->SetActive(true);
    if (!opponentsOn_ && anyOpponentShown()) {
        opponentsOn_ = true;
        if (sideName) sideName->text = oneLine(opponentNames);
        if (cheer && cheer->enabled()) cheer->Play();
    }
}

void EntranceStage::OnDisable() {
    if (crowd) crowd->setMode(CrowdMotion::Mode::Idle);
}

void EntranceStage::Skip() {
    // A tap in the first second is most likely the one that started the entrance.
    if (t_ < kSkippableAfterSec) return;
    if (AllCutSceneManager* all = AllCutSceneManager::all_Instance.get()) all->OnSkip();
}

}  // namespace tb::content

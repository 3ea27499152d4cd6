/*
 * Runs a timed celebration: OnEnable resets the clock and sets the dancers going, Update counts up
 * to the end, and a tap through Skip may end it sooner. Both ways meet in finish, whose flag keeps
 * the hand-over to AllCutSceneManager to once per showing.
 */
#include "content/versus/DanceEntrance.h"

#include "content/CrowdMotion.h"
#include "menus/MenuAudio.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "presentation/AllCutSceneManager.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::content {

void DanceEntrance::OnEnable() {
    t_ = 0.0f;
    finished_ = false;
    if (skipHint) skipHint->SetActive(false);
    if (dancer)
        if (Animator* a = dancer->get<Animator>()) {
            // Handing the animator its own controller puts it back at the start, as ComboPreview
            // does, so Win is set after it, not before.
            a->setController(a->controller());
            a->SetBool("Win", true);
        }
    const Preferences& prefs = engine().module<Preferences>();
    const bool tagTeam = state::get(prefs, state::kPlayers) == 2;
    const int partner = state::wrestlerIndex(prefs, state::kS_Player);
    for (std::size_t i = 0; i < partners.size(); ++i)
        if (Entity* p = partners[i]) {
            const bool on = tagTeam && static_cast<int>(i) == partner;
            p->SetActive(on);
            if (Animator* a = p->get<Animator>(); a && on) a->SetBool("Win", true);
        }
    applyMenuAudio(prefs, nullptr, crowdSound);
    if (crowd) crowd->setMode(CrowdMotion::Mode::Cheer);
}

void DanceEntrance::Update() {
    if (finished_) return;
    t_ += time().deltaTime;
    if (skipHint && t_ >= kSkippableAfterSec && !skipHint->activeSelf()) skipHint->SetActive(true);
    if (t_ >= kLengthSec) finish();
}

void DanceEntrance::Skip() {
    // A tap in the first second is most likely the one that started the entrance.
    if (finished_ || t_ < kSkippableAfterSec) return;
    finish();
}

void DanceEntrance::finish() {
    // Set before the hand-over, so a Skip or Update arriving during it returns at once.
    finished_ = true;
    if (crowd) crowd->setMode(CrowdMotion::Mode::Idle);
    if (AllCutSceneManager* all = AllCutSceneManager::all_Instance.get()) all->GamePlay_DanceCut();
}

}  // namespace tb::content

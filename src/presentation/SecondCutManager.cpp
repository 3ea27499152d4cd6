/*
 * Shows one side's wrestlers at a time on their markers, with the models and match type taken from
 * the stored preferences on each entry. Start shows the player's side and sets a timer that
 * switches on the opponents' path followers. EnemyEntry and Fade are registered by name and are
 * not called from within the class; count tells Fade which call is the closing one.
 */
#include "SecondCutManager.h"

#include "platform/animation/PathFollower.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiText.h"
#include "presentation/EntranceLineUp.h"
#include "presentation/OnStart.h"

namespace tb {

using entrance::show;

void SecondCutManager::Start() {
    count = 0;
    show(fade, false);
    YouEntry();
    Invoke("WaitingForOn", kSetOffSec);
}

void SecondCutManager::OnDisable() {
    // Drops the pending timers, so a late WaitForPlay cannot start the fight after the component
    // is disabled.
    CancelInvoke();
}

void SecondCutManager::YouEntry() {
    if (text) text->text = kYouText;
    const entrance::Sides s = entrance::readSides(engine().module<Preferences>());
    entrance::hideAll(Player);
    if (Entity* own = entrance::at(Player, s.player)) {
        show(own, true);
        // The player's own wrestler takes PP2 and the partner PP1, the same crossing as EP2 and
        // EP1 for the opponents.
        entrance::placeOn(own, PP2);
    }
    if (s.tagTeam)
        if (Entity* partner = entrance::at(Player, s.partner)) {
            show(partner, true);
            entrance::placeOn(partner, PP1);
        }
    entrance::hideAll(Enemy);
}

void SecondCutManager::EnemyEntry() {
    if (text) text->text = kOpponentText;
    const entrance::Sides s = entrance::readSides(engine().module<Preferences>());
    if (s.tagTeam) {
        entrance::hideAll(Enemy);
        for (Entity* e : Enemy) {
            if (!e) continue;
            if (e->name() == s.enemy1) {
                entrance::placeOn(e, EP2);
                show(e, true);
            } else if (e->name() == s.enemy2) {
                // Being an else branch, this leaves a model that matches both names on EP2 as the
                // first opponent.
                entrance::placeOn(e, EP1);
                show(e, true);
            }
        }
    } else {
        for (Entity* e : Enemy) {
            if (!e) continue;
            e->SetActive(false);
            if (e->name() == s.enemy1) {
                entrance::placeOn(e, EP2);
                e->SetActive(true);
            }
        }
    }
    entrance::hideAll(Player);
}

void SecondCutManager::Fade() {
    const int n = count;
    ++count;
    // n is the count before this call: the first call gets 0 and only fades, the second gets 1 and
    // also schedules the finish. WaitForPlay then hides the fade after 0.01 s, well ahead of Wait
    // at 3 s.
    if (n == 1) Invoke("WaitForPlay", kFinishAfterFadeSec);
    show(fade, true);
    Invoke("Wait", kFadeSec);
}

void SecondCutManager::WaitingForOn() {
    for (Entity* marker : {EP1, EP2})
        if (marker)
            if (auto* path = marker->get<PathFollower>()) path->setEnabled(true);
}

void SecondCutManager::Wait() {
    show(fade, false);
}

void SecondCutManager::WaitForPlay() {
    if (OnStart* start = OnStart::_Start.get()) start->OnSkip();
    show(fade, false);
}

}  // namespace tb

#include "CrowdReaction.h"

#include "CrowdMotion.h"
#include "fight/combat/UI.h"
#include "fight/core/ComboManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiText.h"

namespace tb::content {

void CrowdReaction::Update() {
    // The round end names the winner once a fighter is down, and again from the panel's
    // handler 10 s later: the crowd reacts to the fall, not to the paperwork.
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!sawKnockOut_ && cm && !cm->winnerPerson.empty()) {
        sawKnockOut_ = true;
        if (crowd) crowd->setMode(CrowdMotion::Mode::Cheer);
        Roar();
    }
    // Each count's "3" (the round end can run the count twice).
    const UI* hud = UI::ui_Intance.get();
    const UiText* counter = hud ? hud->Counter : nullptr;
    const bool three = counter && counter->entity().activeInHierarchy() && counter->text == "3";
    if (three && !sawThree_) Roar();
    sawThree_ = three;
}

void CrowdReaction::Roar() {
    if (source && swell) source->PlayOneShot(swell, volume);
}

}  // namespace tb::content

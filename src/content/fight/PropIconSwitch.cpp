#include "content/fight/PropIconSwitch.h"

#include "fight/core/ComboManager.h"
#include "platform/ui/UiText.h"

namespace tb::content::fight {

void PropIconSwitch::Update() {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return;
    // With no flag up (the attack under way) the control keeps the prop it last offered.
    if (!cm->isChairNear && !cm->isTableNear && !cm->isStairNear) return;
    auto show = [](Entity* icon, bool on) {
        if (icon && icon->activeSelf() != on) icon->SetActive(on);
    };
    show(chairIcon, cm->isChairNear);
    show(tableIcon, cm->isTableNear);
    show(stairIcon, cm->isStairNear);
    if (word) word->text = cm->isChairNear ? "CHAIR" : cm->isTableNear ? "TABLE" : "STEPS";
}

}  // namespace tb::content::fight

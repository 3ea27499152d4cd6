#include "ComboMeterBar.h"

#include "HealthSystem.h"
#include "platform/ui/UiImage.h"

namespace tb {

void ComboMeterBar::Awake() {
    // From creation, not from enabling: the bar must hear the bodies' first announcement, which
    // comes when they start.
    subscription_ =
        HealthSystem::subscribe([this](float f, Entity& fighter) { onChange(f, fighter); });
}

void ComboMeterBar::OnDestroy() {
    HealthSystem::unsubscribe(subscription_);
    subscription_ = 0;
}

void ComboMeterBar::onChange(float f, Entity& fighter) {
    if (!fighter.compareTag(fighterTag)) return;
    fraction_ = f;
    if (fill) fill->setFillAmount(f);
    if (!hideWhenEmptied) return;
    if (bar) bar->SetActive(true);
    // A pool that refills (a heal) keeps its bar; one left empty lets it go.
    CancelInvoke("HideBar");
    if (f <= 0.0f) Invoke("HideBar", hideDelaySec);
}

void ComboMeterBar::HideBar() {
    if (bar) bar->SetActive(false);
}

}  // namespace tb

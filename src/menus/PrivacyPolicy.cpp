#include "PrivacyPolicy.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "state/PrefRules.h"

namespace tb {

void PrivacyPolicy::Start() {
    // Marked as shown before the player agrees: quitting on the notice still counts.
    if (!state::startupFirstRun(engine().module<Preferences>())) {
        onclickAgree();
        return;
    }
    if (privacyPolicy) privacyPolicy->SetActive(true);
    if (splashScreen) splashScreen->SetActive(false);
}

void PrivacyPolicy::onclickAgree() {
    if (privacyPolicy) privacyPolicy->SetActive(false);
    if (splashScreen) splashScreen->SetActive(true);
}

}  // namespace tb

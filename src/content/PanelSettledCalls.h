#pragma once
// Rides on an end-of-match panel. The end flows freeze the scene a moment after their panel
// opens, and only then has the match fully ended (level unlocked, result sent); a call made
// earlier that stops time would keep those steps from ever coming. So once the panel is open
// and the scene has frozen, its wired calls run once; the HUD's rate check is one.
#include <vector>

#include "platform/core/Co.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiBinding.h"

namespace tb::content {

class PanelSettledCalls : public Component {
  public:
    std::vector<UiBinding> calls;
    // Real seconds the panel waits for the freeze; a scene still running by then is not at an
    // end of match, and the calls are left out.
    float settleLimitSec = 6.0f;

    void OnEnable() override;
    void OnDisable() override;
    void boundNames(BoundNames& out) const override;

  private:
    Co settle();
};

}  // namespace tb::content

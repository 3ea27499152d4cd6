#pragma once
// Start-up scene: the privacy notice on the very first run, the splash on every other.
#include "platform/scene/Component.h"

namespace tb {

class PrivacyPolicy : public Component {
  public:
    Entity* privacyPolicy = nullptr;  // the notice, with its agree control
    Entity* splashScreen = nullptr;

    void Start() override;
    void onclickAgree();

    TB_OPS(Component, PrivacyPolicy, t.add("onclickAgree", &Self::onclickAgree);)
};

}  // namespace tb

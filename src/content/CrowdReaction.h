#pragma once
// The crowd roars at the moments a wrestling crowd does: when a fighter goes down for good and
// when the referee's hand hits the mat for three. It watches the fight's end (the round's
// winner is named) and the HUD's pin count, cheers through the crowd's motion and plays the
// swell on its source, an effect the "Sound" setting switches with the murmur.
#include "platform/scene/Component.h"

namespace tb {
class AudioSource;
struct AudioClip;
}  // namespace tb

namespace tb::content {

class CrowdMotion;

class CrowdReaction : public Component {
  public:
    const AudioClip* swell = nullptr;
    AudioSource* source = nullptr;
    CrowdMotion* crowd = nullptr;  // optional: the figures jump up with the roar
    float volume = 1.0f;

    void Update() override;
    // The roar itself, for a scene control or an animation event as well as the watch.
    void Roar();

    TB_OPS(Component, CrowdReaction, t.add("Roar", &Self::Roar);)

  private:
    bool sawKnockOut_ = false;
    bool sawThree_ = false;
};

}  // namespace tb::content

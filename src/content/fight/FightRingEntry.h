#pragma once
// The ring entry's place, on the far side of the ring as the fight camera first looks: the
// exit point on the apron outside the ropes, facing in; the point inside the ropes the two
// wrestlers meet at; and a volume on the floor beyond the apron that puts any fighter who gets
// there back onto the apron. A tag-team match opens with it: one wrestler, drawn at the start,
// climbs in from the apron and the other walks over to meet him before the bell.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class Entery;
}

namespace tb::content::fight {

class RingEntryCue : public Component {
  public:
    Entery* entery = nullptr;
    bool done = false;

    void Start() override;
    void Update() override;
    // The side that climbs in ("Player" or "Enemy"), once drawn; empty before.
    const std::string& side() const { return side_; }

  private:
    std::string side_;
    double startedAt_ = 0.0;
};

Entery& buildRingEntry(SceneBuilder& b, Entity& root);

}  // namespace tb::content::fight

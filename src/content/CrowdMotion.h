#pragma once
// The crowd's life: every seated figure bobs a little each frame, out of step with its
// neighbours; idle is a slow sway, clapping a quick small bounce, cheering a jump off the seat.
// One component moves the whole crowd, so the figures carry no components of their own.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Op.h"
#include "platform/scene/Component.h"

namespace tb::content {

class CrowdMotion : public Component {
  public:
    enum class Mode : int { Idle = 0, Clap = 1, Cheer = 2 };

    struct Member {
        Entity* figure = nullptr;
        Vec3 seat{0.0f};     // local position at rest
        float phase = 0.0f;  // radians
    };

    // Filled when the crowd is built; the figures are children of this entity.
    std::vector<Member> members;

    Mode mode() const { return mode_; }
    void setMode(Mode m) { mode_ = m; }
    // By number, for the fight's dressing: 0 idle, 1 clap, 2 cheer; others are reported and
    // ignored.
    void SetMode(int m);

    // How high a member sits above its seat, metres, at `timeSec` in `mode`.
    static float liftM(Mode mode, float timeSec, float phase);

    void Update() override;

    TB_OPS(Component, CrowdMotion, t.add("SetMode", &Self::SetMode);)

  private:
    Mode mode_ = Mode::Idle;
};

}  // namespace tb::content

/*
 * Sets every figure's height afresh each frame from the clock, its own phase and the shared mode,
 * so no error builds up and a mode change shows at the next update.
 */
#include "CrowdMotion.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Entity.h"

namespace tb::content {

namespace {
struct Bob {
    float heightM, hz;
    bool bounce;  // |sin|: feet push off the seat and fall back, never below it
};
constexpr Bob kIdle{0.02f, 0.4f, false};
constexpr Bob kClap{0.035f, 2.6f, true};
constexpr Bob kCheer{0.16f, 1.8f, true};
constexpr float kTwoPi = 6.2831853f;
}  // namespace

float CrowdMotion::liftM(Mode mode, float timeSec, float phase) {
    const Bob& b = mode == Mode::Cheer ? kCheer : mode == Mode::Clap ? kClap : kIdle;
    const float s = dmath::sin(kTwoPi * b.hz * timeSec + phase);
    // Both forms stay at or above the seat: at s = -1 a clap is at its full 0.035 m, while idle,
    // shifted to run from 0 to 0.02 m, is at 0. Folding the sine doubles the rate, so cheering at
    // 1.8 Hz gives 3.6 hops a second.
    return b.bounce ? b.heightM * std::abs(s) : b.heightM * 0.5f * (s + 1.0f);
}

void CrowdMotion::SetMode(int m) {
    if (m < 0 || m > static_cast<int>(Mode::Cheer)) {
        logWarning("crowd: mode " + std::to_string(m) + " is not 0 (idle), 1 (clap) or 2 (cheer)");
        return;
    }
    mode_ = static_cast<Mode>(m);
}

void CrowdMotion::Update() {
    const float t = static_cast<float>(time().time);
    for (const Member& m : members) {
        if (!m.figure) continue;
        m.figure->transform().localPosition = m.seat + Vec3(0.0f, liftM(mode_, t, m.phase), 0.0f);
    }
}

}  // namespace tb::content

#pragma once

namespace tb {

inline constexpr float kFixedStepSec = 0.02f;      // 50 Hz of game time
inline constexpr float kMaxFrameDeltaSec = 1.0f / 3.0f;  // a longer stall is clamped
inline constexpr float kHeadlessFrameSec = 1.0f / 60.0f;

// The clock as components read it. During fixed steps deltaTime reads the fixed step.
struct Time {
    float deltaTime = 0.0f;          // scaled seconds this frame
    float unscaledDeltaTime = 0.0f;  // real seconds this frame
    float fixedDeltaTime = kFixedStepSec;
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    float timeScale = 1.0f;  // process-wide: survives scene loads
    long long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace tb

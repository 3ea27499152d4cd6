#pragma once
// The first run's choice of picture quality: it times the frames drawn at medium once the
// start-up's uploads are behind it, and picks the level whose frames fit, so a slow phone or a
// software rasterizer starts at low and a fast machine at high. Plain timing, no GL.
#include <optional>
#include <string_view>
#include <vector>

#include "Renderer.h"
#include "platform/store/Preferences.h"

namespace tb::render {

class QualityPick {
  public:
    static constexpr int kSkipFrames = 30;  // shader compiles and first uploads
    static constexpr int kTimedFrames = 90;
    static constexpr double kLowAboveMs = 30.0;   // medium misses 30 fps with no headroom
    // High draws one and a half times the pixels and adds the shadow map: on a software
    // rasterizer that costs five to six times medium's frame, so only a medium frame under
    // 5 ms leaves high at 30 fps.
    static constexpr double kHighBelowMs = 5.0;

    // One drawn frame's time; the pick once enough frames were timed, until then nothing.
    std::optional<Quality> add(double frameSec);
    // The level for a median frame time at medium.
    static Quality forMedianMs(double ms);
    // Once a drawn frame: the renderer takes the stored level under `key` (1..3, as the
    // settings write it); while none is stored it draws at medium and this times the frames,
    // then stores the pick, which the player may change later.
    void follow(Preferences& prefs, std::string_view key, Renderer& renderer, double frameSec);

  private:
    int seen_ = 0;
    std::vector<double> timesMs_;
};

}  // namespace tb::render

#pragma once
// The per-mode, per-level table: the opponent's attack pause, combo, hammer and prop damage,
// and the coins a win pays.
#include "platform/scene/Component.h"

namespace tb {

class HealthManagerAccordingLevel : public Component {
  public:
    float delayTime = 0.0f;  // seconds
    int comboPowerLess = 0;
    int hammerPowerLess = 0;
    int chairPowerLess = 0;
    int coins = 0;
    int levelNumber = 0;

    static Ref<HealthManagerAccordingLevel> h_Instance;

    void Start() override;

    struct Row {
        float delayTime;
        int comboPowerLess;
        int hammerPowerLess;  // -1: keeps the start value
        int chairPowerLess;   // -1: keeps the start value
        int coins;
    };
    // The row of a mode (1 to 3) and 0-based level index, or null outside the table.
    static const Row* row(int mode, int levelIndex);
};

}  // namespace tb

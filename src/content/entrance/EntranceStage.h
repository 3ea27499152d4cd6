#pragma once
// What every entrance cut-scene shows round its controller: the crowd on its feet and a cheer
// as each side comes on, the name of the side being shown, and "tap to skip" once a tap skips.
// A tap anywhere after the first second skips the entrance; skipping lands where watching it
// to the end lands, on what follows the entrance.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tb {
class AudioSource;
class UiText;
}  // namespace tb

namespace tb::content {

class CrowdMotion;

class EntranceStage : public Component {
  public:
    static constexpr float kSkippableAfterSec = 1.0f;

    Entity* skipHint = nullptr;
    UiText* sideName = nullptr;
    std::string playerName;
    std::string opponentNames;
    std::vector<Entity*> opponents;  // any of them shown: the opponents' side is on
    AudioSource* cheer = nullptr;    // again when the opponents come on
    CrowdMotion* crowd = nullptr;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Bound to the screen-wide skip control.
    void Skip();

    float elapsedSec() const { return t_; }
    bool opponentsOn() const { return opponentsOn_; }

    TB_OPS(Component, EntranceStage, t.add("Skip", &Self::Skip);)

  private:
    bool anyOpponentShown() const;
    std::string playerSideName() const;
    float t_ = 0.0f;
    bool opponentsOn_ = false;
};

}  // namespace tb::content

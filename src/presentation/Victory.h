#pragma once
// On every wrestler model of the walk-in entrance: reacts when its model walks into the walk's
// trigger volumes. "Stop" lifts him into the ring, "CameraRot" moves his side's camera on (lead
// wrestlers only), "Victory" ends his side's walk (lead wrestlers only). The end of a walk is
// taken once per volume: a body that steps out of it and back in does not start the side's
// ending again.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {

class Victory : public Component {
  public:
    static constexpr const char* kStopTag = "Stop";
    static constexpr const char* kCameraRotTag = "CameraRot";
    static constexpr const char* kVictoryTag = "Victory";
    static constexpr const char* kStairUpParam = "StairUp";

    Entity* entryPoint = nullptr;  // where the lead wrestler is put at a Stop volume
    Entity* entrSecond = nullptr;  // where the partner is put

    void OnTriggerEnter(Entity& other) override;

    void PlaceObj();
    Co WaitForEntry();
    Co WaitForGamePlay();

    // How often this model's walk has ended.
    int endsTaken() const { return endsTaken_; }

    TB_OPS(Component, Victory, t.add("PlaceObj", &Self::PlaceObj);
           t.add("WaitForEntry", &Self::WaitForEntry);
           t.add("WaitForGamePlay", &Self::WaitForGamePlay);)

  private:
    bool takeEnd(Entity& volume);
    std::vector<Ref<Entity>> endsReached_;
    int endsTaken_ = 0;
};

}  // namespace tb

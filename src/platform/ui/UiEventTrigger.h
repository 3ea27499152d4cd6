#pragma once
// Pointer down, drag and up of its entity, passed on to wired calls (which can read the event
// from UiSystem::currentEvent while they run) and to listeners that take the event itself.
//
// A trigger that listens to drags (a joystick) keeps its pointer wherever the pointer goes. One
// that does not is a control held while pressed: a finger sliding off it lets it go, and its up
// runs then, as a cancelled up, rather than when the finger is lifted somewhere else.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiPointerHandler.h"

namespace tb {

class UiEventTrigger : public Component, public UiPointerHandler {
  public:
    struct Entry {
        std::vector<UiBinding> calls;
        std::vector<std::function<void(const UiPointerEvent&)>> listeners;
        // `owner` and `via` name the trigger in the report of a call nothing answers.
        void run(const UiPointerEvent& e, const Component& owner, const char* via) const;
    };
    Entry pointerDown;
    Entry drag;
    Entry pointerUp;

    void onPointerDown(const UiPointerEvent& e) override { pointerDown.run(e, *this, kDownVia); }
    void onDrag(const UiPointerEvent& e) override { drag.run(e, *this, kDragVia); }
    void onPointerUp(const UiPointerEvent& e) override { pointerUp.run(e, *this, kUpVia); }
    bool releasesWhenLeft() const override { return drag.calls.empty() && drag.listeners.empty(); }
    void boundNames(BoundNames& out) const override;

  private:
    static constexpr const char* kDownVia = "UiEventTrigger pointerDown";
    static constexpr const char* kDragVia = "UiEventTrigger drag";
    static constexpr const char* kUpVia = "UiEventTrigger pointerUp";
};

}  // namespace tb

#pragma once
// Delayed calls and waiting sequences. Entries watch their owner's life token, so whatever
// is pending for a destroyed component (or a whole unloaded scene) never runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Co.h"
#include "platform/core/Ref.h"

namespace tb {

class Component;

class Scheduler {
  public:
    // A component's own operation by name after `delay` seconds of game time; `repeatSec` > 0
    // repeats it. Scheduling the same name twice gives two calls.
    void invoke(Component& owner, std::string name, double now, float delay,
                float repeatSec = -1.0f);
    // Engine-internal callback with the same lifetime rules (owner gone: dropped).
    void invokeFn(Component& owner, double now, float delay, std::function<void()> fn);
    void cancel(const Component& owner, std::string_view name);  // every pending call of that name
    void cancelAll(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view name) const;

    void addWait(const std::weak_ptr<CoFrame>& frame, const LifeWatch& owner, WaitClock clock,
                 double due, long long frame_no);

    // Runs everything due: game-time entries by (due, order), then real-time waits, then
    // sequences waiting for this frame. Work scheduled while running waits for a later pass.
    void run(double scaledNow, double unscaledNow, long long frameNo);

    std::size_t pendingCalls() const;
    std::size_t pendingWaits() const;
    void clear();

  private:
    struct Call {
        double due;
        unsigned long long order;
        float repeatSec;
        Component* target;
        LifeWatch alive;
        std::string name;
        std::function<void()> fn;
        bool done = false;
    };
    struct WaitEntry {
        double due;
        unsigned long long order;
        long long frameNo;
        std::weak_ptr<CoFrame> frame;
        LifeWatch alive;
    };
    void resume(const WaitEntry& w);

    std::vector<Call> calls_;
    std::vector<WaitEntry> scaledWaits_, unscaledWaits_, frameWaits_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace tb

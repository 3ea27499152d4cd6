/*
 * Holds delayed calls and suspended sequences, and on each run fires those that have come due. A
 * suspending sequence enters through suspendSequence, which turns its wait into an absolute time
 * for addWait; run later takes it out of its list and passes it to resume. One counter numbers
 * calls and waits alike, both to break ties and to separate work added during a pass. Owners are
 * watched through life tokens, which are checked before a stored owner is used.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/UnansweredNames.h"

namespace tb {

void suspendSequence(Co::Handle h, WaitClock clock, double seconds) {
    Component* owner = h.promise().owner;
    Engine& eng = owner->engine();
    const Time& t = eng.time();
    // Stays 0 for a frame wait, which run judges by its frame number instead.
    double due = 0.0;
    if (clock == WaitClock::Scaled) due = t.time + seconds;
    if (clock == WaitClock::Unscaled) due = t.unscaledTime + seconds;
    eng.scheduler().addWait(h.promise().frame, owner->lifeToken(), clock, due, t.frameCount);
}

void Scheduler::invoke(Component& owner, std::string name, double now, float delay,
                       float repeatSec) {
    // A negative delay counts as zero.
    calls_.push_back(Call{now + std::max(0.0f, delay),
                          nextOrder_++,
                          repeatSec,
                          &owner,
                          owner.lifeToken(),
                          std::move(name),
                          {},
                          false});
}

void Scheduler::invokeFn(Component& owner, double now, float delay, std::function<void()> fn) {
    calls_.push_back(Call{now + std::max(0.0f, delay),
                          nextOrder_++,
                          -1.0f,
                          &owner,
                          owner.lifeToken(),
                          {},
                          std::move(fn),
                          false});
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    // Only marks the entry, because an operation may cancel while run is walking calls_ by index.
    // Callbacks from invokeFn have no name and are passed over. The token check matters because a
    // new component can occupy a destroyed one's address.
    for (Call& c : calls_)
        if (c.target == &owner && !c.fn && c.name == name && !c.alive.expired()) c.done = true;
}

void Scheduler::cancelAll(const Component& owner) {
    // Callbacks added by invokeFn stay pending here as well.
    for (Call& c : calls_)
        if (c.target == &owner && !c.fn && !c.alive.expired()) c.done = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    for (const Call& c : calls_)
        if (!c.done && c.target == &owner && !c.fn && c.name == name && !c.alive.expired())
            return true;
    return false;
}

void Scheduler::addWait(const std::weak_ptr<CoFrame>& frame, const LifeWatch& owner,
                        WaitClock clock, double due, long long frameNo) {
    WaitEntry w{due, nextOrder_++, frameNo, frame, owner};
    switch (clock) {
        case WaitClock::Scaled:
            scaledWaits_.push_back(std::move(w));
            break;
        case WaitClock::Unscaled:
            unscaledWaits_.push_back(std::move(w));
            break;
        case WaitClock::Frame:
            frameWaits_.push_back(std::move(w));
            break;
    }
}

void Scheduler::run(double scaledNow, double unscaledNow, long long frameNo) {
    // Entries numbered from here on wait for a later pass. Without this, a zero-second unscaled
    // wait begun by a call below would resume in the same pass, as that list is scanned
    // afterwards.
    const unsigned long long limit = nextOrder_;
    // Game-time calls and game-time waits share one order, so a call and a sequence due at
    // the same moment run in the order they were scheduled.
    struct Due {
        double due;
        unsigned long long order;
        bool isCall;
        std::size_t index;
    };
    // Stores indices, not pointers, since calls made below may append to calls_ and move its
    // storage.
    std::vector<Due> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.done && c.order < limit && c.due <= scaledNow)
            due.push_back({c.due, c.order, true, i});
    }
    // Ready waits leave the member list before anything resumes, so a sequence can wait again at
    // once.
    std::vector<WaitEntry> readyWaits;
    std::erase_if(scaledWaits_, [&](WaitEntry& w) {
        if (w.alive.expired() || w.frame.expired()) return true;
        if (w.order < limit && w.due <= scaledNow) {
            readyWaits.push_back(std::move(w));
            return true;
        }
        return false;
    });
    for (std::size_t i = 0; i < readyWaits.size(); ++i)
        due.push_back({readyWaits[i].due, readyWaits[i].order, false, i});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    for (const Due& d : due) {
        if (!d.isCall) {
            resume(readyWaits[d.index]);
            continue;
        }
        Call& c = calls_[d.index];
        if (c.done) continue;  // cancelled by an earlier call of this pass
        if (c.alive.expired()) {
            c.done = true;
            continue;
        }
        // Copied out of c, because the operation may schedule more calls and leave that reference
        // dangling.
        Component* target = c.target;
        std::function<void()> fn = c.fn;
        std::string name = c.name;
        // Rescheduled before the call runs, so the operation can cancel its own repetition. The
        // next time counts from the due time, not from now: due at 1.0 with a 0.5 repeat and run
        // at 2.1, it fires once and becomes due at 1.5 for the next pass.
        if (c.repeatSec > 0.0f) {
            c.due += c.repeatSec;
            c.order = nextOrder_++;
        } else {
            // Set before the call, so isInvoking is already false inside a one-shot operation.
            c.done = true;
        }
        if (fn) {
            fn();
        } else if (!target->call(name)) {
            reportUnanswered(target->entity(), "delayed call of " + componentTypeName(*target),
                             &target->entity(), name);
        }
    }
    // Erasing has to wait until the loop ends, because its indices refer to positions in calls_.
    std::erase_if(calls_, [](const Call& c) { return c.done || c.alive.expired(); });

    // Unlike game-time entries, these resume in the order they were added, unscaled waits before
    // frame waits.
    std::vector<WaitEntry> ready;
    std::erase_if(unscaledWaits_, [&](WaitEntry& w) {
        if (w.alive.expired() || w.frame.expired()) return true;
        if (w.order < limit && w.due <= unscaledNow) {
            ready.push_back(std::move(w));
            return true;
        }
        return false;
    });
    std::erase_if(frameWaits_, [&](WaitEntry& w) {
        if (w.alive.expired() || w.frame.expired()) return true;
        // Strictly less: a wait begun in frame 10 resumes in frame 11 at the earliest.
        if (w.order < limit && w.frameNo < frameNo) {
            ready.push_back(std::move(w));
            return true;
        }
        return false;
    });
    for (const WaitEntry& w : ready) resume(w);
}

void Scheduler::resume(const WaitEntry& w) {
    // Checked again here, as a call or sequence earlier in the pass may have destroyed this owner.
    if (w.alive.expired()) return;
    std::shared_ptr<CoFrame> frame = w.frame.lock();
    if (!frame || frame->handle.done()) return;
    Component* owner = frame->handle.promise().owner;
    // The local reference keeps the frame alive even if the sequence stops itself.
    frame->running = true;
    frame->handle.resume();
    frame->running = false;
    // The sequence may have destroyed its owner while running, so the token is tested before the
    // pointer is used.
    if (frame->handle.done() && !w.alive.expired()) owner->pruneFinishedCoroutines();
}

std::size_t Scheduler::pendingCalls() const {
    // Cancelled and orphaned entries can linger until the next run and are left out.
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [](const Call& c) { return !c.done && !c.alive.expired(); }));
}

std::size_t Scheduler::pendingWaits() const {
    auto live = [](const std::vector<WaitEntry>& v) {
        return static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [](const WaitEntry& w) {
            return !w.alive.expired() && !w.frame.expired();
        }));
    };
    return live(scaledWaits_) + live(unscaledWaits_) + live(frameWaits_);
}

void Scheduler::clear() {
    // nextOrder_ keeps counting, so entries added later still sort after earlier ones.
    calls_.clear();
    scaledWaits_.clear();
    unscaledWaits_.clear();
    frameWaits_.clear();
}

}  // namespace tb

/*
 * Runs what components share: switching on and off, calls by name, delayed calls and waiting
 * sequences. Named calls go through the table from ops(), delayed ones through the engine's
 * scheduler, while sequences are kept in the component's own list and end with it.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

Component::Component() : life_(std::make_shared<const char>('c')) {}

Component::~Component() {
    // Frames hold pointers into this object: drop them before it goes.
    coroutines_.clear();
}

const OpTable& Component::opTable() {
    static const OpTable empty;
    return empty;
}

bool Component::answers(std::string_view op) const {
    return ops()->find(op) != nullptr;
}

bool Component::call(std::string_view op, const OpArg& arg) {
    const OpTable::Entry* e = ops()->find(op);
    if (!e) return false;
    e->call(*this, arg);
    return true;
}

Scene& Component::scene() const {
    return entity_->scene();
}
Engine& Component::engine() const {
    return entity_->scene().engine();
}
const Time& Component::time() const {
    return engine().time();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && entity_ && entity_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    // Read before enabled_ changes, because isActiveAndEnabled depends on it; afterwards OnDisable
    // would never be sent.
    const bool wasLive = isActiveAndEnabled() && awoken_;
    enabled_ = on;
    if (on && entity_) entity_->scene().relist(*this);
    // On an inactive entity or during a batch only the flag changes here, and no hook runs.
    if (!entity_ || !entity_->activeInHierarchy() || entity_->scene().inBatch()) return;
    if (on) {
        if (!awoken_) {
            // Set before the hook, so an Awake that toggles the component cannot start a second
            // Awake.
            awoken_ = true;
            Awake();
        }
        OnEnable();
        if (!started_) entity_->scene().queueStart(*this);
    } else if (wasLive) {
        OnDisable();
    }
}

void Component::Invoke(std::string_view op, float delaySec) {
    engine().scheduler().invoke(*this, std::string(op), engine().time().time, delaySec);
}

void Component::InvokeRepeating(std::string_view op, float delaySec, float repeatSec) {
    // A repeat of zero or less is passed on as -1.
    engine().scheduler().invoke(*this, std::string(op), engine().time().time, delaySec,
                                repeatSec > 0.0f ? repeatSec : -1.0f);
}

void Component::CancelInvoke(std::string_view op) {
    engine().scheduler().cancel(*this, op);
}
void Component::CancelInvoke() {
    engine().scheduler().cancelAll(*this);
}
bool Component::IsInvoking(std::string_view op) const {
    return engine().scheduler().isInvoking(*this, op);
}

CoHandle Component::StartCoroutine(Co co) {
    if (!co.valid()) return {};
    if (!entity_ || !entity_->activeInHierarchy() || destroyPending_) {
        logWarning("waiting sequence refused: entity '" +
                   (entity_ ? entity_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    // The sequence is given its owner and listed before it first runs, since its body may use
    // both. The local frame pointer keeps it alive through resume even if the body calls
    // StopAllCoroutines.
    Co::Handle h = co.release();
    auto frame = std::make_shared<CoFrame>(h);
    h.promise().owner = this;
    h.promise().frame = frame;
    coroutines_.push_back(frame);
    CoHandle watch = frame;
    // Runs at once up to its first wait, as a sequence started from game code expects.
    frame->running = true;
    h.resume();
    frame->running = false;
    // A sequence that never waits is already done here and leaves the list at once.
    if (h.done()) pruneFinishedCoroutines();
    return watch;
}

void Component::StopCoroutine(const CoHandle& h) {
    // A handle whose sequence is gone locks to null, so stopping it twice is harmless.
    auto target = h.lock();
    if (!target) return;
    std::erase_if(coroutines_, [&](const std::shared_ptr<CoFrame>& f) { return f == target; });
}

void Component::StopAllCoroutines() {
    coroutines_.clear();
}

std::size_t Component::runningCoroutines() const {
    // Finished frames can stay listed until the next prune, so the list's size alone would count
    // too many.
    return static_cast<std::size_t>(std::count_if(coroutines_.begin(), coroutines_.end(),
                                                  [](const auto& f) { return !f->handle.done(); }));
}

void Component::pruneFinishedCoroutines() {
    std::erase_if(coroutines_, [](const std::shared_ptr<CoFrame>& f) {
        return !f->running && f->handle.done();
    });
}

}  // namespace tb

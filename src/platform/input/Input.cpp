/*
 * Queues raw touch, mouse and key events and turns them once per frame into the state that the
 * getters report. The push and set methods only append; beginFrame first releases everything if
 * the app has been hidden, then advance applies the queue. An event that follows a press or
 * release of the same finger, button or key is held over, so a quick tap is still seen as down in
 * one frame and up in a later one. Named axes are eased last, from the keys then held, so
 * beginFrame has to run before a frame's queries.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <utility>

#include "platform/services/AppFocus.h"

namespace tb {

Input::Input() {
    // Negative keys come first: S or Down pulls the axis to -1, W or Up to +1.
    defineAxis("Vertical", {Key::S, Key::Down}, {Key::W, Key::Up});
    defineAxis("Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right});
    defineButton("Punch", {Key::J});
    defineButton("Kick", {Key::K});
}

void Input::pushTouch(int fingerId, TouchPhase phase, Vec2 pos) {
    if (phase == TouchPhase::Stationary) return;  // the frame works that out itself
    queue_.push_back({Source::Touch, fingerId, phase, false, pos});
}

void Input::setMouseButton(int button, bool down, Vec2 pos) {
    // advance indexes mouse_ with this number directly, so the range has to hold here.
    assert(button >= 0 && button < kMouseButtons && "mouse button out of range");
    // Began is only a filler: for a button, advance looks at the phase just to recognise Canceled.
    queue_.push_back({Source::Mouse, button, TouchPhase::Began, down, pos});
}

void Input::setMousePosition(Vec2 pos) {
    queue_.push_back({Source::MouseMove, 0, TouchPhase::Moved, false, pos});
}

void Input::setKey(Key key, bool down) {
    queue_.push_back({Source::Key, static_cast<int>(key), TouchPhase::Began, down, {}});
}

void Input::pressBack() {
    // Both events are queued together, yet advance holds the release over, so Back reads as down
    // for one frame and up in the next.
    setKey(Key::Back, true);
    setKey(Key::Back, false);
}

void Input::defineAxis(std::string name, std::vector<Key> negative, std::vector<Key> positive) {
    // Defining a name again replaces its keys and resets its value to zero.
    axes_[std::move(name)] = Axis{std::move(negative), std::move(positive), 0.0f};
}

void Input::defineButton(std::string name, std::vector<Key> keys) {
    buttons_[std::move(name)] = std::move(keys);
}

void Input::beginFrame(Engine& engine) {
    // While the game was hidden the page or window may have missed the ends of presses begun
    // before: a finger lifted in another app never comes back up here. Nothing is held after a
    // hide, so no control stays pressed and no key walks the wrestler on its own.
    if (const AppFocus* focus = engine.findModule<AppFocus>();
        focus && focus->hides() != hidesSeen_) {
        // Recorded at once, so however many hides have passed, they cause a single release.
        hidesSeen_ = focus->hides();
        letGoOfEverything();
    }
    // Real time keeps the axes moving even when the game's time scale is zero.
    advance(engine.time().unscaledDeltaTime);
}

void Input::letGoOfEverything() {
    // Ahead of whatever else is queued, so a press that came in since begins after the release.
    std::deque<RawEvent> ends;
    // Touches that ended last frame are included too; advance removes them before it reads these
    // events, and applyTouch then finds no match.
    for (const Touch& t : touches_)
        ends.push_back({Source::Touch, t.fingerId, TouchPhase::Canceled, false, t.position});
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouse_[b].held)
            ends.push_back({Source::Mouse, b, TouchPhase::Canceled, false, mousePos_});
    for (const auto& [k, state] : keys_)
        if (state.held)
            ends.push_back({Source::Key, static_cast<int>(k), TouchPhase::Began, false, {}});
    queue_.insert(queue_.begin(), ends.begin(), ends.end());
}

// touches_ and touchPrevPos_ run in parallel, index for index, so an entry must be added to or
// removed from both together.
void Input::applyTouch(const RawEvent& ev) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == ev.id; });
    if (ev.phase == TouchPhase::Began) {
        touches_.push_back({ev.id, ev.pos, Vec2(0.0f), TouchPhase::Began});
        touchPrevPos_.push_back(ev.pos);
        return;
    }
    if (it == touches_.end()) return;  // a finger we never saw go down
    const std::size_t i = static_cast<std::size_t>(it - touches_.begin());
    it->position = ev.pos;
    // Measured from the frame's starting position, so several moves add up: from 100 to 110 and
    // then 125 gives 25, not 15.
    it->deltaPosition = ev.pos - touchPrevPos_[i];
    it->phase = ev.phase;
}

void Input::advance(float dt) {
    // Last frame's ends are gone; the rest stand still until an event says otherwise.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        // The loop runs backwards so that erasing an entry does not shift one still to be visited.
        const TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            touchPrevPos_.erase(touchPrevPos_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = Vec2(0.0f);
        touchPrevPos_[i] = touches_[i].position;
    }
    // These flags last a single frame, while held persists until a release event arrives.
    for (auto& m : mouse_) m.down = m.up = m.cancelled = false;
    for (auto& [k, s] : keys_) s.down = s.up = false;
    mousePrevPos_ = mousePos_;

    // Subjects that began or ended in this frame keep their later events for the next one.
    std::set<std::pair<Source, int>> changed;
    std::deque<RawEvent> later;
    for (const RawEvent& ev : queue_) {
        const Source subjectSource = ev.source == Source::MouseMove ? Source::Mouse : ev.source;
        const auto subject = std::make_pair(subjectSource, ev.id);
        if (ev.source == Source::MouseMove) {
            mousePos_ = ev.pos;
            continue;
        }
        // Once a subject has changed, its remaining events are all held over in order. A key going
        // down, up and down again within one frame is therefore spread over three.
        if (changed.count(subject)) {
            later.push_back(ev);
            continue;
        }
        switch (ev.source) {
            case Source::Touch:
                if (ev.phase == TouchPhase::Began && isDown(ev.id)) {
                    // A finger that goes down again lost its end on the way: the old touch is
                    // cancelled now, so nothing stays held by it, and the new one begins next.
                    applyTouch({ev.source, ev.id, TouchPhase::Canceled, false, touchAt(ev.id)});
                    changed.insert(subject);
                    later.push_back(ev);
                    break;
                }
                applyTouch(ev);
                // Moves do not close the subject, so a run of moves and the lift that follows it
                // fit into one frame.
                if (ev.phase != TouchPhase::Moved) changed.insert(subject);
                break;
            case Source::Mouse: {
                mousePos_ = ev.pos;
                KeyState& s = mouse_[ev.id];
                // A repeated press or release changes nothing and does not use up the button's one
                // change for the frame.
                if (s.held == ev.down) break;
                s.held = ev.down;
                (ev.down ? s.down : s.up) = true;
                // Marks a release forced by letGoOfEverything, so mouseUpCancelled can tell it
                // from a real one.
                s.cancelled = !ev.down && ev.phase == TouchPhase::Canceled;
                changed.insert(subject);
                break;
            }
            case Source::Key: {
                KeyState& s = keys_[static_cast<Key>(ev.id)];
                // Key auto-repeat ends here: a second down while held raises no new down flag.
                if (s.held == ev.down) break;
                s.held = ev.down;
                (ev.down ? s.down : s.up) = true;
                changed.insert(subject);
                break;
            }
            case Source::MouseMove:
                break;
        }
    }
    // Held-over events stay at the front, ahead of whatever is queued before the next frame.
    queue_ = std::move(later);
    mouseDelta_ = mousePos_ - mousePrevPos_;

    for (auto& [name, axis] : axes_) {
        // Zero when neither side is held or both are; the value then decays at the gravity rate.
        const float target = static_cast<float>(rawAxis(axis));
        if (target != 0.0f) {
            // Reversing snaps through zero, so a turn does not have to unwind first.
            if (axis.value * target < 0.0f) axis.value = 0.0f;
            // moveTowards stops exactly on the target, so a held key settles at 1 or -1 without
            // overshooting.
            axis.value = moveTowards(axis.value, target, kAxisSensitivityPerSec * dt);
        } else {
            axis.value = moveTowards(axis.value, 0.0f, kAxisGravityPerSec * dt);
        }
    }
}

bool Input::isDown(int fingerId) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
        // An ended touch stays listed until the next advance so that it can be read, but no longer
        // counts as down.
        return t.fingerId == fingerId && t.phase != TouchPhase::Ended &&
               t.phase != TouchPhase::Canceled;
    });
}

Vec2 Input::touchAt(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return t.position;
    // An unknown finger reads as the origin; advance avoids this by asking isDown first.
    return Vec2(0.0f);
}

const Touch& Input::getTouch(int index) const {
    assert(index >= 0 && index < touchCount() && "touch index out of range");
    // The reference holds only until the next advance, which may add or erase touches.
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int b) const {
    // Unlike setMouseButton, the queries accept any number and read an unknown button as not
    // pressed.
    return b >= 0 && b < kMouseButtons && mouse_[b].held;
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < kMouseButtons && mouse_[b].down;
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < kMouseButtons && mouse_[b].up;
}
bool Input::mouseUpCancelled(int b) const {
    return GetMouseButtonUp(b) && mouse_[b].cancelled;
}

const Input::KeyState& Input::keyState(Key k) const {
    // Keys without any event share this one state, so a query adds nothing to keys_.
    static const KeyState kNone;
    auto it = keys_.find(k);
    return it == keys_.end() ? kNone : it->second;
}

bool Input::GetKey(Key k) const {
    return keyState(k).held;
}
bool Input::GetKeyDown(Key k) const {
    return keyState(k).down;
}
bool Input::GetKeyUp(Key k) const {
    return keyState(k).up;
}

int Input::rawAxis(const Axis& a) const {
    const auto anyHeld = [this](const std::vector<Key>& ks) {
        return std::any_of(ks.begin(), ks.end(), [this](Key k) { return GetKey(k); });
    };
    // Opposite keys cancel out, and two keys on the same side still count as one.
    return (anyHeld(a.positive) ? 1 : 0) - (anyHeld(a.negative) ? 1 : 0);
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    // The eased value from the last advance; an unknown name reads as zero.
    return it == axes_.end() ? 0.0f : it->second.value;
}

float Input::GetAxisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    // Skips the easing and jumps straight between -1, 0 and 1.
    return it == axes_.end() ? 0.0f : static_cast<float>(rawAxis(it->second));
}

bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [this](Key k) { return GetKey(k); });
}

bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    // Each bound key counts by itself, so pressing a second one while the first is held reports
    // down again.
    return std::any_of(it->second.begin(), it->second.end(),
                       [this](Key k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    // Likewise true once one bound key is released, even if another is still held.
    return std::any_of(it->second.begin(), it->second.end(), [this](Key k) { return GetKeyUp(k); });
}

}  // namespace tb

/*
 * Builds camera flights out of tween components and keeps track of the ones it added. move()
 * clears the previous flight, adds a rotation and a position tween and records both in added_;
 * prune() and clear() later destroy them through the scene. The field-of-view tween belongs to the
 * scene, so it is only retargeted and never recorded.
 */
#include "EntranceCamera.h"

#include <algorithm>

#include "platform/animation/TweenFOV.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tb {

CameraKey sceneTweenTargets(const Entity& camera) {
    CameraKey k;
    // The camera's own pose and lens are read first, then overwritten by the end value of each
    // tween found, so a tween still running gives its goal and not its present value.
    k.pos = camera.transform().localPosition;
    k.rot = camera.transform().localEulerAngles();
    if (const Camera* lens = camera.get<Camera>()) k.fov = lens->fieldOfViewDeg;
    // get() hands back the first of a kind: the one the scene set up, not a flight's.
    if (const auto* p = camera.get<TweenPosition>()) k.pos = p->to;
    if (const auto* r = camera.get<TweenRotation>()) k.rot = r->to;
    if (const auto* f = camera.get<TweenFOV>()) k.fov = f->to;
    return k;
}

EntranceCamera::Move EntranceCamera::move(Entity& camera, const CameraKey& from,
                                          const CameraKey& to, float sec, bool holdRotation) {
    // One flight at a time: a move called before the last one landed takes over from it.
    clear();
    Move m;
    TweenRotation& rot =
        TweenRotation::Begin(camera, sec, holdRotation ? to.rot : from.rot, to.rot);
    TweenPosition& pos = TweenPosition::Begin(camera, sec, from.pos, to.pos);
    m.rot = rot.refAs<TweenRotation>();
    m.pos = pos.refAs<TweenPosition>();
    added_.push_back(m.rot);
    added_.push_back(m.pos);
    // Without such a tween the lens stays as it is and the returned fov reference is empty.
    if (TweenFOV* fov = camera.get<TweenFOV>()) {
        fov->from = from.fov;
        fov->to = to.fov;
        fov->durationSec = sec;
        m.fov = fov->refAs<TweenFOV>();
    }
    return m;
}

void EntranceCamera::prune() {
    std::erase_if(added_, [](const Ref<Tween>& t) {
        // A tween already destroyed elsewhere leaves an empty reference, which is simply dropped.
        if (!t) return true;
        if (!t->finished()) return false;
        t->entity().scene().destroy(*t);
        return true;
    });
}

void EntranceCamera::clear() {
    for (const Ref<Tween>& t : added_)
        if (t) t->entity().scene().destroy(*t);
    added_.clear();
}

// Empty references are not counted, so the result can be lower than the size of added_. Right
// after a move it is 2.
std::size_t EntranceCamera::live() const {
    return static_cast<std::size_t>(std::count_if(
        added_.begin(), added_.end(), [](const Ref<Tween>& t) { return static_cast<bool>(t); }));
}

}  // namespace tb

// The fight camera during a tag. The tag flies the camera with its own tweens to the tag view, a
// pose in the space the camera hangs in, holds it while the tag runs, and flies it back to the
// rig's rest pose once the partner is in. That space normally rides with the rig, which drifts
// and turns with the bodies; for the tag it is anchored once, in the arena, so that the view
// lands on a fixed shot of the whole tag (the wrestler going out, his corner, the partner on the
// apron and the wrestler waiting for him) from inside the cage. The space glides from the rig to
// that anchor as the view's flight goes, and back to the rig as the return's goes, so the camera
// never cuts and ends exactly on the rig's rest pose; the fight's framing goes on from there.
#include <algorithm>

#include "CameraFraming.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/scene/Entity.h"

namespace tb {

namespace {
bool running(const Tween* t) {
    return t && t->enabled() && !t->finished();
}

// The camera's tweens ease in and out; the space's glide keeps in step with them.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

constexpr float kTagLineCostPerDeg = 1.6f;

float yawOfDir(const Vec3& dir) {
    return dmath::atan2(dir.x, dir.z) / kDegToRad;
}
}  // namespace

CameraFraming::TagView CameraFraming::tagViewPhase() const {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return TagView::None;
    if (cm->tagRunning()) return TagView::Held;
    // The return's last step lands on the rest pose and stops its tween in the same frame.
    if (cm->pos && (running(cm->pos) || (tagView_ == TagView::Returning && cm->pos->finished())))
        return TagView::Returning;
    return TagView::None;
}

// The one shot of the whole tag: whoever of the tagging side is up, his corner, the partner
// waiting there and the other side's wrestler, whom the partner walks up to.
void CameraFraming::anchorTagView() {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    const LevelManager* lm = LevelManager::level_Manager.get();
    tagAnchored_ = false;
    if (!cm || !lm || !endShotSpace) return;
    const bool playerTags = cm->tagSide() == "Player";
    Fighters pair;
    pair.a = cm->tagWalker();
    pair.b = playerTags ? lm->enemyComboBody() : lm->playerComboBody();
    if (!pair.a || !pair.b) return;
    Problem p = problemFor(pair, yawOfDir(camera->transform().forward()), 0.0f);
    p.lineWeight = 0.0f;
    std::vector<Vec3> feet{pair.a->transform().position(), pair.b->transform().position()};
    const Entity* corner = playerTags ? cm->tempPos : cm->tempPos_E;
    const int partner = playerTags ? lm->s_playerRand : lm->s_enemyRand;
    const Entity* standby = LevelManager::at(playerTags ? lm->s_Player : lm->s_Enemy, partner);
    for (const Entity* e : {corner, standby}) {
        if (!e) continue;
        const Vec3 at = e->transform().position();
        feet.push_back(at);
        for (float up : {0.0f, headUpM}) p.points.push_back(at + Vec3(0.0f, up, 0.0f));
    }
    // The partner walks from his corner to the wrestler waiting for him, and the hand touch is
    // made across that corner: a view along the line from the corner to the waiting man would
    // hide one of them behind another.
    if (corner) {
        const Vec3 from = corner->transform().position();
        const Vec3 across = pair.b->transform().position() - from;
        const Vec3 line = glm::length(Vec2(across.x, across.z)) > 0.3f ? across : -from;
        if (glm::length(Vec2(line.x, line.z)) > 1e-3f) {
            p.lineYawDeg = yawOfDir(line);
            p.lineWeight = kTagLineCostPerDeg;
        }
    }
    Vec3 sum(0.0f);
    for (const Vec3& f : feet) sum += f;
    p.aim = sum / static_cast<float>(feet.size()) + Vec3(0.0f, aimUpM, 0.0f);
    const Shot s = solve(p, yawOfDir(camera->transform().forward()));
    const TweenPosition* tp = camera->get<TweenPosition>();
    const TweenRotation* tr = camera->get<TweenRotation>();
    const Vec3 toPos = tp ? tp->to : Vec3(0.0f);
    const Quat toRot = tr ? quatFromEulerDeg(tr->to) : identityQuat();
    const Vec3 scale = endShotSpace->transform().lossyScale();
    tagSpaceRot_ = s.rotation * glm::inverse(toRot);
    tagSpaceAt_ = s.eye - tagSpaceRot_ * (toPos * scale);
    tagAnchored_ = true;
    // The view's flight starts where the camera is shown, now in the anchored space, and turns
    // the short way there.
    Transform& space = endShotSpace->transform();
    space.setPosition(tagSpaceAt_);
    space.setRotation(tagSpaceRot_);
    Transform& t = camera->transform();
    if (!started_) {
        lastEye_ = t.position();
        lastRot_ = t.rotation();
    }
    if (TweenPosition* flight = camera->get<TweenPosition>()) {
        flight->from = space.inverseTransformPoint(lastEye_);
        t.localPosition = flight->value(flight->factor() > 0.0f ? smooth(flight->factor()) : 0.0f);
    }
    if (TweenRotation* turn = camera->get<TweenRotation>()) {
        turn->from = eulerNearDeg(glm::inverse(tagSpaceRot_) * lastRot_, turn->to);
        t.setLocalEulerAngles(turn->value(turn->factor() > 0.0f ? smooth(turn->factor()) : 0.0f));
    }
}

bool CameraFraming::frameTag() {
    const TagView phase = tagViewPhase();
    const TagView before = tagView_;
    if (phase == TagView::Held && before != TagView::Held) anchorTagView();
    const ComboManager* cm = ComboManager::cm_Instance.get();
    tagView_ = phase;
    if (phase == TagView::None) {
        if (before != TagView::None) resumeFrom(lastEye_, lastRot_);
        return false;
    }
    Transform& t = camera->transform();
    if (phase == TagView::Held) {
        // The view's tweens have landed: their targets hold, whatever else moved the camera.
        const TweenPosition* tp = camera->get<TweenPosition>();
        const TweenRotation* tr = camera->get<TweenRotation>();
        if (tp && !running(tp)) t.localPosition = tp->to;
        if (tr && !running(tr)) t.setLocalEulerAngles(tr->to);
        if (endShotSpace && tagAnchored_) {
            endShotSpace->transform().setPosition(tagSpaceAt_);
            endShotSpace->transform().setRotation(tagSpaceRot_);
        }
        Vec3 eye;
        Quat rot;
        tweenedPose(eye, rot);
        place(keepInside(eye, rot * Vec3(0.0f, 0.0f, 1.0f), boundsMin, boundsMax), rot);
        return true;
    }
    // The return: the space rides with the rig again, and the camera goes from the view it showed
    // to the rig's rest pose (kept inside the cage) as the return's tweens go. Both ends are inside
    // the cage's box, and so is every pose between them.
    if (before != TagView::Returning) {
        returnFromEye_ = lastEye_;
        returnFromRot_ = lastRot_;
        if (endShotSpace) {
            endShotSpace->transform().localPosition = Vec3(0.0f);
            endShotSpace->transform().localRotation = identityQuat();
        }
    }
    const Transform& space = (endShotSpace ? endShotSpace : camera->parent())->transform();
    const Vec3 restEye = space.transformPoint(restPos);
    const Quat restRot = space.rotation() * quatFromEulerDeg(restEulerDeg);
    const Vec3 restFwd = restRot * Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 restKept = keepInside(restEye, restFwd, boundsMin, boundsMax);
    const float k = smooth(cm->pos->factor());
    place(glm::mix(returnFromEye_, restKept, k), tb::slerp(returnFromRot_, restRot, k));
    if (!running(cm->pos)) {
        // Landed: the fight's framing goes on from here next frame.
        tagView_ = TagView::None;
        resumeFrom(lastEye_, lastRot_);
    }
    return true;
}

// The framing's eased state taken from a shown pose, so its next shot starts there and eases
// out to the fighters, backing off too without a jump.
void CameraFraming::resumeFrom(const Vec3& eye, const Quat& rot) {
    const Vec3 fwd = rot * Vec3(0.0f, 0.0f, 1.0f);
    const float horizontal = glm::length(Vec2(fwd.x, fwd.z));
    if (horizontal < 1e-4f) {
        started_ = false;
        return;
    }
    yawDeg_ = yawOfDir(fwd);
    pitchDeg_ = dmath::atan2(-fwd.y, horizontal) / kDegToRad;
    // Looking at the fighters from there, no farther than the cage lets the aim stand.
    const Fighters f = currentFighters();
    Vec3 mid(0.0f);
    int n = 0;
    for (const Entity* body : {f.a, f.b})
        if (body) {
            mid += body->transform().position();
            ++n;
        }
    const float ahead = roomBehind(eye, -fwd, boundsMin, boundsMax);
    const float toThem = n ? glm::dot(mid / static_cast<float>(n) + Vec3(0.0f, aimUpM, 0.0f) - eye, fwd)
                           : nearestM;
    distanceM_ = std::clamp(toThem, std::min(1.0f, ahead), std::max(std::min(nearestM, ahead), 0.0f));
    aim_ = eye + fwd * distanceM_;
    started_ = true;
    easingBack_ = true;
}

}  // namespace tb

#include "CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CameraWeaponView.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/User_Stats.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"

namespace tb {

namespace {

constexpr float kYawStepDeg = 15.0f;
constexpr float kPitchesDeg[] = {15.0f, 25.0f, 38.0f};
constexpr float kPitchCostPerDeg = 0.6f;
constexpr float kTurnCostPerDeg = 0.5f;
constexpr float kMisfitCost = 1000.0f;
constexpr float kMisfitCostPerM = 200.0f;
constexpr float kBlockedCost = 300.0f;
constexpr float kSlackM = 0.25f;         // beyond the least distance that shows everyone
constexpr float kNearClipSlackM = 0.3f;  // nothing that must show may come this near the clip
constexpr float kPitchDegPerSec = 40.0f;
constexpr float kLineCostPerDeg = 1.6f;  // per degree nearer the fighters' line than...
constexpr float kSideBySideDeg = 75.0f;  // ...this, where they stand side by side on screen
constexpr float kLineNoiseM = 0.3f;      // closer than this the line through their feet is noise
constexpr float kNearLineDeg = 35.0f;    // a view this near the line hides one: it turns in a hurry
constexpr float kCrampedHurry = 4.0f;    // how much faster a shot that misses someone moves
constexpr float kOverShoulderHurry = 2.0f;   // and one that looks over a wrestler's shoulder
constexpr float kExchangeWishPerDeg = 1.5f;  // the rig's turn during an exchange is the story

Vec3 forwardOf(float yawDeg, float pitchDeg) {
    const float y = yawDeg * kDegToRad, p = pitchDeg * kDegToRad;
    return {dmath::sin(y) * dmath::cos(p), -dmath::sin(p), dmath::cos(y) * dmath::cos(p)};
}

float yawOf(const Vec3& dir) {
    return dmath::atan2(dir.x, dir.z) / kDegToRad;
}

// Signed shortest turn from a to b, in (-180, 180].
float turnBetween(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool inside(const Vec3& p, const Vec3& lo, const Vec3& hi, float slackM = 1e-4f) {
    for (int i = 0; i < 3; ++i)
        if (p[i] < lo[i] - slackM || p[i] > hi[i] + slackM) return false;
    return true;
}

bool segmentHitsBox(const Vec3& from, const Vec3& to, const CameraFraming::Obstacle& b) {
    float enter = 0.0f, leave = 1.0f;
    const Vec3 d = to - from;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (from[i] < b.min[i] || from[i] > b.max[i]) return false;
            continue;
        }
        float t0 = (b.min[i] - from[i]) / d[i], t1 = (b.max[i] - from[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The share of the remaining way an eased value covers in dt: frame-rate independent.
float glide(float dtSec, float timeConstantSec) {
    if (timeConstantSec <= 0.0f) return 1.0f;
    return 1.0f - dmath::exp(-dtSec / timeConstantSec);
}

Vec3 posedPoint(const Entity& e) {
    return Vec3(Renderable::posedWorldMatrix(e)[3]);
}

}  // namespace

// The camera's pose as its own tweens put it this frame. Others may have posed the camera since
// (the fight manager takes a close-up while a fighter is down): the tweens' values stand.
void CameraFraming::tweenedPose(Vec3& eye, Quat& rot) const {
    const Transform& t = camera->transform();
    Vec3 local = t.localPosition;
    Quat localRot = t.localRotation;
    if (const TweenPosition* tp = camera->get<TweenPosition>(); tp && tp->enabled())
        local = tp->value(tp->easedFactor());
    if (const TweenRotation* tr = camera->get<TweenRotation>(); tr && tr->enabled())
        localRot = quatFromEulerDeg(tr->value(tr->easedFactor()));
    if (const Entity* parent = camera->parent()) {
        eye = parent->transform().transformPoint(local);
        rot = parent->transform().rotation() * localRot;
    } else {
        eye = local;
        rot = localRot;
    }
}

Vec3 CameraFraming::eulerNearDeg(const Quat& q, const Vec3& near) {
    Vec3 e = eulerDegFromQuat(q);
    for (int i = 0; i < 3; ++i) e[i] = near[i] + turnBetween(near[i], e[i]);
    return e;
}

float CameraFraming::roomBehind(const Vec3& aim, const Vec3& forward, const Vec3& boundsMin,
                                const Vec3& boundsMax) {
    // The ray aim - forward·t leaves the box at the smallest positive exit along any axis.
    float room = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float d = -forward[i];
        if (std::abs(d) < 1e-6f) {
            if (aim[i] < boundsMin[i] || aim[i] > boundsMax[i]) return 0.0f;
            continue;
        }
        const float wall = d > 0.0f ? boundsMax[i] : boundsMin[i];
        room = std::min(room, (wall - aim[i]) / d);
    }
    return std::max(room, 0.0f);
}

Vec3 CameraFraming::keepInside(const Vec3& eye, const Vec3& forward, const Vec3& boundsMin,
                               const Vec3& boundsMax) {
    if (inside(eye, boundsMin, boundsMax)) return eye;
    // Along the view line first: the picture keeps its direction and only comes closer.
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    bool crosses = true;
    for (int i = 0; i < 3 && crosses; ++i) {
        if (std::abs(forward[i]) < 1e-6f) {
            crosses = eye[i] >= boundsMin[i] && eye[i] <= boundsMax[i];
            continue;
        }
        float t0 = (boundsMin[i] - eye[i]) / forward[i], t1 = (boundsMax[i] - eye[i]) / forward[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        crosses = enter <= leave;
    }
    if (crosses && enter > 0.0f) return eye + forward * enter;
    return glm::clamp(eye, boundsMin, boundsMax);
}

namespace {

// The lens's fit at a fixed yaw and pitch, without the obstacle test or the view's rotation:
// what every candidate of a search pays before its cost can rule it out.
CameraFraming::Shot fitAt(const CameraFraming::Problem& p, float yawDeg, float pitchDeg, float tanV,
                          float tanH, Vec3& f) {
    CameraFraming::Shot s;
    s.yawDeg = yawDeg;
    s.pitchDeg = pitchDeg;
    f = forwardOf(yawDeg, pitchDeg);
    const Vec3 r = glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), f));
    const Vec3 u = glm::cross(f, r);
    // The lens slides along the view line, so each point's offsets across the view stay put
    // and only its depth grows with the distance: each point asks for a least distance.
    float needed = 0.0f;
    for (const Vec3& q : p.points) {
        const Vec3 o = q - p.aim;
        const float depth = glm::dot(o, f);
        needed = std::max(needed, std::abs(glm::dot(o, r)) / tanH - depth);
        needed = std::max(needed, std::abs(glm::dot(o, u)) / tanV - depth);
        needed = std::max(needed, p.nearM + kNearClipSlackM - depth);
    }
    s.neededM = needed;
    s.roomM = CameraFraming::roomBehind(p.aim, f, p.boundsMin, p.boundsMax);
    s.fits = needed <= s.roomM;
    s.distanceM = std::min(std::max(needed + kSlackM, p.nearestM), s.roomM);
    s.eye = p.aim - f * s.distanceM;
    return s;
}

bool clearOf(const CameraFraming::Problem& p, const Vec3& eye) {
    for (const Vec3& sight : p.sights)
        for (const CameraFraming::Obstacle& o : p.obstacles)
            if (segmentHitsBox(eye, sight, o)) return false;
    return true;
}

float tanOfHalfFov(const CameraFraming::Problem& p) {
    return dmath::tan(0.5f * p.fovDeg * kDegToRad);
}

}  // namespace

bool CameraFraming::clearFrom(const Problem& p, const Vec3& eye) {
    return clearOf(p, eye);
}

CameraFraming::Shot CameraFraming::measure(const Problem& p, float yawDeg, float pitchDeg) {
    const float tanV = tanOfHalfFov(p) * p.frameShare;
    const float tanH = tanOfHalfFov(p) * p.aspect * p.frameShare;
    Vec3 f;
    Shot s = fitAt(p, yawDeg, pitchDeg, tanV, tanH, f);
    s.rotation = lookRotation(f);
    s.clear = clearOf(p, s.eye);
    return s;
}

CameraFraming::Shot CameraFraming::solve(const Problem& p, float currentYawDeg) {
    const float tanV = tanOfHalfFov(p) * p.frameShare;
    const float tanH = tanOfHalfFov(p) * p.aspect * p.frameShare;
    Shot best;
    Vec3 bestForward(0.0f);
    bool found = false;
    float bestCost = std::numeric_limits<float>::max();
    const int steps = static_cast<int>(360.0f / kYawStepDeg);
    for (int k = 0; k < steps; ++k) {
        // Out from the current yaw both ways, so a tie keeps the smaller turn.
        const int signedK = (k + 1) / 2 * (k % 2 ? 1 : -1);
        const float turn = static_cast<float>(signedK) * kYawStepDeg;
        const float yaw = currentYawDeg + turn;
        for (float pitch : kPitchesDeg) {
            float cost = std::abs(turn) * kTurnCostPerDeg +
                         std::abs(turnBetween(p.wishYawDeg, yaw)) * p.wishWeight +
                         (pitch - kPitchesDeg[0]) * kPitchCostPerDeg;
            // Looking along the line stacks one fighter behind the other; every degree nearer
            // to it than a side-by-side view costs, steeply enough that swinging round to the
            // other side of the pair is cheaper than keeping a view over a wrestler's shoulder.
            const float offLine =
                dmath::asin(std::min(std::abs(dmath::sin((yaw - p.lineYawDeg) * kDegToRad)), 1.0f)) /
                kDegToRad;
            cost += p.lineWeight * std::max(kSideBySideDeg - offLine, 0.0f);
            // Every later term only adds, so a candidate already as dear as the best can never
            // win: it is dropped before the dearer tests.
            if (cost >= bestCost) continue;
            Vec3 f;
            Shot s = fitAt(p, yaw, pitch, tanV, tanH, f);
            if (!s.fits) cost += kMisfitCost + kMisfitCostPerM * (s.neededM - s.roomM);
            if (cost >= bestCost) continue;
            s.clear = clearOf(p, s.eye);
            if (!s.clear) cost += kBlockedCost;
            if (cost < bestCost) {
                bestCost = cost;
                best = s;
                bestForward = f;
                found = true;
            }
        }
    }
    if (found) best.rotation = lookRotation(bestForward);
    return best;
}

CameraFraming::Obstacle CameraFraming::obstacleOf(const Renderable& r) {
    const Mat4 m = r.shapeMatrix();
    Obstacle o{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
        const Vec3 w(m * Vec4(local, 1.0f));
        o.min = glm::min(o.min, w);
        o.max = glm::max(o.max, w);
    }
    return o;
}

void CameraFraming::setObstacles(const std::vector<Renderable*>& pieces) {
    obstacles_.clear();
    for (const Renderable* r : pieces) {
        if (!r) continue;
        const Obstacle o = obstacleOf(*r);
        // Beyond the lens's bounds (the cage's own bars) a piece can never stand between the
        // lens and a fighter inside the ropes.
        bool overlaps = true;
        for (int i = 0; i < 3; ++i)
            overlaps = overlaps && o.max[i] >= boundsMin[i] && o.min[i] <= boundsMax[i];
        if (overlaps) obstacles_.push_back(o);
    }
}

CameraFraming::Fighters CameraFraming::currentFighters() const {
    Fighters f;
    const LevelManager* lm = LevelManager::level_Manager.get();
    if (!lm) return f;
    Entity* p = lm->playerBody();
    Entity* e = lm->enemyBody();
    // During an exchange the combo bodies stand in for whoever is not up.
    Entity* pc = lm->playerComboBody();
    Entity* ec = lm->enemyComboBody();
    f.a = p && p->activeInHierarchy() ? p : (pc && pc->activeInHierarchy() ? pc : nullptr);
    f.b = e && e->activeInHierarchy() ? e : (ec && ec->activeInHierarchy() ? ec : nullptr);
    return f;
}

CameraFraming::Problem CameraFraming::problemFor(const Fighters& f, float wishYawDeg,
                                                 float wishWeight) const {
    Problem p;
    const Camera* cam = camera ? camera->get<Camera>() : nullptr;
    if (cam) {
        p.fovDeg = cam->fieldOfViewDeg;
        p.aspect = cam->aspect;
        p.nearM = cam->nearClip;
    }
    p.boundsMin = boundsMin;
    p.boundsMax = boundsMax;
    p.obstacles = obstacles_;
    p.nearestM = nearestM;
    p.frameShare = frameShare;
    p.wishYawDeg = wishYawDeg;
    p.wishWeight = wishWeight;
    Vec3 feetSum(0.0f);
    int n = 0;
    for (Entity* body : {f.a, f.b}) {
        if (!body) continue;
        const Vec3 feet = body->transform().position();
        feetSum += feet;
        ++n;
        for (float up : {0.0f, headUpM})
            for (const Vec3& side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
                p.points.push_back(feet + Vec3(0.0f, up, 0.0f) + side * bodyHalfWidthM);
        // A thrown or falling wrestler's head is far from where his feet were.
        if (const Entity* head = body->findDeep("Head"))
            p.points.push_back(posedPoint(*head) + Vec3(0.0f, headTopAboveJointM, 0.0f));
        const Entity* chest = body->findDeep("Chest");
        p.sights.push_back(chest ? posedPoint(*chest) : feet + Vec3(0.0f, chestUpM, 0.0f));
    }
    p.aim = (n ? feetSum / static_cast<float>(n) : Vec3(0.0f)) + Vec3(0.0f, aimUpM, 0.0f);
    // A hammer raised or a prop in the air belongs in the shot as much as the wrestlers.
    addWeaponViewPoints(p.points);
    p.aim.y += weaponViewAimLiftM();
    if (f.a && f.b) {
        // The line weighs in full however close they stand: the closer they are, the more of the
        // farther one a view along it hides.
        const Vec3 line = f.b->transform().position() - f.a->transform().position();
        if (glm::length(Vec2(line.x, line.z)) >= kLineNoiseM) {
            p.lineYawDeg = yawOf(line);
            p.lineWeight = kLineCostPerDeg;
        }
    }
    return p;
}

void CameraFraming::place(const Vec3& eye, const Quat& rot) {
    if (!camera) return;
    camera->transform().setPosition(eye);
    camera->transform().setRotation(rot);
    lastEye_ = eye;
    lastRot_ = rot;
}

void CameraFraming::frameFight(const Fighters& f, bool exchange) {
    const float dt = time().deltaTime;
    float wishYaw = yawDeg_;
    float wishWeight = 0.0f;
    if (exchange && holder) {
        wishYaw = yawOf(holder->transform().forward());
        wishWeight = kExchangeWishPerDeg;
    }
    Problem p = problemFor(f, wishYaw, wishWeight);
    if (p.lineWeight > 0.0f) {
        lineYawDeg_ = p.lineYawDeg;
        hasLine_ = true;
    } else if (f.a && f.b && hasLine_) {
        // Too close for their feet to tell the line: it is the one they came together along.
        p.lineYawDeg = lineYawDeg_;
        p.lineWeight = kLineCostPerDeg;
    }
    const Vec3 problemAim = p.aim;
    const Shot target = solve(p, started_ ? yawDeg_ : yawOf(camera->transform().forward()));
    if (!started_) {
        started_ = true;
        yawDeg_ = target.yawDeg;
        pitchDeg_ = target.pitchDeg;
        distanceM_ = target.distanceM;
        aim_ = problemAim;
    } else {
        // A shot that no longer shows everyone turns and tilts fast; a good one drifts.
        p.aim = aim_;
        const bool cramped = !measure(p, yawDeg_, pitchDeg_).fits;
        const bool overShoulder =
            p.lineWeight > 0.0f && std::abs(dmath::sin((yawDeg_ - p.lineYawDeg) * kDegToRad)) <
                                       dmath::sin(kNearLineDeg * kDegToRad);
        const float hurry = cramped ? kCrampedHurry : (overShoulder ? kOverShoulderHurry : 1.0f);
        const float k = glide(dt, glideSec / hurry);
        const float turn = turnBetween(yawDeg_, target.yawDeg);
        const float maxTurn = turnDegPerSec * hurry * dt;
        yawDeg_ += std::clamp(turn * k, -maxTurn, maxTurn);
        const float maxTilt = kPitchDegPerSec * hurry * dt;
        pitchDeg_ += std::clamp((target.pitchDeg - pitchDeg_) * k, -maxTilt, maxTilt);
        aim_ += (problemAim - aim_) * glide(dt, glideSec);
    }
    // The shot as it stands this frame: eased direction and aim, a distance that shows
    // everyone at once (backing off is never eased), inside the bounds.
    p.aim = aim_;
    const Shot now = measure(p, yawDeg_, pitchDeg_);
    const float want = std::min(std::max(now.neededM + kSlackM, nearestM), now.roomM);
    distanceM_ += (want - distanceM_) * glide(dt, glideSec / (easingBack_ ? kCrampedHurry : 1.0f));
    if (easingBack_ && distanceM_ >= now.neededM) easingBack_ = false;
    distanceM_ = std::min(easingBack_ ? distanceM_ : std::max(distanceM_, now.neededM), now.roomM);
    const Vec3 fwd = forwardOf(yawDeg_, pitchDeg_);
    place(keepInside(aim_ - fwd * distanceM_, fwd, boundsMin, boundsMax), lookRotation(fwd));
}

// The round end's shot: from the side the winner's close-up looks from (the pose the fight
// manager takes at the bell), far enough back that the winner's raised fists and the wrestler
// on the mat both show, from inside the bounds.
bool CameraFraming::endShot(Vec3& eye, Quat& rot) const {
    const LevelManager* lm = LevelManager::level_Manager.get();
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!lm || !cm) return false;
    Fighters pair{lm->playerComboBody(), lm->enemyComboBody()};
    if (!pair.a || !pair.b) return false;
    const Entity* winner = cm->winnerPerson == "Player" ? lm->playerBody() : lm->enemyBody();
    const User_Stats* stats = winner ? winner->get<User_Stats>() : nullptr;
    const Entity* cine = stats ? stats->CineTracker : nullptr;
    const float wishYaw = yawOf(cine ? cine->transform().forward() : camera->transform().forward());
    Problem p = problemFor(pair, wishYaw, kExchangeWishPerDeg);
    p.lineWeight = 0.0f;
    for (const Entity* body : {pair.a, pair.b})
        p.points.push_back(body->transform().position() + Vec3(0.0f, celebrationUpM, 0.0f));
    // Aimed at the middle of the standing winner, not at a fighter's waist: the picture is
    // tall rather than wide.
    p.aim.y += 0.5f * celebrationUpM - aimUpM;
    // Once chosen, the shot's own side is kept while it still shows both.
    const Shot s = solve(p, anchored_ ? yawOf(endRot_ * Vec3(0.0f, 0.0f, 1.0f)) : wishYaw);
    eye = s.eye;
    rot = s.rotation;
    return true;
}

// Poses the tweens' space so that their targets land on the end shot.
void CameraFraming::anchorRoundEnd() {
    if (!endShotSpace || !camera) return;
    const TweenPosition* tp = camera->get<TweenPosition>();
    const TweenRotation* tr = camera->get<TweenRotation>();
    const Vec3 toPos = tp ? tp->to : Vec3(0.0f);
    const Quat toRot = tr ? quatFromEulerDeg(tr->to) : identityQuat();
    const Vec3 scale = endShotSpace->transform().lossyScale();
    spaceRot_ = endRot_ * glm::inverse(toRot);
    spaceAt_ = endEye_ - spaceRot_ * (toPos * scale);
    endShotSpace->transform().setPosition(spaceAt_);
    endShotSpace->transform().setRotation(spaceRot_);
}

// A flight that has just been (re)started by the round end begins where the camera was shown
// last, in the anchored space, whatever start the caller gave it.
void CameraFraming::restartFlightFromShown() {
    if (!started_) {
        lastEye_ = camera->transform().position();
        lastRot_ = camera->transform().rotation();
    }
    const Transform& space = endShotSpace->transform();
    if (TweenPosition* tp = camera->get<TweenPosition>())
        tp->from = space.inverseTransformPoint(lastEye_);
    if (TweenRotation* tr = camera->get<TweenRotation>())
        tr->from = eulerNearDeg(glm::inverse(space.rotation()) * lastRot_, tr->to);
    place(lastEye_, lastRot_);
}

void CameraFraming::frameRoundEnd() {
    Vec3 eye;
    Quat rot;
    if (endShot(eye, rot)) {
        if (!anchored_) {
            endEye_ = eye;
            endRot_ = rot;
            anchored_ = true;
        } else {
            // The winner's and loser's own moves bring them together: the shot glides after them.
            const float k = glide(time().deltaTime, endGlideSec);
            endEye_ += (eye - endEye_) * k;
            endRot_ = tb::slerp(endRot_, rot, k);
        }
    } else if (!anchored_) {
        // Nothing to end on: hold the view, inside.
        const Transform& t = camera->transform();
        place(keepInside(t.position(), t.forward(), boundsMin, boundsMax), t.rotation());
        return;
    }
    anchorRoundEnd();
    const TweenPosition* tp = camera->get<TweenPosition>();
    const bool running = tp && tp->enabled();
    const float factor = running ? tp->factor() : 1.0f;
    if (running && (!flying_ || factor < flightFactor_)) {
        flying_ = true;
        flightFactor_ = factor;
        restartFlightFromShown();
        return;
    }
    flying_ = running;
    flightFactor_ = factor;
    if (running) {
        Vec3 flownEye;
        Quat flownRot;
        tweenedPose(flownEye, flownRot);
        place(keepInside(flownEye, flownRot * Vec3(0.0f, 0.0f, 1.0f), boundsMin, boundsMax),
              flownRot);
    } else {
        // Landed: stay on the end shot, whatever else poses the camera (the bell's close-up).
        place(endEye_, endRot_);
    }
}

void CameraFraming::LateUpdate() {
    if (!camera) return;
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (cm && !cm->winnerPerson.empty()) {
        notePinCounts();
        if (!frameLastShot()) frameRoundEnd();
        return;
    }
    if (frameTag()) return;
    const Fighters f = currentFighters();
    if (!f.a && !f.b) return;
    const LevelManager* lm = LevelManager::level_Manager.get();
    const Entity* p = lm ? lm->playerBody() : nullptr;
    frameFight(f, !(p && p->activeInHierarchy()));
}

}  // namespace tb

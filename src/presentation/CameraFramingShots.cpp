// The match's last two shots, after the framing's end shot. The final pin count, the one the
// HUD's end flow asks for before its panel, is watched from the side, low across the mat, by a
// follow camera on the player's side's bodies, bounded inside the cage; once the win or lose
// panel opens, an orbit camera on the winner pulls slowly in behind it and goes on doing so when
// the panel freezes the match, since it runs on unscaled time, coming closer where the ropes
// stand in its way. Each shot is eased into from the pose last shown, so neither cuts; each ends
// when the next phase begins, and the last with the scene.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "CameraFraming.h"
#include "CameraFollow.h"
#include "OrbitCamera.h"
#include "fight/combat/UI.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"
#include "platform/ui/UiText.h"

namespace tb {

namespace {
float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The HUD stands aside for the end: the side view may use nearly the whole picture.
constexpr float kPinShotShare = 0.95f;
constexpr float kLongestStepSec = 1.0f / 30.0f;
constexpr float kPanelWinnerShare = 0.55f;
constexpr float kPanelFocusUpM = 1.05f;

bool shown(const Entity* e) {
    return e && e->activeInHierarchy();
}
}  // namespace

// Each round end of a match comes with its pin count: the knock-out's first, then the end
// flow's, the one before the panel.
void CameraFraming::notePinCounts() {
    const UI* ui = UI::ui_Intance.get();
    const bool counting = ui && ui->Counter && shown(&ui->Counter->entity());
    if (counting && !countSeen_) ++pinCounts_;
    countSeen_ = counting;
}

CameraFraming::LastShot CameraFraming::wantedLastShot() {
    const UI* ui = UI::ui_Intance.get();
    if (!ui) return LastShot::None;
    if (shown(ui->winPanel) || shown(ui->failPanel)) return panelShot ? LastShot::Panel : LastShot::None;
    if (lastShot_ == LastShot::Pin) return LastShot::Pin;  // held until the panel
    // The knock-out's own count plays under the end shot.
    const bool finalCount = pinCounts_ >= 2 && countSeen_;
    if (!finalCount || !pinShot || pinShotRefused_) return LastShot::None;
    // The side view looks along -z: it needs room on the +z side of the pair.
    const LevelManager* lm = LevelManager::level_Manager.get();
    const Entity* body = lm ? lm->playerComboBody() : nullptr;
    if (!body || boundsMax.z - body->transform().position().z < pinShotDistanceM) {
        pinShotRefused_ = true;
        return LastShot::None;
    }
    if (!pinShotFits()) {
        pinShotRefused_ = true;
        return LastShot::None;
    }
    return LastShot::Pin;
}

std::vector<CameraFraming::Obstacle> CameraFraming::obstaclesWithProps() const {
    std::vector<Obstacle> out = obstacles_;
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!cm) return out;
    for (const Entity* prop : {cm->chairOnGround, cm->stairOnGround, cm->tableOnGround}) {
        if (!shown(prop)) continue;
        std::vector<const Entity*> todo{prop};
        while (!todo.empty()) {
            const Entity* e = todo.back();
            todo.pop_back();
            if (const Renderable* r = e->get<Renderable>(); r && e->activeInHierarchy())
                out.push_back(obstacleOf(*r));
            for (const Entity* c : e->children()) todo.push_back(c);
        }
    }
    return out;
}

// Whether the side view, where it will stand, shows both wrestlers whole (the feet and a
// standing man's raised fists of each, inside the picture's shape) with no post or prop in
// front of either.
bool CameraFraming::pinShotFits() const {
    const LevelManager* lm = LevelManager::level_Manager.get();
    const Camera* lens = camera->get<Camera>();
    if (!lm || !lens || !lm->playerComboBody() || !lm->enemyComboBody()) return false;
    const Vec3 at = lm->playerComboBody()->transform().position();
    const Vec3 eye(std::clamp(at.x, pinShot->MaxRight, pinShot->MinLeft), at.y + pinShotUpM,
                   at.z + std::min(pinShotDistanceM, boundsMax.z - at.z));
    const Quat rot = CameraFollow::viewRotation(pinShot->viewAngle);
    const float tanV = dmath::tan(0.5f * lens->fieldOfViewDeg * kDegToRad) * kPinShotShare;
    const float tanH = tanV * lens->aspect;
    for (const Entity* body : {lm->playerComboBody(), lm->enemyComboBody()})
        for (float up : {0.0f, headUpM}) {
            const Vec3 d = glm::inverse(rot) * (body->transform().position() + Vec3(0, up, 0) - eye);
            if (d.z <= 0.1f || std::abs(d.x) > tanH * d.z || std::abs(d.y) > tanV * d.z)
                return false;
        }
    Problem p;
    p.obstacles = obstaclesWithProps();
    for (const Entity* body : {lm->playerComboBody(), lm->enemyComboBody()})
        for (float up : {0.3f, chestUpM})
            p.sights.push_back(body->transform().position() + Vec3(0.0f, up, 0.0f));
    return clearFrom(p, eye);
}

void CameraFraming::startLastShot(LastShot shot) {
    if (pinShot) pinShot->entity().SetActive(shot == LastShot::Pin);
    if (panelShot) panelShot->entity().SetActive(shot == LastShot::Panel);
    lastShot_ = shot;
    lastShotBlend_ = 0.0f;
    engine().emit("camera_shot", {{"shot", shot == LastShot::Pin ? "pin_count" : "panel"}});
    lastShotLive_ = false;
    if (shot == LastShot::Pin) {
        const LevelManager* lm = LevelManager::level_Manager.get();
        const Vec3 at = lm->playerComboBody()->transform().position();
        pinShot->distanceToTarget = std::min(pinShotDistanceM, boundsMax.z - at.z);
        // It follows the free-fight body, hidden where the knock-out left it and not always on
        // the mat; the lens stands at chest height over the bodies on show.
        if (const Entity* hidden = lm->playerBody())
            pinShot->heightOffset = hidden->transform().position().y - (at.y + pinShotUpM);
        // Its Start finds the bodies and snaps; its first pose comes with the next frame.
        pinShot->UpdatePlayerTargets();
        return;
    }
    if (!panelShot->focus) return;
    placePanelFocus();
    const Vec3 target = panelShot->focus->transform().position();
    panelShot->focusPoint = panelShot->previousFocusPoint = target;
    Vec3 toFocus = target - lastEye_;
    if (glm::length(toFocus) < 1e-3f) toFocus = lastRot_ * Vec3(0.0f, 0.0f, 1.0f);
    const Quat look = lookRotation(glm::normalize(toFocus));
    const Vec3 e = eulerDegFromQuat(look);
    panelShot->orbitAngles = Vec2(e.x, e.y);
    panelStartYawDeg_ = e.y;
    panelSwingDir_ = 1.0f;
    panelShot->entity().transform().setRotation(look);
    // It starts where the end shot stood, turned to the pair.
    panelShot->distance = glm::length(toFocus);
    if (Camera* lens = panelShot->regularCamera)
        if (const Camera* main = camera->get<Camera>()) {
            lens->fieldOfViewDeg = main->fieldOfViewDeg;
            lens->aspect = main->aspect;
            lens->nearClip = main->nearClip;
        }
}

// The orbit's focus: between the two, nearer the winner, at the height of the middle of a
// standing man with his fists up, so the wrestler on the mat and the winner's raised fists fit.
void CameraFraming::placePanelFocus() {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    const LevelManager* lm = LevelManager::level_Manager.get();
    if (!cm || !lm || !panelShot->focus || !lm->playerComboBody() || !lm->enemyComboBody()) return;
    const bool playerWon = cm->winnerPerson == "Player";
    const Vec3 winner = (playerWon ? lm->playerComboBody() : lm->enemyComboBody())->transform().position();
    const Vec3 loser = (playerWon ? lm->enemyComboBody() : lm->playerComboBody())->transform().position();
    panelShot->focus->transform().setPosition(glm::mix(loser, winner, kPanelWinnerShare) +
                                              Vec3(0.0f, kPanelFocusUpM, 0.0f));
}

// Behind the panel the orbit swings slowly to either side of where it began, at the distance it
// began at, frozen match or not, and turns back early where a post would come between it and a
// wrestler or the cage would leave it less room to show both.
void CameraFraming::swingPanelShot(float dt) {
    const LevelManager* lm = LevelManager::level_Manager.get();
    placePanelFocus();
    if (!lm || !lm->playerComboBody() || !lm->enemyComboBody()) return;
    Problem p = problemFor({lm->playerComboBody(), lm->enemyComboBody()}, 0.0f, 0.0f);
    p.aim = panelShot->focusPoint;
    p.frameShare = kPinShotShare;
    p.obstacles = obstaclesWithProps();
    for (const Entity* body : {lm->playerComboBody(), lm->enemyComboBody()})
        p.sights.push_back(body->transform().position() + Vec3(0.0f, 0.3f, 0.0f));
    const float pitch = panelShot->orbitAngles.x;
    float yaw = panelShot->orbitAngles.y + panelSwingDir_ * panelSwingDegPerSec * dt;
    const bool pastEnd = std::abs(yaw - panelStartYawDeg_) > panelSwingDeg;
    // A step is taken unless it makes the picture worse than it is: a post coming in the way,
    // or less room than showing both needs.
    const Shot here = measure(p, panelShot->orbitAngles.y, pitch);
    const Shot there = measure(p, yaw, pitch);
    const bool blocks = !there.clear && here.clear;
    const bool cramps = !there.fits && there.neededM - there.roomM > here.neededM - here.roomM;
    if (pastEnd || blocks || cramps) {
        panelSwingDir_ = -panelSwingDir_;
        yaw = panelShot->orbitAngles.y;
    }
    panelShot->orbitAngles.y = yaw;
    panelShot->entity().transform().localRotation = quatFromEulerDeg({pitch, yaw, 0.0f});
}

bool CameraFraming::frameLastShot() {
    const LastShot want = wantedLastShot();
    if (want != lastShot_ && want != LastShot::None) startLastShot(want);
    if (lastShot_ == LastShot::None) return false;
    Entity& source = lastShot_ == LastShot::Pin ? pinShot->entity() : panelShot->entity();
    if (!lastShotLive_) {
        // The shot's camera places itself from the next frame on; until then the end shot holds.
        lastShotLive_ = true;
        if (lastShot_ == LastShot::Pin) return false;
    }
    // Unscaled, so it goes on under a frozen match; a long frame (a hitch, a window being made)
    // counts as a short one, so no ease is skipped.
    const float dt = std::min(time().unscaledDeltaTime, kLongestStepSec);
    if (lastShot_ == LastShot::Panel) swingPanelShot(dt);
    if (lastShotBlend_ == 0.0f) {
        // Eased from the pose shown last frame.
        lastShotFromEye_ = lastEye_;
        lastShotFromRot_ = lastRot_;
    }
    lastShotBlend_ = std::min(lastShotBlend_ + dt / lastShotBlendSec, 1.0f);
    const float k = smoothStep(lastShotBlend_);
    const Transform& t = source.transform();
    const Vec3 eye = keepInside(t.position(), t.forward(), boundsMin, boundsMax);
    place(glm::mix(lastShotFromEye_, eye, k), tb::slerp(lastShotFromRot_, t.rotation(), k));
    return true;
}

}  // namespace tb

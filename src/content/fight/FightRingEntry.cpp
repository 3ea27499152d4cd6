/*
 * Lays out the spots of the ring entry and runs the cue that opens a match with it. Once the
 * opening beat is over and both managers are there, the cue puts the drawn wrestler on the exit
 * point and hands over to Entery. Until the combo manager reports the entry as running, it tries
 * again each frame.
 */
#include "content/fight/FightRingEntry.h"

#include "content/fight/FightRing.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "presentation/Entery.h"
#include "state/PrefKeys.h"

namespace tb::content::fight {

namespace {
constexpr float kApronM = 0.5f;          // the exit point outside the ropes
constexpr float kMeetInsideM = 1.0f;     // the meeting point inside them
constexpr float kFloorDepthM = 1.5f;     // the volume beyond the apron
constexpr float kOpeningBeatSec = 0.5f;  // the arena shows a moment before the climb
}  // namespace

void RingEntryCue::Start() {
    startedAt_ = time().time;
}

void RingEntryCue::Update() {
    if (done) return;
    // With any other player count there is no entry, and the cue is finished for good.
    if (state::get(engine().module<Preferences>(), state::kPlayers) != 2) {
        done = true;
        return;
    }
    if (time().time - startedAt_ < kOpeningBeatSec) return;
    ComboManager* cm = ComboManager::cm_Instance.get();
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!cm || !lm || !entery || entery->entity().children().empty()) return;
    if (cm->pairedMoveBlocked()) return;
    // Drawn once and kept, so a retry in a later frame cannot switch sides.
    if (side_.empty()) side_ = engine().random().rangeInclusive(0, 1) == 0 ? "Player" : "Enemy";
    Entity* climber = side_ == "Player" ? lm->playerBody() : lm->enemyBody();
    if (!climber) return;
    // The exit point is found by position, so it must stay the first child of the entry entity.
    const Entity* exit = entery->entity().children()[0];
    climber->transform().setPosition(exit->transform().position());
    climber->transform().setRotation(exit->transform().rotation());
    if (side_ == "Player")
        entery->EntryForPlayer();
    else
        entery->EntryForEnemy();
    done = cm->isEntryCombo;
}

Entery& buildRingEntry(SceneBuilder& b, Entity& root) {
    const float apron = kRingHalfM + kApronM;
    // The centre is at 3.5 + 0.5 + 0.75 = 4.75, so the volume runs from 4.0 to 5.5 and begins half
    // a metre beyond the exit point at 3.5.
    auto e = b.entity("Entery", &root).at({0.0f, 1.0f, apron + kApronM + 0.5f * kFloorDepthM});
    e.with<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.size = Vec3(2.0f * kRingHalfM, 2.0f, kFloorDepthM);
    });
    // World poses: the exit point faces into the ring.
    Entity& exit = e.child("ExitPoint");
    exit.transform().setPosition(Vec3(0.0f, 0.0f, apron));
    exit.transform().setRotation(quatFromEulerDeg(Vec3(0.0f, 180.0f, 0.0f)));
    Entity& target =
        b.entity("EntryTarget", &root).at({0.0f, 0.0f, kRingHalfM - kMeetInsideM}).entity();
    Entery& entery = e.add<Entery>([&](Entery& x) { x.target = &target; });
    b.entity("RingEntryCue", &root).with<RingEntryCue>([&](RingEntryCue& c) {
        c.entery = &entery;
    });
    return entery;
}

}  // namespace tb::content::fight

#include "CameraWeaponView.h"

#include <string>

#include "fight/combat/ChairTableAttackManager.h"
#include "fight/combat/ChairTarget.h"
#include "fight/combat/HammerManager.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"

namespace tb {

namespace {
// Every prop stands on its own origin and rises about this far along its up axis; the hammer's
// head sits this far along its handle.
constexpr float kPropTallM = 0.9f;
constexpr float kPropHalfWideM = 0.45f;
constexpr float kHammerHeadM = 0.35f;
// The attackers' pick-up states in the weapon controllers.
constexpr const char* kHammerPickUpState = "HammerPickUp";
constexpr const char* kPropPickUpState = "PropPickUp";
// The weapon comes into the shot over the pick-up's first moments, drawn out of the attacker's
// chest, so the camera widens as he bends for it instead of jumping back on the attack's first
// frame.
constexpr float kEaseInSec = 0.6f;
constexpr float kChestUpM = 1.3f;
// The HUD's top row (bars, names, the pause control) covers the top of the picture: a weapon
// raised overhead would swing behind it. The shot aims this much higher while one is in play,
// which sets the wrestlers lower in the picture and leaves the swing under the row.
constexpr float kAimLiftM = 0.7f;

bool shown(const Entity* e) {
    return e && e->activeInHierarchy();
}

// The prop's foot, top and sides as posed this frame (a hand prop follows the body).
void addProp(std::vector<Vec3>& points, const Entity* prop) {
    if (!prop) return;
    const Mat4 m = Renderable::posedWorldMatrix(*prop);
    for (const Vec3& local :
         {Vec3(0.0f), Vec3(0.0f, kPropTallM, 0.0f), Vec3(kPropHalfWideM, 0.5f * kPropTallM, 0.0f),
          Vec3(-kPropHalfWideM, 0.5f * kPropTallM, 0.0f)})
        points.push_back(Vec3(m * Vec4(local, 1.0f)));
}

void addHammer(std::vector<Vec3>& points, const Entity* hammer) {
    if (!hammer) return;
    const Mat4 m = Renderable::posedWorldMatrix(*hammer);
    points.push_back(Vec3(m[3]));
    points.push_back(Vec3(m * Vec4(0.0f, kHammerHeadM, 0.0f, 1.0f)));
}

// 0 before the attacker's pick-up begins, 1 from kEaseInSec into it on.
float easedIn(const Entity& attacker, const char* pickUpState) {
    const Animator* a = attacker.get<Animator>();
    if (!a) return 1.0f;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    if (info.IsName("Stand")) return 0.0f;
    if (info.IsName(pickUpState)) return clamp01(info.normalizedTime * info.lengthSec / kEaseInSec);
    return 1.0f;
}

// Adds the weapon's points, pulled towards the attacker's chest by the ease.
void addEased(std::vector<Vec3>& points, const std::vector<Vec3>& weapon, const Entity& attacker,
              float eased) {
    const Vec3 chest = attacker.transform().position() + Vec3(0.0f, kChestUpM, 0.0f);
    for (const Vec3& p : weapon) points.push_back(chest + (p - chest) * eased);
}

Entity* comboBodyOf(const LevelManager& lm, const std::string& side) {
    return side == "Player"  ? lm.playerComboBody()
           : side == "Enemy" ? lm.enemyComboBody()
                             : nullptr;
}
}  // namespace

void addWeaponViewPoints(std::vector<Vec3>& points) {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    const LevelManager* lm = LevelManager::level_Manager.get();
    // From the round end on the shot is the winner's and the loser's alone.
    if (!cm || !lm || cm->roundOver()) return;
    // Where the weapon will be, from the attack's first frame: the hammer in the attacker's
    // fist and the prop in the thrower's hands are framed while still hidden, so the camera
    // has them in the picture before they show and never jumps back when they do.
    Entity* hammerer = cm->isHammerAttackHappend ? comboBodyOf(*lm, cm->hammerPerson) : nullptr;
    if (hammerer) {
        std::vector<Vec3> weapon;
        const bool onFloor = shown(cm->hammerOnGround);
        if (onFloor) addHammer(weapon, cm->hammerOnGround->findDeep("Look"));
        if (const HammerManager* h = hammerer->get<HammerManager>()) addHammer(weapon, h->hammer);
        addEased(points, weapon, *hammerer,
                 onFloor ? easedIn(*hammerer, kHammerPickUpState) : 1.0f);
    }
    Entity* thrower = cm->chairAttackPressed ? comboBodyOf(*lm, cm->chairTablePerson) : nullptr;
    if (const ChairTableAttackManager* m =
            thrower ? thrower->get<ChairTableAttackManager>() : nullptr) {
        const bool enemy = cm->chairTablePerson == "Enemy";
        const bool chair = enemy ? cm->isChairNear_Enemy : cm->isChairNear;
        const bool stair = enemy ? cm->isStairNear_Enemy : cm->isStairNear;
        const bool table = enemy ? cm->isTableNear_Enemy : cm->isTableNear;
        std::vector<Vec3> weapon;
        Entity* floor = chair   ? cm->chairOnGround
                        : stair ? cm->stairOnGround
                        : table ? cm->tableOnGround
                                : nullptr;
        if (shown(floor)) addProp(weapon, floor);
        addProp(weapon, chair ? m->Chair1 : stair ? m->Stair1 : table ? m->Table1 : nullptr);
        addProp(weapon, chair ? m->Chair2 : stair ? m->Stair2 : table ? m->Table2 : nullptr);
        addEased(points, weapon, *thrower, easedIn(*thrower, kPropPickUpState));
    }
    // The prop in the air, until it lands (also after an attack the watchdog ended).
    for (Entity* body : {lm->playerComboBody(), lm->enemyComboBody()}) {
        const ChairTableAttackManager* m = body ? body->get<ChairTableAttackManager>() : nullptr;
        if (m && m->isChairMoving) addProp(points, m->gm.get());
    }
}

float weaponViewAimLiftM() {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    const LevelManager* lm = LevelManager::level_Manager.get();
    if (!cm || !lm || cm->roundOver()) return 0.0f;
    Entity* attacker = nullptr;
    const char* pickUp = nullptr;
    if (cm->isHammerAttackHappend) {
        attacker = comboBodyOf(*lm, cm->hammerPerson);
        pickUp = kHammerPickUpState;
    } else if (cm->chairAttackPressed) {
        attacker = comboBodyOf(*lm, cm->chairTablePerson);
        pickUp = kPropPickUpState;
    }
    if (!attacker) return 0.0f;
    const bool hammerInHand = cm->isHammerAttackHappend && !shown(cm->hammerOnGround);
    return kAimLiftM * (hammerInHand ? 1.0f : easedIn(*attacker, pickUp));
}

Entity* propAttackCameraTarget() {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    const LevelManager* lm = LevelManager::level_Manager.get();
    if (!cm || !lm || !cm->chairAttackPressed) return nullptr;
    Entity* defender =
        cm->chairTablePerson == "Player" ? lm->enemyComboBody() : lm->playerComboBody();
    const ChairTarget* t = defender ? defender->get<ChairTarget>() : nullptr;
    return t ? t->cameraTarget : nullptr;
}

}  // namespace tb

#include "WrestlerBuilder.h"

#include "ComboGrip.h"
#include "ComboRelay.h"
#include "DefenceRelay.h"
#include "TauntRelay.h"
#include "WeaponAssets.h"
#include "fight/combat/HealthSystem.h"
#include "fight/combat/HitReaction.h"
#include "fight/combat/User_StateModifier.h"
#include "fight/core/OnComboEnemy.h"
#include "fight/freefight/AIControlInput.h"
#include "fight/freefight/AudioControl.h"
#include "fight/freefight/IKControl.h"
#include "fight/freefight/User_Stats.h"
#include "platform/animation/Animator.h"
#include "platform/animation/RagdollPuppet.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "roster/StrikeStyle.h"
#include "roster/WrestlerLooks.h"

namespace tb::content {

namespace {
constexpr float kStartOffsetM = 1.2f;  // each fighter from the ring's centre at the bell
constexpr float kStandbyApronM = 3.6f;
constexpr float kStandbyBesideCornerM = 2.3f;
constexpr float kBodyHeightM = 1.8f;
// The opponent closes to within a swing's reach before it strikes (the engine default of 2.5
// would leave it swinging at the air).
constexpr float kOpponentKeepM = 1.1f;

// prefix + the 1-based number. Appended to a string that owns the prefix: GCC 12 at -O3 takes
// `"literal" + std::string` for an overlapping copy and stops a warnings-as-errors build.
std::string numbered(const char* prefix, int index) {
    std::string name(prefix);
    name += std::to_string(index + 1);
    return name;
}

bool isPlayer(FightSide side) {
    return side == FightSide::Player;
}

// Player on the left facing right (+x), opponent on the right facing left.
Vec3 ringStart(FightSide side) {
    return Vec3(isPlayer(side) ? -kStartOffsetM : kStartOffsetM, 0.0f, 0.0f);
}
Vec3 ringFacingDeg(FightSide side) {
    return Vec3(0.0f, isPlayer(side) ? 90.0f : -90.0f, 0.0f);
}
}  // namespace

const std::vector<WrestlerProfile>& wrestlerProfiles() {
    static const std::vector<WrestlerProfile> profiles = [] {
        std::vector<WrestlerProfile> p;
        for (const Wrestler& w : roster()) p.push_back({w.displayName, w.portrait});
        return p;
    }();
    return profiles;
}

std::string freeBodyName(FightSide, int index) {
    return wrestlerProfiles()[static_cast<std::size_t>(index) % wrestlerProfiles().size()]
        .displayName;
}
std::string comboBodyName(FightSide side, int index) {
    return numbered(isPlayer(side) ? "PlayerCombo" : "EnemyCombo", index);
}
std::string selectorName(FightSide side, int index) {
    return numbered(isPlayer(side) ? "P" : "E", index);
}
std::string standbyName(FightSide side, int index) {
    return numbered(isPlayer(side) ? "PlayerStand" : "E", index);
}

WrestlerBodies buildWrestler(SceneBuilder& b, const WrestlerContext& ctx, FightSide side,
                             int index) {
    const bool player = isPlayer(side);
    const std::string tag = player ? "Player" : "Enemy";
    const WrestlerProfile& profile =
        wrestlerProfiles()[static_cast<std::size_t>(index) % wrestlerProfiles().size()];
    const FightSounds& sfx = *ctx.sounds;
    // Strikes, pace, combo pool and reach follow the wrestler's ratings. Three to eight combos
    // empty a pool on most levels: about as many as a match holds.
    const FightValues fight = fightValues(index);
    WrestlerBodies out;

    out.selector = &b.entity(selectorName(side, index), ctx.parent).entity();

    // --- free-fight body
    auto body = b.entity(freeBodyName(side, index), ctx.parent)
                    .tag(tag)
                    .at(ringStart(side))
                    .euler(ringFacingDeg(side));
    Entity& leftHand = body.child("LeftHandHit").at({-0.25f, 1.3f, 0.45f});
    Entity& rightHand = body.child("RightHandHit").at({0.25f, 1.3f, 0.45f});
    Entity& leftFoot = body.child("LeftFootHit").at({-0.15f, 0.9f, 0.55f});
    Entity& rightFoot = body.child("RightFootHit").at({0.15f, 0.9f, 0.55f});
    // The close-up at the end looks from the fighter's side, so whoever he faces is in the
    // picture beside him rather than hidden behind or in front of him.
    Entity& cine = body.child("CineTracker").at({3.4f, 1.45f, 0.9f}).euler({7.0f, -100.0f, 0.0f});
    auto puppet = body.child("Puppet");
    puppet.with<RagdollPuppet>();
    body.with<Animator>([&](Animator& a) {
        a.applyRootMotion = true;
        a.setController(b.scene().engine().module<StrikeStyles>().of(ctx.assets->freeFight, index));
    });
    body.with<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = kBodyRadiusM;
        c.height = kBodyHeightM;
        c.center = Vec3(0.0f, kBodyHeightM * 0.5f, 0.0f);
    });
    // Kinematic: moved by root motion only, but held inside the ropes.
    body.with<Rigidbody>([](Rigidbody& r) {
        r.isKinematic = true;
        r.useGravity = false;
    });
    body.with<HealthSystem>([&](HealthSystem& h) {
        h.MaxHp = fight.comboPool;
        h.CurrentHp = fight.comboPool;
        h.PlayerName = profile.displayName;
        h.HUDPortrait = profile.portrait;
    });
    body.with<User_Stats>([&](User_Stats& s) {
        s.SetStamina = true;
        s.UserCam = ctx.cameraRig;
        s.CineTracker = &cine;
    });
    body.with<HitReaction>([&](HitReaction& h) {
        h.SlowmotionKO = true;
        h.DistanceToReact = fight.reachM;
        h.HitSFXlow = sfx.hits;
        h.BlockSFXlow = sfx.blocks;
        h.HardHitBoom = sfx.hardHit;
        h.leftPunchHit = &leftHand;
        h.rightPunchHit = &rightHand;
        h.leftKickHit = &leftFoot;
        h.rightKickHit = &rightFoot;
    });
    body.with<User_StateModifier>();
    // Targeting is wanted; what it aims at (the greeting bump's fist) the fight manager sets.
    body.with<IKControl>([](IKControl& k) { k.ikActive = true; });
    body.with<AudioControl>([&](AudioControl& a) {
        a.MovementSounds = a.WeaponSounds = a.PainSounds = true;
        a.getupSFX = sfx.getUp;
        a.swishSFX = sfx.swish;
        a.swashSFX = sfx.swash;
        a.pain1 = sfx.pain1;
        a.pain2 = sfx.pain2;
        a.pain3 = sfx.pain3;
    });
    body.with<TauntRelay>();
    body.with<DefenceRelay>();
    // Off until the fight manager rings the bell: a single early step would leave its walk or
    // strike flags set for the whole count-down.
    if (!player)
        body.with<AIControlInput>([](AIControlInput& a) {
            a.DistanceToKeep = kOpponentKeepM;
            a.setEnabled(false);
        });
    const WrestlerLook& look =
        player ? wrestlerLook(index) : opponentLook(index, ctx.playerWrestler);
    dressWrestler(body, look);
    out.freeBody = &body.entity();

    // --- combo body: controllers come from the combo controller at each paired move
    auto combo = b.entity(comboBodyName(side, index), ctx.parent)
                     .tag(tag)
                     .at(ringStart(side))
                     .euler(ringFacingDeg(side));
    Entity& vfxPoint = combo.child("ComboVFXPoint").at({0.0f, 1.0f, 0.4f});
    combo.with<Animator>([](Animator& a) { a.applyRootMotion = true; });
    combo.with<OnComboEnemy>([&](OnComboEnemy& o) { o.comboVFXPoint = &vfxPoint; });
    combo.with<ComboRelay>();
    combo.with<ComboGrip>([&](ComboGrip& g) { g.build = WrestlerModel::buildOf(look); });
    dressWrestler(combo, look);
    // The hammer, the props in the hands and the aim point the weapon attacks show and move.
    equipComboBodyForWeapons(b, combo.entity());
    out.comboBody = &combo.entity();

    // --- standby body at the own corner, outside the ropes
    // On the apron beside the own corner post, turned to the ring, where the fight camera sees
    // him wait: a tag touches hands with him over the top rope, and he climbs in beside the post
    // rather than through the wrestler leaving at it.
    const float sign = player ? -1.0f : 1.0f;
    auto standby = b.entity(standbyName(side, index), ctx.parent)
                       .at({sign * kStandbyApronM, 0.0f, sign * kStandbyBesideCornerM})
                       .euler({0.0f, player ? 90.0f : -90.0f, 0.0f});
    standby.with<Animator>([&](Animator& a) { a.setController(ctx.assets->standby); });
    dressWrestler(standby, look);
    out.standby = &standby.entity();
    return out;
}

}  // namespace tb::content

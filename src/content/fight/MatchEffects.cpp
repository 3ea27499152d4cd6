#include "content/fight/MatchEffects.h"

#include <string>

#include "content/FightSounds.h"
#include "content/TimedRemoval.h"
#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/combat/VFXManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/Scene.h"

namespace tb::content::fight {

namespace {
constexpr float kEffectSec = 1.2f;
constexpr float kImpactCopySec = 2.0f;
// The win reward of a level the level table has no row for (Easy 7 to 10): what the last Easy
// level it lists pays, so a win there is never worth nothing.
constexpr int kUnlistedLevelCoins = 150;

Entity& effect(SceneBuilder& b, Entity* parent, const std::string& name) {
    auto e = b.entity(name, parent).active(false);
    e.with<ParticleEffect>([](ParticleEffect& p) { p.durationSec = kEffectSec; });
    return e.entity();
}

// A copy made at every combo ground hit; it plays and then removes itself.
Prefab impactTemplate(const std::string& name) {
    return [name](Scene& s) -> Entity& {
        Entity& e = s.create(name);
        e.add<ParticleEffect>([](ParticleEffect& p) {
            p.durationSec = kEffectSec;
            p.playOnAwake = true;
        });
        e.add<TimedRemoval>([](TimedRemoval& t) { t.lifeSec = kImpactCopySec; });
        return e;
    };
}
}  // namespace

void buildLevelTableAndEffects(SceneBuilder& b, const FightSounds& sounds) {
    b.entity("LevelTable").with<HealthManagerAccordingLevel>([](HealthManagerAccordingLevel& h) {
        h.coins = kUnlistedLevelCoins;
    });
    auto effects = b.entity("Effects");
    effects.with<AudioSource>();
    Entity* fxRoot = &effects.entity();
    Entity& punchFx = effect(b, fxRoot, "PunchVFX");
    Entity& kickFx = effect(b, fxRoot, "KickVFX");
    Entity& combo1 = effect(b, fxRoot, "Combo1VFX");
    Entity& combo2 = effect(b, fxRoot, "Combo2VFX");
    Entity& combo3 = effect(b, fxRoot, "Combo3VFX");
    effects.with<VFXManager>([&](VFXManager& v) {
        v.punch_VFX = &punchFx;
        v.kick_VFX = &kickFx;
        v.combo1_VFX = &combo1;
        v.combo2_VFX = &combo2;
        v.combo3_VFX = &combo3;
        v.comboEffects.push_back({impactTemplate("ComboDust"), identityQuat()});
        v.comboEffects.push_back(
            {impactTemplate("ComboSparks"), quatFromEulerDeg({0.0f, 90.0f, 0.0f})});
        v.groundHitSound = sounds.groundHit;
        v.hitSound = sounds.comboHit;
        v.c_Attack = {impactTemplate("AttackFlash"), identityQuat()};
    });
}

}  // namespace tb::content::fight

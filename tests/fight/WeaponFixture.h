#pragma once
// The fight-core scene with the ringside weapons the game's content builds: every combo body
// equipped, the four floor props, the hammer and prop controllers, and the two weapon controls
// wired as the HUD would wire them (the attack control makes a "Player" combo request, the
// hammer control asks for the player's hammer attack).
#include <string>

#include "content/WeaponAssets.h"
#include "fight/FightFixture.h"
#include "fight/combat/ChairTableAttackManager.h"
#include "fight/combat/ChairTarget.h"
#include "fight/combat/HammerManager.h"
#include "fight/freefight/User_Stats.h"

namespace tb::test {

struct WeaponFixture : FightFixture {
    content::WeaponProps props;
    Entity* attackButton = nullptr;
    Entity* hammerButton = nullptr;
    Entity* kickFx = nullptr;

    WeaponFixture() {
        extend = [this](SceneBuilder& b) { addWeapons(b); };
    }

    void addWeapons(SceneBuilder& b) {
        // The wrestler builder equips the fight's combo bodies; a body built without it is
        // equipped here, once, as a second set of weapon parts would double every throw.
        for (const auto* bodies : {&lm->comboPlayers, &lm->comboEnemy})
            for (Entity* body : *bodies)
                if (!body->get<HammerManager>()) content::equipComboBodyForWeapons(b, *body);
        props = content::buildWeaponProps(b);
        Entity& mgr = cm->entity();
        mgr.add<AudioSource>();
        attackButton = &b.entity("AttackButton").active(false).entity();
        attackButton->add<UiButton>([&](UiButton& bt) {
            bt.onClick.push_back(UiBinding::to(mgr, "OnComboClick", OpArg::ofString("Player")));
        });
        hammerButton = &b.entity("HammerButton").active(false).entity();
        hammerButton->add<UiButton>([&](UiButton& bt) {
            bt.onClick.push_back(UiBinding::to(mgr, "HammerAttack", OpArg::ofString("Player")));
        });
        content::wireWeapons(*cm, engine.module<content::WeaponAssets>(), props);
        cm->playerAttackButton = attackButton;
        cm->hammerAttackButton = hammerButton;
        auto kick = b.entity("kick_VFX").active(false);
        kick.with<ParticleEffect>();
        kickFx = &kick.entity();
        for (const auto& e : b.scene().entities())
            if (VFXManager* v = e->get<VFXManager>()) {
                v->kick_VFX = kickFx;
                v->c_Attack.prefab = [](Scene& s) -> Entity& { return s.create("PropImpact"); };
            }
    }

    // Both fighters free, facing each other along x: the player at `p`, the opponent at `e`.
    void place(Vec3 p, Vec3 e) {
        pFree()->transform().setPosition(p);
        eFree()->transform().setPosition(e);
        pFree()->transform().lookAt(Vec3(e.x, p.y, e.z));
        eFree()->transform().lookAt(Vec3(p.x, e.y, p.z));
    }
    // A floor prop's position, raised to the bodies' height so distances are across the mat.
    Vec3 at(Entity* prop, Vec3 offset = Vec3(0.0f)) const {
        Vec3 p = prop->transform().position();
        p.y = 0.0f;
        return p + offset;
    }
    // What the hammer attacks require of the match so far: a finished combo, no hammer block.
    void openHammer() {
        cm->isComboOver = true;
        cm->hammerAttackHappening = false;
    }
    float health(Entity* freeBody) const { return freeBody->get<User_Stats>()->Health; }
    ChairTableAttackManager* thrower(Entity* combo) const {
        return combo->get<ChairTableAttackManager>();
    }
    // Runs frames until `done` holds or `limitSec` passes; true when it held.
    template <class Fn>
    bool until(Fn done, float limitSec) {
        for (int i = 0; i < static_cast<int>(limitSec * 60.0f); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    int thrownInScene() const {
        int n = 0;
        for (const auto& e : engine.scene()->entities()) n += e->name().rfind("Thrown", 0) == 0;
        return n;
    }
};

inline int eventsNamed(Engine& e, const std::string& name) {
    int n = 0;
    for (const std::string& line : e.events().recorded())
        n += line.find("\"event\":\"" + name + "\"") != std::string::npos;
    return n;
}

}  // namespace tb::test

/*
 * Watches the combo body's animator and, once a receiving state carries enough weight, takes
 * health from the free-fight body of the same side and shows the matching effect. isStateGet holds
 * this to one blow until the completion event clears it and tells the combo controller. The other
 * clip events go to the controller or the effects manager, and are dropped when that shared
 * instance is missing.
 */
#include "OnComboEnemy.h"

#include <algorithm>
#include <cmath>

#include "ComboManager.h"
#include "LevelManager.h"
#include "fight/combat/HealthManagerAccordingLevel.h"
#include "fight/combat/HealthSystem.h"
#include "fight/combat/VFXManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"

namespace tb {

namespace {
struct ReceivingState {
    const char* name;
    int number;
    // Acts as a blend gate as well as a length check: a 71-frame clip at weight 0.9 gives 63.9,
    // cut to 63, and the blow waits; at full weight it reaches 71 and lands.
    int minWeightedFrames;
};
constexpr ReceivingState kReceivingStates[] = {
    {"JPBOM_Y", 1, 71},
    {"FLANK_Y", 2, 71},
    {"HOLD_LALI_Y", 3, 66},
};
constexpr int kEasyReceiverRelief = 3;  // the player takes this much less in the easy mode
}  // namespace

void OnComboEnemy::Update() {
    Animator* anim = entity().get<Animator>();
    if (!anim) return;
    const auto clips = anim->GetCurrentAnimatorClipInfo();
    for (const ReceivingState& s : kReceivingStates) {
        if (!anim->GetCurrentAnimatorStateInfo().IsName(s.name)) continue;
        if (clips.empty()) return;
        // Single precision, as the clip data is: a clip authored as 71 frames at 30 fps must
        // count 71, not 70.99999.
        const float product = clips[0].weight * clips[0].lengthSec() * clips[0].frameRate();
        // A non-finite product counts as too short.
        if (!std::isfinite(product) || static_cast<long long>(product) < s.minWeightedFrames)
            return;
        // The state stays current over many frames, and without this flag each of them would take
        // the damage again.
        if (!isStateGet) {
            isStateGet = true;
            OnAnimationStart(s.number);
        }
        return;
    }
}

// Number picks only the effect; the damage does not depend on it. In mode 1 a table value of 10
// costs the player 7, while a value of 2 gives -1, which is raised to 0.
void OnComboEnemy::OnAnimationStart(int Number) {
    LevelManager* lm = LevelManager::level_Manager.get();
    HealthManagerAccordingLevel* table = HealthManagerAccordingLevel::h_Instance.get();
    if (lm && table) {
        Entity* damaged = nullptr;
        int amount = table->comboPowerLess;
        if (entity().compareTag("Player")) {
            damaged = lm->playerBody();
            if (state::get(engine().module<Preferences>(), state::kMode) == 1)
                amount -= kEasyReceiverRelief;
        } else {
            damaged = lm->enemyBody();
        }
        // The easy-mode relief must not turn a weak level's blow into a heal.
        amount = std::max(amount, 0);
        if (damaged)
            if (HealthSystem* hs = damaged->get<HealthSystem>()) hs->SubstractHealth(amount);
    }
    VFXManager* vfx = VFXManager::vfx_Instance.get();
    if (!vfx || Number < 1 || Number > 3) return;
    Entity* effect = Number == 1   ? vfx->combo1_VFX
                     : Number == 2 ? vfx->combo2_VFX
                                   : vfx->combo3_VFX;
    if (!effect || !comboVFXPoint) return;
    effect->transform().setPosition(comboVFXPoint->transform().position());
    effect->transform().setRotation(comboVFXPoint->transform().rotation());
    effect->SetActive(true);
    if (ParticleEffect* p = effect->getInChildren<ParticleEffect>()) p->Play();
}

void OnComboEnemy::OnComboComplete() {
    // Cleared even when there is no controller, so the next combo can do damage again.
    isStateGet = false;
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->onAnimationComplete();
}

void OnComboEnemy::Taunt() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->OnTauntCall();
}

void OnComboEnemy::PlayerLocate() {
    if (ComboManager* cm = ComboManager::cm_Instance.get()) cm->LookAtTarget();
}

void OnComboEnemy::soundEffects() {
    if (VFXManager* vfx = VFXManager::vfx_Instance.get()) vfx->HitSound();
}

void OnComboEnemy::OnComboAttack() {
    VFXManager* vfx = VFXManager::vfx_Instance.get();
    if (!vfx) return;
    // The upper end of the draw is included, hence size minus one. An empty list would make that
    // -1, so it skips the spawn but still plays the sound.
    if (!vfx->comboEffects.empty()) {
        const int last = static_cast<int>(vfx->comboEffects.size()) - 1;
        const auto& shape =
            vfx->comboEffects[static_cast<std::size_t>(engine().random().rangeInclusive(0, last))];
        const auto& turn =
            vfx->comboEffects[static_cast<std::size_t>(engine().random().rangeInclusive(0, last))];
        // The rotation comes from the second template as it would be placed on its own.
        scene().instantiate(shape.prefab, entity().transform().position(), turn.rotation);
    }
    vfx->GroundHitSound();
}

}  // namespace tb

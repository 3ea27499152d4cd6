/*
 * Blends one shared weight in or out each frame and applies it to the head and both hands in the
 * animator's targeting pass.
 */
#include "IKControl.h"

namespace tb {

namespace {
constexpr float kBlendInPerFrame = 0.02f;
constexpr float kBlendOutPerFrame = 0.4f;
constexpr float kLookWeightShare = 0.3f;

void setHand(Animator& a, AvatarIKGoal goal, const Entity* obj, float w) {
    // Without a target the hand's weights are not touched at all.
    if (!obj) return;
    a.SetIKPositionWeight(goal, w);
    a.SetIKRotationWeight(goal, w);
    a.SetIKPosition(goal, obj->transform().position());
    a.SetIKRotation(goal, obj->transform().rotation());
}
}  // namespace

void IKControl::Start() {
    animator = entity().get<Animator>();
}

void IKControl::Update() {
    if (ikActive) {
        // Blending in takes about 50 frames at 0.02 each. Blending out takes three: 1.0, 0.6, 0.2,
        // then clamped to 0.
        if (WeightValue < 1.0f) WeightValue += kBlendInPerFrame;
        if (WeightValue >= 1.0f) WeightValue = 1.0f;
    } else {
        WeightValue -= kBlendOutPerFrame;
        if (WeightValue <= 0.0f) WeightValue = 0.0f;
    }
}

void IKControl::OnAnimatorIK(int /*layer*/) {
    if (!animator) return;
    if (lookObj) {
        // The head gets at most 0.3 of full weight, so it turns less firmly than the hands.
        animator->SetLookAtWeight(WeightValue * kLookWeightShare);
        animator->SetLookAtPosition(lookObj->transform().position());
    }
    setHand(*animator, AvatarIKGoal::RightHand, rightHandObj, WeightValue);
    setHand(*animator, AvatarIKGoal::LeftHand, leftHandObj, WeightValue);
}

}  // namespace tb

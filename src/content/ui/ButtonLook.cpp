/*
 * Recomputes a button's colour, scale and lock badge from its current state in every LateUpdate,
 * so whoever changes `locked`, `focused` or `interactable` need not refresh anything. Start runs
 * the same pass once, so the first frame already looks right.
 */
#include "content/ui/ButtonLook.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace tb::content::ui {

namespace {
constexpr double kFlashSec = 0.12;
constexpr float kPressedScale = 0.94f;
}  // namespace

void ButtonLook::flash() {
    flashUntil_ = time().unscaledTime + kFlashSec;
}

bool ButtonLook::pressed() const {
    // A running flash counts as a press, then the mouse and each active touch are asked whether
    // they hold this entity.
    if (time().unscaledTime < flashUntil_) return true;
    const UiSystem* ui = scene().findSystem<UiSystem>();
    if (!ui) return false;
    if (ui->pressedBy(UiSystem::kMousePointerId) == &entity()) return true;
    for (const Touch& t : engine().module<Input>().touches())
        if (ui->pressedBy(t.fingerId) == &entity()) return true;
    return false;
}

// Disabled overrides the other states: a tint of (0.6, 0.3, 0) averages 0.3 and turns to grey
// 0.26. Otherwise the effects stack in order, so a locked, focused button is dimmed first and then
// brightened.
Vec4 ButtonLook::lookOf(Vec4 tint, bool interactable, bool isLocked, bool isPressed,
                        bool isFocused) {
    if (!interactable) {
        const float grey = (tint.x + tint.y + tint.z) / 3.0f * 0.6f + 0.08f;
        return Vec4(grey, grey, grey, tint.w * 0.7f);
    }
    Vec4 c = tint;
    if (isLocked) c = Vec4(Vec3(c) * 0.55f, c.w);
    if (isFocused) c = Vec4(glm::min(Vec3(c) * 1.25f + Vec3(0.06f), Vec3(1.0f)), c.w);
    if (isPressed) c = Vec4(Vec3(c) * 0.65f, c.w);
    return c;
}

void ButtonLook::Start() {
    LateUpdate();
}

void ButtonLook::LateUpdate() {
    const UiButton* b = entity().get<UiButton>();
    const bool interactable = b && b->interactable;
    // A disabled button never looks pressed, even during a flash.
    const bool down = interactable && pressed();
    if (face) face->color = lookOf(tint, interactable, locked, down, focused);
    const float s = down ? kPressedScale : 1.0f;
    entity().transform().localScale = Vec3(s, s, 1.0f);
    if (lockBadge && lockBadge->activeSelf() != locked) lockBadge->SetActive(locked);
}

}  // namespace tb::content::ui

#include "KnockOutHud.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiText.h"

namespace tb {

namespace {
// Fast at first, settling at the end: reads as a slam rather than a slide.
float easeOut(float k) {
    const float r = 1.0f - std::clamp(k, 0.0f, 1.0f);
    return 1.0f - r * r * r;
}
}  // namespace

void KnockOutHud::Start() {
    if (banner) {
        bannerFontPx_ = banner->fontSize;
        bannerColour_ = banner->color;
    }
    if (band) bandColour_ = band->color;
    if (bannerRoot && !played_) bannerRoot->SetActive(false);
}

void KnockOutHud::Play() {
    if (played_) return;
    played_ = true;
    StartCoroutine(FadeControls());
    StartCoroutine(BannerIn());
}

Co KnockOutHud::FadeControls() {
    if (!controls) co_return;
    // Deaf at once: every pointer handler under the controls is switched off, so neither a new
    // touch nor one still held reaches the fight; the fade is only what the eye sees.
    for (Component* c : controls->getAllInChildren<Component>(true)) {
        if (auto* b = dynamic_cast<UiButton*>(c)) b->interactable = false;
        if (dynamic_cast<UiPointerHandler*>(c)) c->setEnabled(false);
    }
    controlAlpha_.clear();
    for (UiGraphic* g : controls->getAllInChildren<UiGraphic>(true))
        controlAlpha_.emplace_back(g, g->color.w);
    for (float t = 0.0f; t < controlsFadeSec; t += time().deltaTime) {
        const float keep = 1.0f - t / controlsFadeSec;
        for (auto& [g, alpha] : controlAlpha_) g->color.w = alpha * keep;
        co_await NextFrame{};
    }
    controls->SetActive(false);
}

Co KnockOutHud::BannerIn() {
    if (!banner) co_return;
    if (bannerRoot) bannerRoot->SetActive(true);
    auto pose = [&](float size, float alpha) {
        banner->fontSize = std::max(1, static_cast<int>(std::lround(bannerFontPx_ * size)));
        banner->color.w = bannerColour_.w * alpha;
        if (band) band->color.w = bandColour_.w * alpha;
    };
    for (float t = 0.0f; t < bannerInSec; t += time().deltaTime) {
        const float k = easeOut(t / bannerInSec);
        pose(bannerStartScale + (1.0f - bannerStartScale) * k, k);
        co_await NextFrame{};
    }
    pose(1.0f, 1.0f);
    co_await Wait{bannerHoldSec};
    for (float t = 0.0f; t < bannerOutSec; t += time().deltaTime) {
        pose(1.0f, 1.0f - t / bannerOutSec);
        co_await NextFrame{};
    }
    pose(1.0f, 0.0f);
    if (bannerRoot) bannerRoot->SetActive(false);
}

}  // namespace tb

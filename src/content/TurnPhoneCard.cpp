/*
 * Compares the screen's height with its width every frame and, when the answer changes, shows or
 * hides the card, stops or restores the engine's time scale and emits an event. While the card is
 * up, each update also catches any restart of time and advances the icon on real time. The builder
 * functions below make the canvas and hand the component its card and icon. The component sits on
 * the root, not on the card it switches off.
 */
#include "TurnPhoneCard.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace tb::content {

namespace {
constexpr int kCardSortOrder = 1000;  // above every scene's own canvases
constexpr Vec2 kPhoneUprightRef{130.0f, 230.0f};
constexpr Vec2 kIconAtRef{0.0f, 170.0f};  // from the middle, above the words
constexpr Vec4 kShade{0.03f, 0.04f, 0.07f, 0.96f};
constexpr Vec4 kPhoneBody{0.92f, 0.93f, 0.96f, 1.0f};
constexpr Vec4 kPhoneScreen{0.12f, 0.16f, 0.26f, 1.0f};
constexpr int kTextFontPx = 96;
constexpr int kNoteFontPx = 48;

// Smoothstep, level at both ends so a turn starts and stops gently: 0.25 gives 0.0625 * 2.5 =
// 0.156. The clamp holds input outside 0 to 1 at the ends.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

EntityBuilder fill(EntityBuilder parent, std::string name, Vec2 inset = Vec2(0.0f)) {
    auto e = parent.child(std::move(name));
    e.with<UiRect>([&](UiRect& r) {
        r.anchorMin = Vec2(0.0f);
        r.anchorMax = Vec2(1.0f);
        // With the anchors at the parent's corners this is added to the parent's size, so an inset
        // of 12 makes a 130 by 230 phone's screen 106 by 206.
        r.sizeDelta = -2.0f * inset;
    });
    return e;
}

UiText& line(EntityBuilder parent, std::string name, float fromMiddleRef, float heightRef,
             std::string text, int fontPx, Vec4 colour) {
    auto e = parent.child(std::move(name));
    e.with<UiRect>([&](UiRect& r) {
        r.anchorMin = Vec2(0.0f, 0.5f);
        r.anchorMax = Vec2(1.0f, 0.5f);
        r.anchoredPosition = Vec2(0.0f, fromMiddleRef);
        // The anchors span the parent's width but share one height, so the row is 80 units
        // narrower than its parent and exactly heightRef tall.
        r.sizeDelta = Vec2(-80.0f, heightRef);
    });
    return e.add<UiText>([&](UiText& t) {
        t.text = std::move(text);
        t.fontSize = fontPx;
        t.alignment = UiText::Alignment::MiddleCenter;
        t.color = colour;
        t.raycastTarget = false;
    });
}
}  // namespace

void TurnPhoneCard::Update() {
    const Vec2 screen = engine().module<Input>().screenSize();
    const bool upright = screen.y > screen.x;
    // Acts only on a change. Since upright_ starts false, a scene opened sideways emits nothing
    // and leaves the time scale alone; a square screen counts as sideways.
    if (upright != upright_) setUpright(upright);
    if (!upright_) return;
    // Something let time run under the card (a scene's start sets the scale to 1): that is the
    // scale to go on at once the screen is turned back.
    if (engine().timeScale() > 0.0f) {
        heldScale_ = engine().timeScale();
        engine().setTimeScale(0.0f);
    }
    iconSec_ += time().unscaledDeltaTime;
    turnIcon();
}

void TurnPhoneCard::OnDestroy() {
    // The next scene must not inherit a stop that this card alone held.
    if (upright_) engine().setTimeScale(heldScale_);
}

void TurnPhoneCard::setUpright(bool upright) {
    upright_ = upright;
    if (card) card->SetActive(upright);
    if (upright) {
        // Must be read before the stop below, or 0 would be saved and turning back would leave the
        // game frozen.
        heldScale_ = engine().timeScale();
        engine().setTimeScale(0.0f);
        iconSec_ = 0.0f;
        turnIcon();
    } else {
        engine().setTimeScale(heldScale_);
    }
    engine().emit("turn_card", {{"shown", upright}});
}

// Upright, a quarter turn onto its side, a rest, and back.
void TurnPhoneCard::turnIcon() {
    // The cycle length is a divisor below, so zero or less leaves the icon still.
    if (!phone || turnCycleSec <= 0.0f) return;
    const float t = std::fmod(iconSec_, turnCycleSec) / turnCycleSec;
    // With a 2.4 s cycle the phone stands until 0.72 s, is on its side from 1.2 s to 2.04 s and is
    // upright again at 2.4 s.
    const float side = t < 0.3f    ? 0.0f
                       : t < 0.5f  ? smooth((t - 0.3f) / 0.2f)
                       : t < 0.85f ? 1.0f
                                   : 1.0f - smooth((t - 0.85f) / 0.15f);
    const Vec2 up = kPhoneUprightRef, across(kPhoneUprightRef.y, kPhoneUprightRef.x);
    // The turn is a change of size, not a rotation: halfway, the phone is 180 by 180. Its
    // stretched screen follows.
    phone->sizeDelta = up + (across - up) * side;
}

TurnPhoneCard& addTurnPhoneCard(SceneBuilder& b) {
    auto root = b.entity("TurnPhoneCard");
    root.with<UiCanvas>([](UiCanvas& c) {
        c.referenceResolution = Vec2(1920.0f, 1080.0f);
        c.matchWidthOrHeight = 0.5f;
        c.sortOrder = kCardSortOrder;
    });
    root.with<UiRect>();
    // The shade takes every touch, so nothing under the card is pressed by mistake.
    auto card = fill(root, "Card").active(false);
    card.with<UiImage>([](UiImage& i) { i.color = kShade; });
    auto body = fill(card, "Body");
    // Set on the body rather than the card, so the shade still reaches the screen's edges.
    body.entity().get<UiRect>()->insideSafeArea = true;
    // Where the phone is going: a faint sideways outline behind the one that turns.
    auto goal = body.child("PhoneGoal");
    goal.with<UiRect>([&](UiRect& r) {
        r.anchorMin = r.anchorMax = Vec2(0.5f);
        r.anchoredPosition = kIconAtRef;
        r.sizeDelta = Vec2(kPhoneUprightRef.y, kPhoneUprightRef.x);
    });
    goal.with<UiImage>([](UiImage& i) {
        i.color = Vec4(kPhoneBody.x, kPhoneBody.y, kPhoneBody.z, 0.22f);
        i.raycastTarget = false;
    });
    auto phone = body.child("Phone");
    UiRect& phoneRect = phone.add<UiRect>([](UiRect& r) {
        r.anchorMin = r.anchorMax = Vec2(0.5f);
        r.anchoredPosition = kIconAtRef;
        r.sizeDelta = kPhoneUprightRef;
    });
    phone.with<UiImage>([](UiImage& i) {
        i.color = kPhoneBody;
        i.raycastTarget = false;
    });
    fill(phone, "Screen", Vec2(12.0f)).with<UiImage>([](UiImage& i) {
        i.color = kPhoneScreen;
        i.raycastTarget = false;
    });
    line(body, "Text", -90.0f, 130.0f, TurnPhoneCard::kText, kTextFontPx, Vec4(1.0f));
    line(body, "Note", -200.0f, 70.0f, "The game is paused", kNoteFontPx,
         Vec4(0.75f, 0.78f, 0.85f, 1.0f));
    // Comes last because it stores pointers to the card and icon built above.
    return root.add<TurnPhoneCard>([&](TurnPhoneCard& t) {
        t.card = &card.entity();
        t.phone = &phoneRect;
    });
}

SceneBuildFn withTurnPhoneCard(SceneBuildFn build) {
    return [build = std::move(build)](Scene& scene) {
        build(scene);
        SceneBuilder b(scene);
        addTurnPhoneCard(b);
    };
}

}  // namespace tb::content

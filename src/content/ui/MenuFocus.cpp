/*
 * Moves a keyboard focus among the buttons of a screen. Each Update gathers the candidates afresh,
 * replaces a focus that is no longer among them, lets a touch or click hide the ring, and then
 * applies the arrows and the press. LateUpdate fits the ring to the focused button. focused_ and
 * shown_ are the state behind all of this, and the button's ButtonLook is told of both.
 */
#include "content/ui/MenuFocus.h"

#include <cmath>
#include <limits>

#include "content/ui/ButtonLook.h"
#include "content/ui/FocusRing.h"
#include "content/ui/FocusScope.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace tb::content::ui {

namespace {

// An entity counts as under itself, so a scope that is also a button stays a candidate.
bool under(const Entity& e, const Entity& root) {
    for (const Entity* a = &e; a; a = a->parent())
        if (a == &root) return true;
    return false;
}

// Off-axis distance counts double, so the focus keeps to a row or a column when it can.
constexpr float kOffAxisWeight = 2.0f;

}  // namespace

std::vector<Entity*> MenuFocus::candidates() const {
    const Entity* scope = nullptr;
    // With several scopes up, the last in the scene's order wins; with none, the whole screen
    // takes part.
    for (const auto& e : scene().entities())
        if (e->activeInHierarchy() && e->get<FocusScope>()) scope = e.get();  // the latest up
    std::vector<Entity*> out;
    for (const auto& e : scene().entities()) {
        if (!e->activeInHierarchy() || e->destroyPending()) continue;
        const UiButton* b = e->get<UiButton>();
        if (!b || !b->interactable || !b->enabled()) continue;
        if (scope && !under(*e, *scope)) continue;
        out.push_back(e.get());
    }
    return out;
}

// The lowest score wins, distance along dir plus twice the distance off it. Going right, a button
// at (300, 0) scores 300 and one at (100, 120) scores 100 + 240 = 340, so the farther one in the
// same row is chosen. On a tie the earlier candidate stays.
Entity* MenuFocus::neighbour(const Entity& from, Vec2 dir) const {
    const Vec2 screen = engine().module<Input>().screenSize();
    const Vec2 p = UiRect::layoutOf(from, screen).screen().center();
    Entity* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Entity* c : candidates()) {
        if (c == &from) continue;
        const Vec2 d = UiRect::layoutOf(*c, screen).screen().center() - p;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;  // not that way
        // The cross product with dir, which is the sideways distance only while dir has length 1.
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = along + kOffAxisWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

// Unlights the old button before lighting the new one; null just clears the focus.
void MenuFocus::focus(Entity* e) {
    if (Entity* old = focused_.get())
        if (ButtonLook* l = old->get<ButtonLook>()) l->focused = false;
    focused_ = e ? e->ref() : Ref<Entity>();
    if (e)
        if (ButtonLook* l = e->get<ButtonLook>()) l->focused = shown_;
}

void MenuFocus::Update() {
    const Input& in = engine().module<Input>();
    const auto list = candidates();
    Entity* now = focused_.get();
    bool stillThere = false;
    for (Entity* c : list) stillThere = stillThere || c == now;
    // A panel opened or closed, or the focused button went: start from the first button.
    if (!stillThere) focus(list.empty() ? nullptr : list.front());

    const bool focusKeyHeld = in.GetKey(Key::Up) || in.GetKey(Key::Down) || in.GetKey(Key::Left) ||
                              in.GetKey(Key::Right) || in.GetKey(Key::Enter) ||
                              in.GetKey(Key::Space);
    const bool fingerDown = in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Began &&
                            !(keysPressTouches && focusKeyHeld);
    // Comes before the keys, so a key pressed in the same frame brings the ring back.
    if (in.GetMouseButtonDown(0) || fingerDown) shown_ = false;
    const struct {
        Key key;
        Vec2 dir;
    } moves[] = {{Key::Up, {0.0f, 1.0f}},
                 {Key::Down, {0.0f, -1.0f}},
                 {Key::Left, {-1.0f, 0.0f}},
                 {Key::Right, {1.0f, 0.0f}}};
    // Arrows pressed together apply in turn, each from the focus the last one left. If the ring
    // was hidden, the first shows it and the second already moves.
    for (const auto& m : moves) {
        if (!in.GetKeyDown(m.key)) continue;
        // The first arrow only shows where the focus is.
        if (shown_ && focused_.get())
            if (Entity* next = neighbour(*focused_.get(), m.dir)) focus(next);
        shown_ = true;
    }
    // Unlike an arrow, a press acts at once even if the ring was hidden.
    if ((in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::Space)) && focused_.get()) {
        shown_ = true;
        Entity* target = focused_.get();
        if (ButtonLook* l = target->get<ButtonLook>()) l->flash();
        if (UiButton* b = target->get<UiButton>()) b->click();
    }
    // Written on every update, so the look also follows shown_ when a touch hides the ring and the
    // focus stays put.
    if (Entity* f = focused_.get())
        if (ButtonLook* l = f->get<ButtonLook>()) l->focused = shown_;
}

void MenuFocus::LateUpdate() {
    placeRing();
}

void MenuFocus::placeRing() {
    if (!ring) return;
    Entity* f = focused_.get();
    const bool show = shown_ && f && f->activeInHierarchy();
    if (ring->activeSelf() != show) ring->SetActive(show);
    if (!show || !ring->parent()) return;
    UiRect* r = ring->get<UiRect>();
    if (!r) return;
    const Vec2 screen = engine().module<Input>().screenSize();
    const ScreenRect target = UiRect::layoutOf(*f, screen).screen();
    // Layout rectangles are in screen units but sizeDelta is in the ring parent's, hence the
    // division: at scale 0.5 a target 200 wide needs 400, plus the pad on both sides. The ring's
    // own anchors must coincide, or their span would be added too.
    const float scale = UiRect::layoutOf(*ring->parent(), screen).frame.scale.x;
    if (scale <= 0.0f) return;
    r->sizeDelta = target.size() / scale + Vec2(2.0f * kFocusRingPadRef);
    r->setScreenPosition(target.center(), screen);
}

}  // namespace tb::content::ui

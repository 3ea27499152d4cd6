/*
 * Turns pointer samples into down, drag, up and click calls on the components of scene entities.
 * Each frame input() first ends presses whose entity went away, then feeds touches and the mouse
 * through the same three entry points. These share pointers_, which holds one record for each
 * pointer that is down. Hit tests rebuild the draw list from the scene, so they see what earlier
 * handlers changed. Handlers may hide or destroy widgets, so a pressed entity is held as a Ref and
 * looked up again after a call.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiSlider.h"

namespace tb {
namespace {

// A canvas nested under another is no root: its widgets are reached by the outer canvas's walk.
// The climb tests only that an outer canvas exists, so a disabled outer canvas keeps the nested
// one out of the draw list too.
bool hasRootCanvas(const Entity& e) {
    const UiCanvas* c = e.get<UiCanvas>();
    if (!c || !c->isActiveAndEnabled()) return false;
    for (const Entity* a = e.parent(); a; a = a->parent())
        if (a->get<UiCanvas>()) return false;
    return true;
}

template <class T>
bool anyEnabled(const Entity& e) {
    for (T* c : e.getAll<T>())
        if (c->enabled()) return true;
    return false;
}

// UiPointerHandler is a separate base beside Component, so only a dynamic cast can tell whether a
// component has it.
bool isHandler(const Entity& e) {
    for (Component* c : e.getAll<Component>())
        if (c->enabled() && dynamic_cast<UiPointerHandler*>(c)) return true;
    return false;
}

bool isSelectable(const Entity& e) {
    const UiButton* b = e.get<UiButton>();
    const UiSlider* s = e.get<UiSlider>();
    const UiScrollbar* sb = e.get<UiScrollbar>();
    return (b && b->interactable) || (s && s->interactable) || (sb && sb->interactable);
}

// Whether a press on this entity ends when its pointer leaves it.
bool releasesWhenLeft(const Entity& e) {
    for (Component* c : e.getAll<Component>())
        if (c->enabled())
            if (auto* h = dynamic_cast<UiPointerHandler*>(c); h && h->releasesWhenLeft())
                return true;
    return false;
}

// From the hit widget upwards, the first entity that handles pointers.
Entity* handlerFor(Entity* hit) {
    // The hit entity itself is asked first, so a press on a label inside a button climbs to the
    // button.
    for (Entity* a = hit; a; a = a->parent())
        if (isHandler(*a)) return a;
    return nullptr;
}

}  // namespace

std::vector<UiSystem::DrawItem> UiSystem::drawList(const Scene& scene, Vec2 screen) const {
    std::vector<const UiCanvas*> roots;
    for (const auto& e : scene.entities())
        if (e->activeInHierarchy() && !e->destroyPending() && hasRootCanvas(*e))
            roots.push_back(e->get<UiCanvas>());
    // Stable, so canvases with equal sortOrder keep their scene order and do not swap from one
    // call to the next.
    std::stable_sort(roots.begin(), roots.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortOrder < b->sortOrder;
    });

    std::vector<DrawItem> out;
    for (const UiCanvas* canvas : roots) {
        const float scale = canvas->scaleFactor(screen);
        // Pre-order walk: a parent draws before its children, siblings in order.
        const auto visit = [&](auto& self, const Entity& e, const UiLayout& layout) -> void {
            // Returning here drops the whole subtree, not just this entity.
            if (!e.activeInHierarchy() || e.destroyPending()) return;
            bool target = false, drawn = false;
            for (UiGraphic* g : e.getAll<UiGraphic>())
                if (g->enabled()) {
                    drawn = true;
                    target = target || g->raycastTarget;
                }
            // A slider or scroll bar takes presses even with no graphic of its own, or with one
            // whose raycastTarget is off.
            if (anyEnabled<UiSlider>(e) || anyEnabled<UiScrollbar>(e)) drawn = target = true;
            if (drawn)
                out.push_back({const_cast<Entity*>(&e), layout.screen(), canvas, scale, target});
            // The lambda gets itself as an argument in order to recurse. A child's layout is
            // computed from its parent's, so the walk has to go downwards.
            for (const Entity* ch : e.children()) self(self, *ch, UiRect::childLayout(*ch, layout));
        };
        visit(visit, canvas->entity(), UiRect::canvasLayout(canvas->entity(), screen));
    }
    return out;
}

// Searches from the back, as the last item drawn lies on top. The result points into items and is
// valid only while that vector lives unchanged.
const UiSystem::DrawItem* UiSystem::topmost(const std::vector<DrawItem>& items, Vec2 p) const {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycastTarget && it->rect.contains(p)) return &*it;
    return nullptr;
}

Entity* UiSystem::hitTest(const Scene& scene, Vec2 p, Vec2 screen) const {
    const auto items = drawList(scene, screen);
    const DrawItem* top = topmost(items, p);
    return top ? top->entity : nullptr;
}

void UiSystem::input(Scene& scene) {
    Input& in = scene.engine().module<Input>();
    const Vec2 screen = in.screenSize();
    // Comes before the new samples, so a widget hidden since last frame gets a cancelled up even
    // when its finger lifts in this very frame.
    dropVanished(screen);
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                pointerDown(scene, t.fingerId, t.position, screen);
                break;
            case TouchPhase::Moved:
                pointerMove(scene, t.fingerId, t.position, screen);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                pointerUp(scene, t.fingerId, t.position, screen, false);
                break;
            case TouchPhase::Canceled:
                pointerUp(scene, t.fingerId, t.position, screen, true);
                break;
        }
    }
    const Vec2 mouse = in.mousePosition();
    if (in.GetMouseButtonDown(0))
        pointerDown(scene, kMousePointerId, mouse, screen);
    else if (in.GetMouseButton(0))
        pointerMove(scene, kMousePointerId, mouse, screen);
    // Not part of the chain above: a press and release within one frame must give both a down and
    // an up.
    if (in.GetMouseButtonUp(0))
        pointerUp(scene, kMousePointerId, mouse, screen, in.mouseUpCancelled(0));
}

void UiSystem::pointerDown(const Scene& scene, int id, Vec2 p, Vec2 screen) {
    // A pointer cannot go down twice: a down whose up never came lets its old press go first.
    if (auto it = pointers_.find(id); it != pointers_.end()) letGo(it->second, id, p, screen);
    // Listed after the old press is let go, because that up may have changed the scene.
    const auto items = drawList(scene, screen);
    const DrawItem* top = topmost(items, p);
    Entity* handler = top ? handlerFor(top->entity) : nullptr;
    // Another finger's control: this one lands on it but takes nothing from it.
    if (handler && heldByAnother(*handler, id)) handler = nullptr;
    // A record is kept even when nothing was hit or the control is taken. Its moves then find no
    // pressed entity, so sliding onto a widget later does not press it.
    Pointer& ptr = pointers_[id];
    ptr = Pointer{handler ? handler->ref() : Ref<Entity>(), p, p, top ? top->canvasScale : 1.0f};
    if (!top) setSelected(nullptr);
    if (!handler) return;
    if (isSelectable(*handler)) setSelected(handler);
    deliver(*handler, Phase::Down, {id, p, Vec2(0.0f), p, screen, ptr.canvasScale});
}

void UiSystem::pointerMove(const Scene& scene, int id, Vec2 p, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& ptr = it->second;
    // A held mouse is fed every frame, so a still one is filtered out here.
    if (p == ptr.last) return;
    Entity* e = ptr.pressed.get();
    // Only controls that release when left pay for a hit test on a move; others go on receiving
    // drags outside their rectangle.
    if (e && releasesWhenLeft(*e) && !over(scene, *e, p, screen)) {
        letGo(ptr, id, p, screen);
        ptr.last = p;
        return;
    }
    const Vec2 delta = p - ptr.last;
    // Updated before the handler runs. From last (100, 50) to p (104, 50) the drag carries delta
    // (4, 0), and the next one counts from (104, 50).
    ptr.last = p;
    if (e) deliver(*e, Phase::Drag, {id, p, delta, ptr.pressPosition, screen, ptr.canvasScale});
}

void UiSystem::pointerUp(const Scene& scene, int id, Vec2 p, Vec2 screen, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so pressedBy() already answers null during the up
    // and the event does not depend on the map entry.
    const Pointer ptr = it->second;
    pointers_.erase(it);
    Entity* pressed = ptr.pressed.get();
    if (!pressed) return;
    const UiPointerEvent ev{id,       p, p - ptr.last, ptr.pressPosition, screen, ptr.canvasScale,
                            cancelled};
    deliver(*pressed, Phase::Up, ev, true);
    if (cancelled) return;
    // The up may have run calls that destroyed or moved the widget: ask again.
    if (Entity* still = ptr.pressed.get(); still && over(scene, *still, p, screen))
        deliver(*still, Phase::Click, ev);
}

void UiSystem::letGo(Pointer& ptr, int id, Vec2 p, Vec2 screen, bool evenIfHidden) {
    Entity* pressed = ptr.pressed.get();
    // Cleared before delivery, so the press cannot be released a second time from inside the
    // handler.
    ptr.pressed = Ref<Entity>();
    if (!pressed) return;
    const UiPointerEvent ev{id, p, p - ptr.last, ptr.pressPosition, screen, ptr.canvasScale, true};
    deliver(*pressed, Phase::Up, ev, evenIfHidden);
}

void UiSystem::dropVanished(Vec2 screen) {
    for (auto& [id, ptr] : pointers_) {
        const Entity* e = ptr.pressed.get();
        if (!e) {
            ptr.pressed = Ref<Entity>();
            continue;
        }
        // Passing ptr.last as the position makes the delta zero. The final true is needed because
        // deliver() would otherwise skip a hidden entity.
        if (!e->activeInHierarchy() || e->destroyPending()) letGo(ptr, id, ptr.last, screen, true);
    }
}

bool UiSystem::heldByAnother(const Entity& e, int id) const {
    for (const auto& [other, ptr] : pointers_)
        if (other != id && ptr.pressed.get() == &e) return true;
    return false;
}

// Compares handlers rather than hit entities, so a pointer that moves from a button's label to its
// background is still over the button.
bool UiSystem::over(const Scene& scene, const Entity& e, Vec2 p, Vec2 screen) const {
    Entity* now = hitTest(scene, p, screen);
    return now && handlerFor(now) == &e;
}

Entity* UiSystem::pressedBy(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

void UiSystem::deliver(Entity& to, Phase phase, const UiPointerEvent& e, bool evenIfHidden) {
    if (!evenIfHidden && (!to.activeInHierarchy() || to.destroyPending())) return;
    // Handlers can cause another delivery, so the outer event is put back at the end; after the
    // outermost one currentEvent() is null again.
    const UiPointerEvent* outer = current_;
    current_ = &e;
    for (Component* c : to.getAll<Component>()) {
        // On a hidden entity isActiveAndEnabled() would fail for every component, so only the
        // component's own switch is tested there.
        if (evenIfHidden ? !c->enabled() : !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<UiPointerHandler*>(c);
        if (!h) continue;
        switch (phase) {
            case Phase::Down:
                h->onPointerDown(e);
                break;
            case Phase::Drag:
                h->onDrag(e);
                break;
            case Phase::Up:
                h->onPointerUp(e);
                break;
            case Phase::Click:
                h->onPointerClick(e);
                break;
        }
    }
    current_ = outer;
}

}  // namespace tb

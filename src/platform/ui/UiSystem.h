#pragma once
// Routes pointers to widgets and lists widgets in draw order. Each pointer (a touch by its finger
// id, the mouse as kMousePointerId) is hit-tested at its down against the topmost raycast target:
// later siblings and deeper children draw above earlier ones, canvases with a higher sort order
// above lower ones. The down goes to the nearest entity from the hit upwards that has a pointer
// handler; that entity then gets the pointer's drags and its up, and a click if the up lands on
// it again.
//
// Pointers are independent, so one finger can hold a joystick while another taps, and each
// entity belongs to one pointer at a time: a second finger landing on a control the first one
// holds gets nothing, so it can neither move nor let go of the first one's press. A finger that
// slides off a control that lets go when left (a button, a held strike control) releases it
// there; a control that goes away (hidden or destroyed) under a finger is released at once.
//
// Positions are screen pixels with the origin at the bottom-left, as the Input module gives them.
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"

namespace tb {

class UiCanvas;

class UiSystem : public SceneSystem {
  public:
    static constexpr int kMousePointerId = -1;

    struct DrawItem {
        Entity* entity = nullptr;
        ScreenRect rect;  // pixels
        const UiCanvas* canvas = nullptr;
        float canvasScale = 1.0f;
        bool raycastTarget = false;
    };

    // Reads this frame's touches and primary mouse button from the Input module.
    void input(Scene& scene) override;

    // Visible widgets (entities with an enabled graphic, slider or scroll bar), bottom first.
    std::vector<DrawItem> drawList(const Scene& scene, Vec2 screenPx) const;
    // The topmost raycast target under a pixel, or null.
    Entity* hitTest(const Scene& scene, Vec2 pixel, Vec2 screenPx) const;

    // Direct pointer feed, for callers that do not go through Input.
    void pointerDown(const Scene& scene, int pointerId, Vec2 pixel, Vec2 screenPx);
    void pointerMove(const Scene& scene, int pointerId, Vec2 pixel, Vec2 screenPx);
    void pointerUp(const Scene& scene, int pointerId, Vec2 pixel, Vec2 screenPx, bool cancelled);
    // The entity that took this pointer's down, or null.
    Entity* pressedBy(int pointerId) const;

    // The focused control. A down on a button, slider or scroll bar selects it; a down on no
    // widget at all clears the selection.
    void setSelected(Entity* e) { selected_ = e ? e->ref() : Ref<Entity>(); }
    Entity* selected() const { return selected_.get(); }

    // The event being delivered, for operations called by name from a pointer binding.
    const UiPointerEvent* currentEvent() const { return current_; }

  private:
    struct Pointer {
        Ref<Entity> pressed;
        Vec2 pressPosition{0.0f};
        Vec2 last{0.0f};
        float canvasScale = 1.0f;
    };
    enum class Phase : unsigned char { Down, Drag, Up, Click };

    // A hidden entity still hears an up that ends its own press, so nothing stays held.
    void deliver(Entity& to, Phase phase, const UiPointerEvent& e, bool evenIfHidden = false);
    // Lets go of what the pointer holds, as a cancelled up; the pointer itself stays down.
    void letGo(Pointer& ptr, int id, Vec2 pixel, Vec2 screenPx, bool evenIfHidden = false);
    bool heldByAnother(const Entity& e, int pointerId) const;
    // Whether the pointer is over the entity's widget, with nothing above it there.
    bool over(const Scene& scene, const Entity& e, Vec2 pixel, Vec2 screenPx) const;
    // Presses whose entity has been hidden or destroyed since the last frame end here.
    void dropVanished(Vec2 screenPx);
    const DrawItem* topmost(const std::vector<DrawItem>& items, Vec2 pixel) const;

    std::map<int, Pointer> pointers_;
    Ref<Entity> selected_;
    const UiPointerEvent* current_ = nullptr;
};

}  // namespace tb

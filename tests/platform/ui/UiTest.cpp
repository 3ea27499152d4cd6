/*
 * Drives the UI with simulated fingers and a mouse, and checks which widget is hit, what its
 * listeners hear and where layout puts it. The fixture builds a scene, feeds pointer events to the
 * Input module and runs frames, because the widgets react only when a frame delivers those events.
 * Clicks are counted by button name, while the routing tests write everything that arrives to one
 * ordered log. Layout tests mostly skip the input path and ask hitTest or the rectangles directly,
 * passing the screen size as an argument. Several tests run a table of cases on a single scene, so
 * each case has to leave no pointer pressed for the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/AppFocus.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

using namespace tb;

namespace {

// A default canvas without insets has scale 1 at this size, so canvas units and screen pixels are
// the same numbers.
const Vec2 kFullHd(1920, 1080);

// A fight-manager stand-in: held controls wired by operation name, 1 on press, 0 on release.
// Each call is logged with the pointer that made it, read from the event being delivered.
class Fighter : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    void PunchFunc(int v) { note("punch", v); }
    void BlockFunc(int v) { note("block", v); }
    // These strings are what holdControl hands to UiBinding, so both places must spell an
    // operation alike.
    TB_OPS(Component, Fighter, t.add("PunchFunc", &Self::PunchFunc);
           t.add("BlockFunc", &Self::BlockFunc);)

  private:
    // The operations receive only an int, so the pointer has to be looked up from the event under
    // delivery. A call made outside any delivery is logged with "?" instead of an id.
    void note(const char* what, int v) {
        const UiSystem* ui = scene().findSystem<UiSystem>();
        const UiPointerEvent* e = ui ? ui->currentEvent() : nullptr;
        log->push_back(std::string(what) + " " + std::to_string(v) + " #" +
                       (e ? std::to_string(e->pointerId) : "?") +
                       (e && e->cancelled ? " cancelled" : ""));
    }
};

// Returns a configure function that holds its arguments by value, so it stays valid after this
// call. With both anchors at the parent's bottom-left corner, the center is measured from there:
// center (300, 100) and size (400, 40) cover x 100..500 and y 80..120. Under a nested widget the
// corner is that parent's, not the canvas's.
auto rect(Vec2 center, Vec2 size) {
    return [center, size](UiRect& r) {
        r.anchorMin = r.anchorMax = Vec2(0.0f);  // bottom-left of the canvas
        r.anchoredPosition = center;
        r.sizeDelta = size;
    };
}

struct UiFixture : ::testing::Test {
    Engine engine;
    Input& input = engine.module<Input>();
    std::map<std::string, int> clicks;

    Scene& scene() { return *engine.scene(); }
    UiSystem& ui() { return scene().system<UiSystem>(); }
    Entity& find(const char* name) { return *scene().findAny(name); }
    // The scene function keeps its own copy of build, as the engine stores it beyond this call.
    // One frame runs before the test goes on, so the scene has been updated once when the first
    // pointer arrives.
    void load(const std::function<void(SceneBuilder&)>& build) {
        engine.registerScene("ui", [build](Scene& s) {
            SceneBuilder b(s);
            build(b);
        });
        ASSERT_TRUE(engine.loadSceneNow("ui"));
        frame();
    }
    void frame() { engine.runFrame(kHeadlessFrameSec); }
    // Press and release are queued together with no frame between them. The input module can hold
    // an event over to the next frame, so a second frame is run to get the release delivered as
    // well.
    void tap(int finger, Vec2 p) {
        input.touchBegan(finger, p);
        input.touchEnded(finger, p);
        frame();
        frame();
    }
    // A button with an image that counts its clicks under its own name.
    void button(EntityBuilder parent, const char* name, Vec2 center, Vec2 size) {
        // The click listener outlives this call, so it captures a string of its own and not the
        // caller's pointer.
        std::string n = name;
        parent.child(name)
            .with<UiRect>(rect(center, size))
            .with<UiImage>()
            .with<UiButton>([this, n](UiButton& b) {
                b.onClickListeners.push_back([this, n] { ++clicks[n]; });
            });
    }
    std::vector<std::string> drawnNames() {
        std::vector<std::string> out;
        for (const auto& item : ui().drawList(scene(), input.screenSize()))
            out.push_back(item.entity->name());
        return out;
    }
};

// ---- routing ----------------------------------------------------------------------------

TEST_F(UiFixture, PointerGoesToTheTopmostWidget) {
    // Under covers x 760..1160 and Over x 960..1360, both with y 340..740, so they overlap around
    // x 1000. Popup covers x 1200..1400 and lies partly over Over. Icon is placed from Over's
    // bottom-left corner (960, 340), which puts its center at (1390, 790) and its area at x
    // 1360..1420, y 760..820, outside Over's own rectangle.
    load([this](SceneBuilder& b) {
        // Made first but sorted above the main canvas.
        auto top = b.entity("TopCanvas").with<UiCanvas>([](UiCanvas& c) { c.sortOrder = 5; });
        button(top, "Popup", {1300, 540}, {200, 200});
        auto main = b.entity("Canvas").with<UiCanvas>();
        button(main, "Under", {960, 540}, {400, 400});
        button(main, "Over", {1160, 540}, {400, 400});
        // A child without a handler passes its pointer up to the button it belongs to.
        // It sticks out past the button's corner, so only it is under the pointer there.
        b.entity("Icon", b.scene().findAny("Over"))
            .with<UiRect>(rect({430, 450}, {60, 60}))
            .with<UiText>();
        main.child("Veil").with<UiRect>(rect({800, 540}, {100, 100})).with<UiImage>([](UiImage& i) {
            i.raycastTarget = false;
        });
    });
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Under", "Over", "Icon", "Veil", "Popup"}));

    struct Case {
        Vec2 at;
        const char* clicked;  // null: nothing
    };
    const Case cases[] = {
        {{800, 540}, "Under"},   // under the veil, which takes no pointers
        {{1000, 540}, "Over"},   // both buttons: the later sibling is on top
        {{1250, 540}, "Popup"},  // the higher canvas wins over the main one
        {{1400, 800}, "Over"},   // on the icon, handled by its parent button
        {{100, 100}, nullptr},
    };
    int finger = 0;
    for (const auto& c : cases) {
        clicks.clear();
        // Only checked for null or not: over the icon the entity that is hit and the one that
        // handles the click may differ. The click map below tells who handled it.
        Entity* hit = ui().hitTest(scene(), c.at, kFullHd);
        tap(finger++, c.at);
        if (!c.clicked) {
            EXPECT_EQ(hit, nullptr);
            EXPECT_TRUE(clicks.empty());
            continue;
        }
        ASSERT_NE(hit, nullptr) << c.clicked;
        // Comparing the whole map also catches a second button that was clicked along with the
        // expected one.
        EXPECT_EQ(clicks, (std::map<std::string, int>{{c.clicked, 1}})) << c.clicked;
    }
}

// Fingers and the mouse on a stick (follows its pointer anywhere), two held controls wired by
// name (let go when left) and a button. Every widget writes what reaches it to one log.
struct RoutingFixture : UiFixture {
    std::vector<std::string> log;
    // Stick spans x 50..550, Block 1100..1400 and Punch 1450..1750, so no two controls overlap and
    // a finger moved from one to another leaves the first. kNothing lies outside all four widgets.
    static constexpr Vec2 kStick{300, 300}, kPunch{1600, 300}, kBlock{1250, 300}, kOk{1600, 800},
        kNothing{900, 900};

    void SetUp() override {
        load([this](SceneBuilder& b) {
            // Made before the controls, because their bindings find it by name and dereference the
            // result.
            b.entity("Manager").with<Fighter>([this](Fighter& f) { f.log = &log; });
            auto canvas = b.entity("Canvas").with<UiCanvas>();
            canvas.child("Stick")
                .with<UiRect>(rect(kStick, {500, 500}))
                .with<UiImage>()
                .with<UiEventTrigger>([this](UiEventTrigger& t) {
                    const auto note = [this](const char* what) {
                        return [this, what](const UiPointerEvent& e) { write(what, e); };
                    };
                    t.pointerDown.listeners.push_back(note("stick down"));
                    t.drag.listeners.push_back(note("stick drag"));
                    t.pointerUp.listeners.push_back(note("stick up"));
                });
            holdControl(canvas, "Punch", kPunch, "PunchFunc");
            holdControl(canvas, "Block", kBlock, "BlockFunc");
            canvas.child("Ok")
                .with<UiRect>(rect(kOk, {200, 200}))
                .with<UiImage>()
                .with<UiButton>([this](UiButton& bt) {
                    // currentEvent is dereferenced without a check, which relies on click
                    // listeners running while the pointer event is still being delivered.
                    bt.onClickListeners.push_back(
                        [this] { write("ok click", *ui().currentEvent()); });
                });
        });
    }
    void holdControl(EntityBuilder canvas, const char* name, Vec2 at, const char* op) {
        canvas.child(name)
            .with<UiRect>(rect(at, {300, 300}))
            .with<UiImage>()
            .with<UiEventTrigger>([this, op](UiEventTrigger& t) {
                // Both bindings call the same operation, with 1 for press and 0 for release, so a
                // hold that is let go always appears in the log as a pair such as "punch 1 #0" and
                // "punch 0 #0".
                t.pointerDown.calls.push_back(UiBinding::to(find("Manager"), op, OpArg::ofInt(1)));
                t.pointerUp.calls.push_back(UiBinding::to(find("Manager"), op, OpArg::ofInt(0)));
            });
    }
    // Uses the same " #id" and " cancelled" endings as Fighter::note, so the tables can compare
    // bound calls and plain listeners in one log.
    void write(const std::string& what, const UiPointerEvent& e) {
        log.push_back(what + " #" + std::to_string(e.pointerId) +
                      (e.cancelled ? " cancelled" : ""));
    }
};

TEST_F(RoutingFixture, EachPointerHoldsOnlyWhatItPressed) {
    enum class Op { Down, Move, Up, Cancel, Hide, Show, HideGame };
    struct Step {
        Op op;
        int id = 0;  // finger, or the mouse
        Vec2 at{0.0f};
        const char* widget = nullptr;  // for Hide and Show
    };
    constexpr int kMouse = UiSystem::kMousePointerId;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    const Vec2 stickAside = kStick + Vec2(60, 0), punchAside = kPunch + Vec2(0, 50);
    // Each case lists its steps and the exact log they must leave. In the case that slides off
    // Punch and back, the move to punchAside (1600, 350) stays within y 150..450 and logs nothing.
    // The move to kNothing leaves the control and logs "punch 0 #0 cancelled". The return and the
    // final lift add nothing, since that finger no longer holds anything. The stick differs: it
    // keeps its finger outside its area and still hears drags.
    const Case cases[] = {
        {"two fingers on two controls",
         {{Op::Down, 0, kStick},
          {Op::Down, 1, kPunch},
          {Op::Move, 0, stickAside},
          {Op::Up, 1, kPunch},
          {Op::Up, 0, stickAside}},
         {"stick down #0", "punch 1 #1", "stick drag #0", "punch 0 #1", "stick up #0"}},
        {"lifting the first finger leaves the second one's hold",
         {{Op::Down, 0, kBlock}, {Op::Down, 1, kPunch}, {Op::Up, 0, kBlock}, {Op::Up, 1, kPunch}},
         {"block 1 #0", "punch 1 #1", "block 0 #0", "punch 0 #1"}},
        {"a second finger on a held control takes nothing and lets go of nothing",
         {{Op::Down, 0, kPunch},
          {Op::Down, 1, punchAside},
          {Op::Up, 1, punchAside},
          {Op::Up, 0, kPunch}},
         {"punch 1 #0", "punch 0 #0"}},
        {"a second finger on the stick neither moves nor drops it",
         {{Op::Down, 0, kStick},
          {Op::Down, 1, stickAside},
          {Op::Move, 1, kStick},
          {Op::Up, 1, kStick},
          {Op::Move, 0, stickAside},
          {Op::Up, 0, stickAside}},
         {"stick down #0", "stick drag #0", "stick up #0"}},
        {"the stick keeps its finger off its area, even over a control",
         {{Op::Down, 0, kStick}, {Op::Move, 0, kPunch}, {Op::Up, 0, kPunch}},
         {"stick down #0", "stick drag #0", "stick up #0"}},
        {"sliding off a held control lets it go there; coming back presses nothing",
         {{Op::Down, 0, kPunch},
          {Op::Move, 0, punchAside},
          {Op::Move, 0, kNothing},
          {Op::Move, 0, kPunch},
          {Op::Up, 0, kPunch}},
         {"punch 1 #0", "punch 0 #0 cancelled"}},
        {"sliding from one held control onto another presses neither",
         {{Op::Down, 0, kPunch}, {Op::Move, 0, kBlock}, {Op::Up, 0, kBlock}},
         {"punch 1 #0", "punch 0 #0 cancelled"}},
        {"sliding off a button and back clicks nothing",
         {{Op::Down, 0, kOk}, {Op::Move, 0, kNothing}, {Op::Move, 0, kOk}, {Op::Up, 0, kOk}},
         {}},
        {"a cancelled touch lets go without completing",
         {{Op::Down, 2, kBlock}, {Op::Cancel, 2, kBlock}},
         {"block 1 #2", "block 0 #2 cancelled"}},
        {"a finger that goes down again after a lost end lets go of its old control",
         {{Op::Down, 0, kPunch}, {Op::Down, 0, kBlock}, {Op::Up, 0, kBlock}},
         {"punch 1 #0", "punch 0 #0 cancelled", "block 1 #0", "block 0 #0"}},
        {"a control hidden under a finger is let go at once",
         {{Op::Down, 0, kBlock},
          {Op::Hide, 0, {}, "Block"},
          {Op::Show, 0, {}, "Block"},
          {Op::Up, 0, kBlock}},
         {"block 1 #0", "block 0 #0 cancelled"}},
        {"hiding the game lets go of every finger and of the mouse without a click",
         {{Op::Down, 0, kBlock}, {Op::Down, kMouse, kOk}, {Op::HideGame}},
         {"block 1 #0", "block 0 #0 cancelled"}},
        {"the mouse steers while a finger strikes",
         {{Op::Down, kMouse, kStick},
          {Op::Down, 0, kPunch},
          {Op::Move, kMouse, stickAside},
          {Op::Up, 0, kPunch},
          {Op::Up, kMouse, stickAside}},
         {"stick down #-1", "punch 1 #0", "stick drag #-1", "punch 0 #0", "stick up #-1"}},
        {"the mouse clicks a button while a finger holds the stick",
         {{Op::Down, 0, kStick},
          {Op::Down, kMouse, kOk},
          {Op::Up, kMouse, kOk},
          {Op::Up, 0, kStick}},
         {"stick down #0", "ok click #-1", "stick up #0"}},
        {"the mouse on a control a finger holds takes nothing",
         {{Op::Down, 0, kBlock},
          {Op::Down, kMouse, kBlock},
          {Op::Up, kMouse, kBlock},
          {Op::Up, 0, kBlock}},
         {"block 1 #0", "block 0 #0"}},
    };
    // The cases share one scene and one log. The log is cleared at the start of each, but pointer
    // state is not, so the pressedBy checks at the end make sure that no hold leaks into the next
    // case.
    for (const Case& c : cases) {
        log.clear();
        for (const Step& s : c.steps) {
            const bool mouse = s.id == kMouse;
            switch (s.op) {
                case Op::Down:
                    mouse ? input.setMouseButton(0, true, s.at) : input.touchBegan(s.id, s.at);
                    break;
                case Op::Move:
                    mouse ? input.setMousePosition(s.at) : input.touchMoved(s.id, s.at);
                    break;
                case Op::Up:
                    mouse ? input.setMouseButton(0, false, s.at) : input.touchEnded(s.id, s.at);
                    break;
                case Op::Cancel:
                    input.touchCancelled(s.id, s.at);
                    break;
                case Op::Hide:
                case Op::Show:
                    find(s.widget).SetActive(s.op == Op::Show);
                    break;
                case Op::HideGame:
                    // Hidden and shown again with no frame in between, so the holds must be
                    // dropped even though the game is visible again by the time the next frame
                    // runs.
                    engine.module<AppFocus>().setHidden(true);
                    engine.module<AppFocus>().setHidden(false);
                    break;
            }
            // Each step gets a frame of its own, which keeps the deliveries in the order of the
            // steps and lets Hide take effect before Show undoes it.
            frame();
        }
        frame();  // events the input module held over for a frame
        EXPECT_EQ(log, c.heard) << c.name;
        for (int id : {kMouse, 0, 1, 2}) EXPECT_EQ(ui().pressedBy(id), nullptr) << c.name;
    }
}

// Ok (x 400..600) lies on top of Below (x 350..650), so a press at (500, 500) that Ok refuses
// would show up as a click on Below if it fell through. The point `out` is on no widget, and
// `other` is the center of a third button.
TEST_F(UiFixture, ButtonClicksOnlyOnReleaseInsideAfterPressInside) {
    load([this](SceneBuilder& b) {
        auto canvas = b.entity("Canvas").with<UiCanvas>();
        button(canvas, "Below", {500, 500}, {300, 300});
        button(canvas, "Ok", {500, 500}, {200, 200});
        button(canvas, "Other", {1500, 500}, {200, 200});
    });
    const Vec2 in(500, 500), out(1000, 900), other(1500, 500);
    struct Case {
        const char* name;
        Vec2 press, release;
        bool cancel, interactable, mouse;
        int okClicks;
    };
    const Case cases[] = {
        {"tap", in, in, false, true, false, 1},
        {"mouse click", in, in, false, true, true, 1},
        {"slide off", in, out, false, true, false, 0},
        {"slide off with the mouse", in, out, false, true, true, 0},
        {"slide onto it", out, in, false, true, false, 0},
        {"release on another button", in, other, false, true, false, 0},
        {"cancelled touch", in, in, true, true, false, 0},
        {"not interactable", in, in, false, false, false, 0},
    };
    for (const auto& c : cases) {
        clicks.clear();
        // Set in every round, so the case that turns it off cannot affect one added after it.
        find("Ok").get<UiButton>()->interactable = c.interactable;
        if (c.mouse) {
            input.setMouseButton(0, true, c.press);
            frame();
            // The move gets a frame before the release, so in the slide cases the pointer has
            // already left or entered the button when it is let go.
            input.setMousePosition(c.release);
            frame();
            input.setMouseButton(0, false, c.release);
        } else {
            input.touchBegan(3, c.press);
            frame();
            input.touchMoved(3, c.release);
            frame();
            c.cancel ? input.touchCancelled(3, c.release) : input.touchEnded(3, c.release);
        }
        frame();
        EXPECT_EQ(clicks["Ok"], c.okClicks) << c.name;
        // The button on top takes the pointer even when it ignores it.
        EXPECT_EQ(clicks["Below"] + clicks["Other"], 0) << c.name;
    }
}

// ---- layout -----------------------------------------------------------------------------

TEST_F(UiFixture, CanvasScalingMapsPointersAtAnyScreenSize) {
    load([this](SceneBuilder& b) {
        auto canvas = b.entity("Canvas").with<UiCanvas>();
        // Bottom-right corner button, 50 reference units in from both edges.
        canvas.child("Corner")
            .with<UiRect>([](UiRect& r) {
                // With the pivot on the same corner as the anchors, anchoredPosition is the offset
                // of the widget's own bottom-right corner. At 1920x1080 the button covers x
                // 1670..1870 and y 50..150.
                r.anchorMin = r.anchorMax = r.pivot = Vec2(1, 0);
                r.anchoredPosition = {-50, 50};
                r.sizeDelta = {200, 100};
            })
            .with<UiImage>()
            .with<UiButton>([this](UiButton& u) {
                u.onClickListeners.push_back([this] { ++clicks["Corner"]; });
            });
        // A bar across the whole top edge, 100 units tall.
        canvas.child("Bar")
            .with<UiRect>([](UiRect& r) {
                // The anchors span the full width, so sizeDelta.x is added to the stretched width
                // and 0 means exactly edge to edge. The pivot at the top makes the 100 units hang
                // down from the screen's edge.
                r.anchorMin = {0, 1};
                r.anchorMax = {1, 1};
                r.pivot = {0.5f, 1};
                r.sizeDelta = {0, 100};
            })
            .with<UiImage>();
    });
    UiCanvas& canvas = *find("Canvas").get<UiCanvas>();
    struct Case {
        Vec2 screen;
        float match;
        Vec2 pixel;
        const char* expected;
    };
    // At 960x540 the scale is 960 / 1920 = 0.5, so Corner covers x 835..935 and y 25..75: (930,
    // 30) hits, while (900, 80) passes just above it. At 2400x1080 the match decides: on height
    // the scale is 1 and the bar starts at y 980, so y 960 misses. On width it is 2400 / 1920 =
    // 1.25, the bar starts at 1080 - 125 = 955, and the same point hits.
    const Case cases[] = {
        {{1920, 1080}, 0, {1860, 60}, "Corner"},
        {{960, 540}, 0, {1860, 60}, nullptr},
        {{960, 540}, 0, {930, 30}, "Corner"},  // half scale: 25 px in from the corner
        {{960, 540}, 0, {900, 80}, nullptr},
        {{2400, 1080}, 1, {2340, 60}, "Corner"},  // matched on height: scale 1
        {{2400, 1080}, 1, {10, 1000}, "Bar"},     // the bar stretches to the wider screen
        {{2400, 1080}, 0, {10, 960}, "Bar"},      // matched on width: 1.25, a 125 px bar
        {{2400, 1080}, 1, {10, 960}, nullptr},
    };
    for (const auto& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        Entity* hit = ui().hitTest(scene(), c.pixel, c.screen);
        // Bar has no button, yet it is expected by name: hitTest reports what lies under the
        // point, whether or not it reacts to clicks.
        EXPECT_EQ(hit ? hit->name().c_str() : "none", std::string(c.expected ? c.expected : "none"))
            << c.screen.x << "x" << c.screen.y << " match " << c.match << " at " << c.pixel.x << ","
            << c.pixel.y;
    }

    // Through Input as well, with the front-end's screen size.
    input.setScreenSize({960, 540});
    canvas.matchWidthOrHeight = 0;
    tap(0, {930, 30});
    EXPECT_EQ(clicks["Corner"], 1);
    EXPECT_EQ(ui().selected(), &find("Corner"));
}

// The safe area and the canvas's limits: a corner widget that keeps inside the safe area sits
// its margin in from the safe corner, scaled as the limits say, while a backdrop that does not
// ask still covers the whole screen; a pointer finds the widget where it is drawn.
TEST_F(UiFixture, CanvasKeepsWidgetsInsideTheSafeAreaAtTheScaleItsLimitsAllow) {
    load([](SceneBuilder& b) {
        auto canvas = b.entity("Canvas").with<UiCanvas>();
        canvas.child("Backdrop")
            .with<UiRect>([](UiRect& r) {
                r.anchorMin = Vec2(0);
                r.anchorMax = Vec2(1);
                r.sizeDelta = Vec2(0);
            })
            .with<UiImage>([](UiImage& i) { i.raycastTarget = false; });
        // This stretched parent alone asks for the safe area. Corner anchors to it and so moves in
        // with it, without a flag of its own.
        auto safe = canvas.child("Safe").with<UiRect>([](UiRect& r) {
            r.anchorMin = Vec2(0);
            r.anchorMax = Vec2(1);
            r.sizeDelta = Vec2(0);
            r.insideSafeArea = true;
        });
        safe.child("Corner")
            .with<UiRect>([](UiRect& r) {
                r.anchorMin = r.anchorMax = r.pivot = Vec2(1, 0);
                r.anchoredPosition = {-50, 50};
                r.sizeDelta = {200, 100};
            })
            .with<UiImage>();
    });
    UiCanvas& canvas = *find("Canvas").get<UiCanvas>();
    struct Case {
        const char* what;
        Vec2 screen;
        ScreenInsets insets;
        float pxPerDp;
        Vec2 minLayout;
        float minDpPerUnit;
        float scale;      // expected
        ScreenRect safe;  // expected
    };
    // Insets are given as left, right, top, bottom. The notch case leaves 1920 - 100 - 60 = 1760
    // px, so the scale is 1760 / 1920. A minimum layout size shrinks the scale: 1920 / 2400 and
    // 1080 / 1350 both give 0.8. The dp floor raises it: 0.5 dp * 3 px = 1.5 replaces 960 / 1920 =
    // 0.5, and 0.75 replaces 1920 / 3840 = 0.5. In the last case the negative inset counts as 0
    // and the oversized one leaves no width, and the scale is then that of a width of 1 px.
    const Case cases[] = {
        {"no insets", kFullHd, {}, 1, {}, 0, 1, {{0, 0}, kFullHd}},
        {"notch and home bar",
         kFullHd,
         {100, 60, 0, 40},
         1,
         {},
         0,
         1760.0f / 1920.0f,
         {{100, 40}, {1860, 1080}}},
        {"a narrow screen keeps its layout width",
         kFullHd,
         {},
         1,
         {2400, 0},
         0,
         0.8f,
         {{0, 0}, kFullHd}},
        {"a short screen keeps its layout height",
         kFullHd,
         {},
         1,
         {0, 1350},
         0,
         0.8f,
         {{0, 0}, kFullHd}},
        {"a dense screen keeps a unit's dp",
         {960, 540},
         {},
         3,
         {},
         0.5f,
         1.5f,
         {{0, 0}, {960, 540}}},
        {"the dp floor wins over the layout size",
         kFullHd,
         {},
         1,
         {3840, 0},
         0.75f,
         0.75f,
         {{0, 0}, kFullHd}},
        {"misreported insets stay on the screen",
         kFullHd,
         {-20, 5000, 0, 0},
         1,
         {},
         0,
         1.0f / 1920.0f,
         {{0, 0}, {0, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.setScreenSize(c.screen);
        input.setSafeArea(c.insets);
        input.setPixelsPerDp(c.pxPerDp);
        canvas.minLayoutSize = c.minLayout;
        canvas.minDpPerUnit = c.minDpPerUnit;
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-4f);
        const ScreenRect safe = canvas.safeRect(c.screen);
        EXPECT_NEAR(glm::length(safe.min - c.safe.min) + glm::length(safe.max - c.safe.max), 0.0f,
                    1e-3f);
        const ScreenRect corner = find("Corner").get<UiRect>()->screenRect(c.screen);
        const float s = c.scale;
        // Margins and size are in canvas units, so they shrink with the scale. In the notch case
        // 50 units are 45.8 px, which puts the right edge at 1860 - 45.8 = 1814.2 and the bottom
        // at 40 + 45.8 = 85.8.
        EXPECT_NEAR(corner.max.x, c.safe.max.x - 50 * s, 1e-2f);
        EXPECT_NEAR(corner.min.y, c.safe.min.y + 50 * s, 1e-2f);
        EXPECT_NEAR(corner.size().x, 200 * s, 1e-2f);
        const ScreenRect back = find("Backdrop").get<UiRect>()->screenRect(c.screen);
        EXPECT_NEAR(glm::length(back.min) + glm::length(back.max - c.screen), 0.0f, 1e-2f);
        // In the misreported case the widget is 200 / 1920, about 0.1 px wide, too thin for a
        // meaningful hit test.
        if (corner.size().x > 1.0f) {
            Entity* hit = ui().hitTest(scene(), corner.center(), c.screen);
            EXPECT_EQ(hit, &find("Corner"));
        }
    }
}

TEST_F(UiFixture, ScreenPositionRoundTripsUnderScaledParents) {
    load([](SceneBuilder& b) {
        auto canvas = b.entity("Canvas").with<UiCanvas>();
        // Knob keeps its default anchors and is expected at the pad's center, (400, 300) units or
        // about (266.7, 200) px. Its size passes through both scales: 50 * 2 * 2/3 is about 66.7
        // px.
        auto pad = canvas.child("Pad").with<UiRect>(rect({400, 300}, {300, 300})).scale({2, 2, 1});
        pad.child("Knob").with<UiRect>([](UiRect& r) { r.sizeDelta = {50, 50}; }).with<UiImage>();
    });
    UiRect& knob = *find("Knob").get<UiRect>();
    const Vec2 screen(1280, 720);  // scale 2/3
    const float s = 1280.0f / 1920.0f;
    EXPECT_NEAR(glm::length(knob.screenPosition(screen) - Vec2(400, 300) * s), 0.0f, 1e-3f);
    const ScreenRect r = knob.screenRect(screen);
    EXPECT_NEAR(r.size().x, 50 * 2 * s, 1e-3f);  // the parent's scale reaches the child
    // The last two targets lie outside the pad, so setScreenPosition must not confine the knob to
    // its parent.
    for (Vec2 target : {Vec2(100, 100), Vec2(1200, 700), Vec2(0, 0)}) {
        knob.setScreenPosition(target, screen);
        EXPECT_NEAR(glm::length(knob.screenPosition(screen) - target), 0.0f, 1e-3f);
    }
}

// ---- controls ---------------------------------------------------------------------------

TEST_F(UiFixture, SlidersScrollbarsAndSelectionFollowThePointer) {
    std::vector<float> heard;
    load([&heard](SceneBuilder& b) {
        auto canvas = b.entity("Canvas").with<UiCanvas>();
        // 0..10 over x 100..500.
        canvas.child("Volume")
            .with<UiRect>(rect({300, 100}, {400, 40}))
            .with<UiSlider>([&heard](UiSlider& s) {
                s.maxValue = 10;
                s.wholeNumbers = true;
                s.onValueChanged.push_back([&heard](float v) { heard.push_back(v); });
            });
        // Handle of 0.2 over y 200..700: its centre travels 250..650.
        canvas.child("Strip")
            .with<UiRect>(rect({1000, 450}, {40, 500}))
            .with<UiScrollbar>([](UiScrollbar& s) { s.direction = UiDirection::BottomToTop; });
    });
    UiSlider& slider = *find("Volume").get<UiSlider>();
    UiScrollbar& bar = *find("Strip").get<UiScrollbar>();

    // (262 - 100) / 400 = 0.405, which is 4.05 on the 0..10 range. A slider that did not round to
    // whole numbers would fail the exact comparison.
    input.touchBegan(0, {262, 100});  // 40 % of the way, rounds to 4
    frame();
    EXPECT_EQ(slider.value(), 4.0f);
    EXPECT_EQ(ui().selected(), &find("Volume"));
    input.touchMoved(0, {900, 100});  // past the end: clamped
    frame();
    EXPECT_EQ(slider.value(), 10.0f);
    input.touchEnded(0, {900, 100});
    frame();
    // One call for each change of value: the release at the clamped end repeats 10 and is not
    // reported.
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));

    slider.interactable = false;
    // On a working slider this point would give 1.25, rounded to 1, so an unchanged 10 shows the
    // tap was ignored.
    tap(1, {150, 100});
    EXPECT_EQ(slider.value(), 10.0f);

    // The handle is 0.2 * 500 = 100 units tall, so its center stays 50 away from either end.
    // Pressing at y 350 gives (350 - 250) / 400 = 0.25, and y 650 gives 1.
    input.touchBegan(2, {1000, 350});
    frame();
    EXPECT_NEAR(bar.value(), 0.25f, 1e-5f);
    EXPECT_EQ(ui().selected(), &find("Strip"));
    input.touchMoved(2, {1000, 650});
    frame();
    EXPECT_NEAR(bar.value(), 1.0f, 1e-5f);
    input.touchEnded(2, {1000, 650});
    frame();

    tap(3, {1800, 1000});  // on nothing: selection cleared
    EXPECT_EQ(ui().selected(), nullptr);
    // A selected control that goes leaves no selection behind to point at it.
    slider.interactable = true;
    tap(4, {300, 100});
    ASSERT_EQ(ui().selected(), &find("Volume"));
    scene().destroy(find("Volume"));
    // The selection is read only after a frame has run, which gives the destroyed entity time to
    // leave the scene.
    frame();
    EXPECT_EQ(ui().selected(), nullptr);
    tap(5, {300, 100});  // where it was: nothing there now, nothing selected
    EXPECT_EQ(ui().selected(), nullptr);
}

TEST(UiImage, FillAmountIsClamped) {
    UiImage img;
    // Only the first pair names its type, which fixes the element type for the braced ones after
    // it. Results are compared exactly, since a clamp returns either a limit or the input itself
    // unchanged.
    for (auto [in, out] : {std::pair{1.3f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        img.setFillAmount(in);
        EXPECT_EQ(img.fillAmount(), out);
    }
}

}  // namespace

// Every built menu screen at the shapes players hold: each button a thumb can hit (48 dp at
// the screen's own density), wholly on the screen, and clear of every other button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "state/PrefKeys.h"
#include "state/SceneFlow.h"

using namespace tb;

namespace {

// A screen in physical pixels with its density. 844x390 at 1 and 2532x1170 at 3 are the same size
// in dp, so they try one layout at two densities.
struct Shape {
    Vec2 px;
    float pixelsPerDp;
};

// Buttons under an inactive parent are left out, so the list depends on which panels are open when
// it is called. The pointers belong to the scene and last no longer than it.
std::vector<Entity*> liveButtons(const Scene& s) {
    std::vector<Entity*> out;
    for (const auto& e : s.entities())
        if (e->activeInHierarchy() && e->get<UiButton>()) out.push_back(e.get());
    return out;
}

}  // namespace

TEST(MenuLayout, ButtonsAreBigEnoughOnScreenAndApartAtEveryShape) {
    // The log is silenced for the many scene loads below. The checks are EXPECTs, which do not
    // leave the test when they fail, so the old sink is still put back at the end.
    const LogSink previous = setLogSink([](LogLevel, const std::string&) {});
    const Shape shapes[] = {{{844.0f, 390.0f}, 1.0f},
                            {{2532.0f, 1170.0f}, 3.0f},
                            {{1280.0f, 720.0f}, 1.0f},
                            {{2340.0f, 1080.0f}, 2.75f},
                            {{1024.0f, 768.0f}, 1.0f}};
    // The panels a player can open, each with the screen's buttons beneath it out of reach.
    const struct {
        std::string_view scene;
        const char* panel;  // opened before measuring, or null
    } screens[] = {{state::kStartupScene, nullptr},
                   {state::kMainMenuScene, nullptr},
                   {state::kMainMenuScene, "ExitPanel"},
                   {state::kCharacterSelectionScene, nullptr},
                   {state::kLoadingScene, nullptr},
                   {state::kModesSelectionScene, nullptr},
                   {state::kLevelSelectionScene, nullptr}};
    for (const Shape& shape : shapes)
        for (const auto& screen : screens) {
            SCOPED_TRACE(std::string(screen.scene) + (screen.panel ? " + panel" : "") + " at " +
                         std::to_string(static_cast<int>(shape.px.x)) + "x" +
                         std::to_string(static_cast<int>(shape.px.y)));
            // Each shape and screen pair gets its own engine, so a panel opened for one pair is
            // not open in the next.
            Engine engine;
            Input& in = engine.module<Input>();
            // Size and density go in before the scene loads, so it is built and updated for the
            // shape under test.
            in.setScreenSize(shape.px);
            in.setPixelsPerDp(shape.pixelsPerDp);
            content::registerGameScenes(engine);
            engine.loadSceneNow(screen.scene);
            engine.runFrame(kHeadlessFrameSec);
            engine.runFrame(kHeadlessFrameSec);
            // The panel has to be opened before the buttons are gathered, because its buttons do
            // not count as live while it is hidden. It is looked up by name, so the name must
            // exist in that scene.
            if (screen.panel) engine.scene()->findAny(screen.panel)->SetActive(true);
            std::vector<ScreenRect> rects;
            const std::vector<Entity*> buttons = liveButtons(*engine.scene());
            for (Entity* b : buttons) {
                // Under an open panel only the panel's own buttons count.
                if (screen.panel) {
                    bool inPanel = false;
                    // The walk starts at the button itself and goes up to the root; one ancestor
                    // with the panel's name is enough.
                    for (const Entity* a = b; a; a = a->parent())
                        inPanel = inPanel || a->name() == screen.panel;
                    if (!inPanel) continue;
                }
                const ScreenRect r = UiRect::layoutOf(*b, shape.px).screen();
                // At density 2.75 the least side is 48 * 2.75 = 132 px. The half pixel taken off
                // below allows for rounding; the checks against the screen's edges have no such
                // allowance.
                const float minPx = 48.0f * shape.pixelsPerDp;
                EXPECT_GE(r.size().x, minPx - 0.5f) << b->name();
                EXPECT_GE(r.size().y, minPx - 0.5f) << b->name();
                EXPECT_GE(r.min.x, 0.0f) << b->name();
                EXPECT_GE(r.min.y, 0.0f) << b->name();
                EXPECT_LE(r.max.x, shape.px.x) << b->name();
                EXPECT_LE(r.max.y, shape.px.y) << b->name();
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    const ScreenRect& o = rects[i];
                    // Two rectangles are apart if a gap lies between them on either axis. Shared
                    // edges pass: one ending at x = 200 and one starting there do not overlap.
                    const bool apart = r.max.x <= o.min.x || o.max.x <= r.min.x ||
                                       r.max.y <= o.min.y || o.max.y <= r.min.y;
                    EXPECT_TRUE(apart) << b->name() << " overlaps another button";
                }
                // Added after the comparison, so a button is never checked against itself and each
                // pair is checked once.
                rects.push_back(r);
            }
            // With a panel named, the buttons outside it were skipped, so this also fails for a
            // panel that has none of its own. Only the loading screen may have no buttons.
            EXPECT_FALSE(rects.empty() && screen.scene != state::kLoadingScene)
                << "a menu screen without a button";
        }
    setLogSink(previous);
}

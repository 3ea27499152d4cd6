// The "turn your phone" card: every scene the game registers shows it while the screen is
// upright, whole inside the safe area and over everything, taking every touch, with game time
// held; turned back, the game goes on exactly as it was, and a pause stays a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightSceneFixture.h"
#include "content/TurnPhoneCard.h"
#include "fight/combat/UI.h"
#include "platform/input/Input.h"
#include "platform/services/AppFocus.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

using namespace tb;
using namespace tb::test;

namespace {

const Vec2 kSideways(844.0f, 390.0f);
const Vec2 kUpright(390.0f, 844.0f);
const ScreenInsets kUprightNotch{0.0f, 0.0f, 47.0f, 34.0f};

content::TurnPhoneCard* cardOf(Scene& s) {
    Entity* e = s.findAny("TurnPhoneCard");
    return e ? e->get<content::TurnPhoneCard>() : nullptr;
}

bool under(const Entity* e, const Entity* root) {
    for (; e; e = e->parent())
        if (e == root) return true;
    return false;
}

void turn(Engine& engine, Vec2 screen) {
    engine.module<Input>().setScreenSize(screen);
    engine.runFrame(kHeadlessFrameSec);
}

}  // namespace

TEST(TurnPhoneCard, EverySceneShowsItUprightOverEverythingAndInsideTheSafeArea) {
    std::vector<std::string> names;
    {
        Engine probe;
        content::registerGameScenes(probe);
        names = probe.sceneNames();
    }
    ASSERT_GE(names.size(), 2u) << "the demo and the fight at least";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        FightSceneFixture f;
        f.preset({});
        content::registerGameScenes(f.engine);
        Input& in = f.engine.module<Input>();
        in.setScreenSize(kSideways);
        in.setSafeArea(kUprightNotch);
        ASSERT_TRUE(f.engine.loadSceneNow(name));
        f.engine.runFrame(kHeadlessFrameSec);
        Scene& s = *f.engine.scene();
        content::TurnPhoneCard* card = cardOf(s);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->card, nullptr);
        EXPECT_FALSE(card->showing());
        EXPECT_FALSE(card->card->activeInHierarchy());
        const float scaleBefore = f.engine.timeScale();

        turn(f.engine, kUpright);
        EXPECT_TRUE(card->showing());
        EXPECT_TRUE(card->card->activeInHierarchy());
        EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f);
        const UiText* text = card->card->findDeep("Text")->get<UiText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "Turn your phone");
        // Every picture and word of the card inside the safe area but the shade, edge to edge.
        const ScreenRect safe{{0.0f, kUprightNotch.bottom}, {kUpright.x, kUpright.y - 47.0f}};
        const UiSystem& ui = s.system<UiSystem>();
        int drawn = 0;
        for (const UiSystem::DrawItem& item : ui.drawList(s, kUpright)) {
            if (!under(item.entity, card->card)) continue;
            ++drawn;
            const ScreenRect& r = item.rect;
            const bool inside = r.min.x >= safe.min.x - 0.01f && r.max.x <= safe.max.x + 0.01f &&
                                r.min.y >= safe.min.y - 0.01f && r.max.y <= safe.max.y + 0.01f;
            const bool edgeToEdge = r.min.x <= 0.01f && r.min.y <= 0.01f &&
                                    r.max.x >= kUpright.x - 0.01f && r.max.y >= kUpright.y - 0.01f;
            EXPECT_TRUE(inside || (item.entity == card->card && edgeToEdge)) << item.entity->name();
        }
        EXPECT_GE(drawn, 4) << "shade, phone, its screen and the words";
        // A touch anywhere reaches the card, nothing under it.
        for (Vec2 p : {Vec2(5.0f, 5.0f), kUpright * 0.5f, kUpright - Vec2(5.0f)}) {
            const Entity* hit = ui.hitTest(s, p, kUpright);
            EXPECT_TRUE(hit && under(hit, card->card)) << p.x << "," << p.y;
        }

        turn(f.engine, kSideways);
        EXPECT_FALSE(card->showing());
        EXPECT_FALSE(card->card->activeInHierarchy());
        EXPECT_FLOAT_EQ(f.engine.timeScale(), scaleBefore);
    }
}

// In the fight: what the game was doing when the screen went upright is what it does once the
// screen is turned back, however long it stayed upright, and hiding the game in between leaves
// the pause it opened.
TEST(TurnPhoneCard, TurnedBackTheFightGoesOnAsItWas) {
    enum class Before { Fighting, PauseFrozen, PausePressed };
    struct Case {
        const char* what;
        Before before;
        bool hiddenWhileUpright;
        bool runsAfter;  // game time runs once turned back
    };
    const Case cases[] = {
        {"fighting", Before::Fighting, false, true},
        {"paused by the player", Before::PauseFrozen, false, false},
        {"pause pressed, its freeze still to come", Before::PausePressed, false, true},
        {"hidden while upright", Before::Fighting, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightSceneFixture f;
        f.preset({});
        f.engine.module<Input>().setScreenSize(kSideways);
        f.build();
        UI* ui = UI::ui_Intance.get();
        ASSERT_NE(ui, nullptr);
        f.seconds(0.5f);
        if (c.before != Before::Fighting) {
            ui->onPause();
            f.seconds(c.before == Before::PauseFrozen ? 2.0f : 0.5f);
        }
        const float scaleBefore = f.engine.timeScale();

        turn(f.engine, kUpright);
        const double heldAt = f.engine.time().time;
        if (c.hiddenWhileUpright) {
            AppFocus& focus = f.engine.module<AppFocus>();
            focus.setHidden(true);
            f.engine.runFrame(0.0f);
            focus.setHidden(false);
        }
        f.seconds(5.0f);
        EXPECT_DOUBLE_EQ(f.engine.time().time, heldAt) << "game time ran under the card";

        turn(f.engine, kSideways);
        f.seconds(1.0f);
        EXPECT_EQ(f.engine.time().time > heldAt, c.runsAfter);
        EXPECT_EQ(ui->pausePanel->activeSelf(),
                  c.before != Before::Fighting || c.hiddenWhileUpright);
        if (c.runsAfter) {
            EXPECT_FLOAT_EQ(f.engine.timeScale(), scaleBefore);
        }
        if (c.before == Before::PausePressed) {
            // 0.5 s of the 1.8 s had passed before the card; the rest comes after it.
            f.seconds(0.4f);
            EXPECT_FLOAT_EQ(f.engine.timeScale(), 0.0f) << "the pause froze on time";
        }
    }
}

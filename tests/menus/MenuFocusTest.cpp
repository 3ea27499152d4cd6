// The keyboard on the menus: arrows move the focus between the screen's buttons, Enter presses
// the focused one, and an open question keeps the focus to itself.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "content/ui/MenuFocus.h"

using namespace tb;
using namespace tb::test;
using tb::content::ui::MenuFocus;

namespace {
// Walks the main menu by keys and checks which button holds the focus and where Enter leads. Both
// tests launch a second time on the same directory, so they start as a returning player does, and
// wait up to 6.5 seconds for the main menu before taking its MenuFocus. The found component is
// dereferenced unchecked, so the scene must have one, and the reference is good only while that
// scene lasts.
MenuFocus& focusOf(MenuFixture& f) {
    return *f.engine->scene()->findComponent<MenuFocus>();
}
}  // namespace

TEST(MenuFocus, ArrowsMoveTheFocusAndEnterPressesIt) {
    // The first arrow only brings up the focus, so one Down gives PlayButton and four give
    // CombosButton. Left on PlayButton leaves the focus where it is.
    const struct {
        std::vector<Key> keys;
        const char* focused;     // after the keys
        std::string_view scene;  // where Enter then leads
    } cases[] = {
        {{Key::Down}, "PlayButton", state::kCharacterSelectionScene},  // the first shows it
        {{Key::Down, Key::Down}, "CharactersButton", state::kCharacterSelectionScene},
        {{Key::Down, Key::Down, Key::Down}, "ModesButton", state::kModesSelectionScene},
        {{Key::Down, Key::Down, Key::Down, Key::Up},
         "CharactersButton",
         state::kCharacterSelectionScene},
        {{Key::Down, Key::Left}, "PlayButton", state::kCharacterSelectionScene},
        {{Key::Down, Key::Down, Key::Down, Key::Down}, "CombosButton", state::kLetsFightScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        MenuFixture f;
        f.frames(2);
        f.launch();
        ASSERT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 6.5f));
        f.frames(2);
        MenuFocus& focus = focusOf(f);
        EXPECT_FALSE(f.findLive("FocusRing")) << "no ring before the keyboard is used";
        // press() runs one frame with the key down and one with it up, so repeated Downs count as
        // separate steps.
        for (Key k : c.keys) f.press(k);
        ASSERT_NE(focus.focused(), nullptr);
        EXPECT_EQ(focus.focused()->name(), c.focused);
        EXPECT_TRUE(f.findLive("FocusRing"));
        f.press(Key::Enter);
        f.frames(1);
        EXPECT_EQ(f.sceneName(), c.scene);
    }
}

TEST(MenuFocus, AnOpenQuestionKeepsTheFocusAmongItsOwnButtons) {
    MenuFixture f;
    f.frames(2);
    f.launch();
    ASSERT_TRUE(f.until([&] { return f.sceneName() == state::kMainMenuScene; }, 6.5f));
    f.tap("ExitButton");
    ASSERT_TRUE(f.findLive("ExitPanel"));
    MenuFocus& focus = focusOf(f);
    for (Key k : {Key::Down, Key::Left, Key::Left, Key::Up}) {
        f.press(k);
        ASSERT_NE(focus.focused(), nullptr);
        const std::string name = focus.focused()->name();
        EXPECT_TRUE(name == "NoButton" || name == "YesButton") << name;
    }
    f.press(Key::Right);
    EXPECT_EQ(focus.focused()->name(), "YesButton");
    // Left goes back to NoButton, so Enter closes the question without a request to quit.
    f.press(Key::Left);
    f.press(Key::Enter);  // stay
    EXPECT_FALSE(f.findLive("ExitPanel"));
    EXPECT_EQ(f.sceneName(), state::kMainMenuScene);
    EXPECT_FALSE(f.engine->quitRequested());
}

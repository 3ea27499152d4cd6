// The character screen on the game's own scenes with the store in real files: the price table
// on the first visit, buying with and without enough coins, a purchase that outlives the run,
// Select storing the choice, a stored choice outside the roster, the bars and the strip.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "content/roster/Roster.h"
#include "menus/CharacterSelection.h"
#include "menus/DistanceFinderCharacterSelection.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"

using namespace tb;
using namespace tb::test;

namespace {
CharacterSelection& screenOf(MenuFixture& f) {
    return *f.engine->scene()->findComponent<CharacterSelection>();
}

// The character screen as a player reaches it: the main menu first, then its wrestlers button.
void openFromMenu(MenuFixture& f) {
    state::set(f.prefs(), state::kPrivacyPolicy, 2);
    f.engine->loadScene(state::kMainMenuScene);
    f.frames(2);
    f.tap("CharactersButton");
    ASSERT_EQ(f.sceneName(), state::kCharacterSelectionScene);
}

void show(MenuFixture& f, int counter) {
    screenOf(f).SelectedPlayer(counter);
    f.frames(1);
}

int shownModel(CharacterSelection& cs) {
    int shown = 0;
    for (std::size_t i = 0; i < cs.Characters.size(); ++i)
        if (cs.Characters[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
    return shown;  // -1 when more than one shows
}
}  // namespace

TEST(CharacterSelection, FirstVisitWritesThePricesAndOwnsOnlyTheFirstWrestler) {
    MenuFixture f;
    openFromMenu(f);
    CharacterSelection& cs = screenOf(f);
    EXPECT_EQ(state::get(f.prefs(), state::kSettingPrice), 2);
    EXPECT_EQ(cs.coin->text, " 500");
    EXPECT_EQ(shownModel(cs), 1);
    for (int k = 1; k <= kCharacterCount; ++k) {
        SCOPED_TRACE(k);
        show(f, k);
        const int price = state::kPriceTableCoins[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(state::get(f.prefs(), *state::priceKey(k)), price);
        EXPECT_EQ(content::roster()[static_cast<std::size_t>(k - 1)].price, price);
        EXPECT_EQ(shownModel(cs), k);
        EXPECT_EQ(cs.SelectButton->activeInHierarchy(), price == 0);
        EXPECT_EQ(cs.BuyButton->activeInHierarchy(), price != 0);
        if (price != 0) {
            EXPECT_EQ(cs.buyCoin->text, " " + std::to_string(price));
        }
    }
}

TEST(CharacterSelection, ABuyNeedsTheWholePriceAndWhatIsBoughtStaysBoughtAfterARelaunch) {
    const struct {
        int coins;
        int wrestler;
        bool bought;
    } cases[] = {{800, 2, true},  {799, 2, false}, {4500, 11, true}, {4499, 11, false},
                 {9000, 6, true}, {0, 3, false},   {500, 1, false}};  // the first is owned
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins for wrestler " + std::to_string(c.wrestler));
        MenuFixture f;
        openFromMenu(f);
        state::set(f.prefs(), state::kCoin, c.coins);
        show(f, c.wrestler);
        const state::IntKey key = *state::priceKey(c.wrestler);
        const int price = state::get(f.prefs(), key);
        screenOf(f).OnBuyChar();
        f.frames(2);
        CharacterSelection& cs = screenOf(f);
        EXPECT_EQ(state::get(f.prefs(), state::kCoin), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(state::get(f.prefs(), key), c.bought ? 0 : price);
        EXPECT_EQ(cs.buyPanel->activeSelf(), !c.bought) << "the refusal shows";
        EXPECT_TRUE(cs.SelectButton->activeInHierarchy() || !c.bought);
        f.seconds(1.5f);
        EXPECT_FALSE(screenOf(f).buyPanel->activeSelf()) << "and goes after 1.4 s";

        f.launch();
        EXPECT_EQ(f.storedInt(key.name), c.bought ? 0 : price);
        EXPECT_EQ(f.storedInt("Coin"), c.bought ? c.coins - price : c.coins);
    }
}

TEST(CharacterSelection, TheBuyControlBuysAndTheScreenThenOffersSelect) {
    MenuFixture f;
    openFromMenu(f);
    state::set(f.prefs(), state::kCoin, 1000);
    f.frames(1);
    f.tap("Wrestler2");
    EXPECT_EQ(shownModel(screenOf(f)), 2);
    f.tap("BuyButton");
    EXPECT_EQ(state::get(f.prefs(), state::kCoin), 200);
    EXPECT_TRUE(f.findLive("SelectButton"));
    EXPECT_FALSE(f.findLive("BuyButton"));
}

// Select stores the wrestler on show, and the screen opens on the stored choice; one outside
// the roster opens on the first wrestler and is never used as an index.
TEST(CharacterSelection, SelectStoresTheChoiceAndAStoredChoiceOutsideTheRosterReadsAsTheFirst) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{0, 1}, {6, 7}, {10, 11}, {11, 1}, {-1, 1}, {99, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MenuFixture f;
        state::set(f.prefs(), state::kPlayerID, c.stored);
        for (int k = 1; k <= kCharacterCount; ++k) state::set(f.prefs(), *state::priceKey(k), 0);
        state::set(f.prefs(), state::kSettingPrice, 2);
        openFromMenu(f);
        EXPECT_EQ(screenOf(f).Counter, c.shown);
        EXPECT_EQ(shownModel(screenOf(f)), c.shown);
        f.tap("SelectButton");
        EXPECT_EQ(f.sceneName(), state::kModesSelectionScene);
        EXPECT_EQ(f.storedInt("PlayerID"), c.shown - 1) << "saved at once";
        EXPECT_EQ(f.storedInt("ComboSelection"), 1);
    }
}

TEST(CharacterSelection, BackLeadsToTheMainMenu) {
    MenuFixture f;
    openFromMenu(f);
    f.tap("BackButton");
    EXPECT_EQ(f.sceneName(), state::kMainMenuScene);
}

// On entry the bars fill towards the first wrestler's values whoever is on show; a wrestler's
// button fills them towards his own, never emptying them once they filled.
TEST(CharacterSelection, BarsFillTowardsTheValuesOfTheLastPressedWrestler) {
    const struct {
        int stored;   // PlayerID on entry
        int pressed;  // 0: none
    } cases[] = {{10, 0}, {0, 11}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " then " + std::to_string(c.pressed));
        MenuFixture f;
        state::set(f.prefs(), state::kPlayerID, c.stored);
        openFromMenu(f);
        if (c.pressed) show(f, c.pressed);
        f.seconds(3.0f);
        const content::WrestlerRatings want = content::statBars(c.pressed ? c.pressed - 1 : 0);
        const CharacterSelection& cs = screenOf(f);
        const struct {
            const UiImage* bar;
            float target;
            float rate;
        } bars[] = {{cs.power, want.power, CharacterSelection::kPowerRate},
                    {cs.speed, want.speed, CharacterSelection::kSpeedRate},
                    {cs.strength, want.strength, CharacterSelection::kStrengthRate}};
        for (const auto& b : bars) {
            // At least the target; past it by at most what a second at the rate fills (the
            // flags are cleared for about a second after a press).
            EXPECT_GE(b.bar->fillAmount(), b.target - 1e-4f);
            EXPECT_LE(b.bar->fillAmount(), std::max(b.target, c.pressed ? b.rate : 0.0f) + 0.05f);
        }
    }
}

TEST(CharacterSelection, OnlyTheFifthWrestlersButtonBringsTheStripToHisPlace) {
    for (int k : {5, 3, 11}) {
        SCOPED_TRACE(k);
        MenuFixture f;
        openFromMenu(f);
        show(f, k);
        f.seconds(1.5f);
        const float v = screenOf(f).sb_Ring->value();
        if (k == 5)
            EXPECT_NEAR(v, 0.0432f, 2e-3f);
        else
            EXPECT_EQ(v, 0.0f);
    }
}

TEST(DistanceFinderCharacterSelection, EachPlaceOnTheStripHasItsOwnRestingValue) {
    const struct {
        const char* tag;
        std::optional<float> value;
    } cases[] = {{"1", 0.0f}, {"2", 0.0108f}, {"5", 0.0432f}, {"11", 0.108f}, {"0", {}},
                 {"12", {}},  {"", {}},       {"5a", {}},     {"-1", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto v = DistanceFinderCharacterSelection::snapValue(c.tag);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_NEAR(*v, *c.value, 1e-6f);
        }
    }
}

// Letting go of the strip glides it until the wrestler nearest its middle rests there; a new
// press stops the glide where it is.
TEST(DistanceFinderCharacterSelection, LettingGoRestsTheStripOnTheWrestlerNearestTheMiddle) {
    const struct {
        float from;
        float to;
    } cases[] = {
        {0.0324f + 0.004f, 0.0324f}, {0.0324f - 0.004f, 0.0324f}, {0.105f, 0.108f}, {0.003f, 0.0f}};
    // The near distance counts the canvas's units, so a small phone's strip snaps the same.
    for (const Vec2 screen : {Vec2(1920.0f, 1080.0f), Vec2(844.0f, 390.0f)})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.from) + " at " +
                         std::to_string(static_cast<int>(screen.x)));
            MenuFixture f;
            f.input().setScreenSize(screen);
            openFromMenu(f);
            UiScrollbar& sb = *screenOf(f).sb_Ring;
            sb.setValue(c.from);
            f.frames(2);
            const Vec2 at = UiRect::layoutOf(*f.findLive("CharacterStrip"), f.input().screenSize())
                                .screen()
                                .center();
            f.input().touchBegan(4, at);
            f.frames(1);
            f.input().touchEnded(4, at);
            f.seconds(1.3f);
            EXPECT_NEAR(sb.value(), c.to, 1e-3f);
        }
    MenuFixture f;
    openFromMenu(f);
    UiScrollbar& sb = *screenOf(f).sb_Ring;
    sb.setValue(0.0324f + 0.004f);
    f.frames(2);
    const Vec2 at =
        UiRect::layoutOf(*f.findLive("CharacterStrip"), f.input().screenSize()).screen().center();
    f.input().touchBegan(4, at);
    f.frames(1);
    f.input().touchEnded(4, at);
    f.frames(10);
    const float stopped = sb.value();
    ASSERT_GT(stopped - 0.0324f, 1e-5f) << "still on its way";
    f.input().touchBegan(5, at + Vec2(0.0f, 1000.0f));
    f.frames(30);
    EXPECT_EQ(sb.value(), stopped);
}

// The combo screen of the real versus scene, reached as a player reaches it: the entrance
// choice, the line-up's fight control, the entrance, then the combo screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "content/roster/Roster.h"
#include "content/versus/DanceEntrance.h"
#include "content/versus/VersusParts.h"
#include "menus/ComboSelection.h"
#include "platform/animation/Animator.h"
#include "platform/scene/BoundName.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::test {
namespace {

// Adds to the menu fixture the walk to the combo screen and readers for what that screen shows and
// stores. combos is null until open() succeeds, and it points into the loaded scene, so use it
// only while that scene is up.
struct ComboScreen : MenuFixture {
    ComboSelection* combos = nullptr;

    // The versus scene for a match, walked to the combo screen by skipping the entrance.
    void open(int players, const char* enemy1, const char* enemy2, int route = 1) {
        // The match is written before the scene loads, so that the scene starts with it. PlayerID
        // counts from 0, so 3 is the fourth wrestler, while the enemy names count from 1: E5 is
        // index 4.
        state::set(prefs(), state::kPlayerID, 3);
        state::set(prefs(), state::kPlayers, players);
        state::set(prefs(), state::kEnemy1, std::string(enemy1));
        state::set(prefs(), state::kEnemy2, std::string(enemy2));
        state::set(prefs(), state::kComboSelection, route);
        engine->loadSceneNow(state::kLetsFightScene);
        frames(2);
        tap("DoneFight");
        tap("LetsFight");
        // The skip control counts only after this delay, and the extra 0.1 s puts the tap clearly
        // past it.
        seconds(content::DanceEntrance::kSkippableAfterSec + 0.1f);
        tap("SkipEntrance");
        // A failed ASSERT returns from this helper only, not from the test that called it. Callers
        // therefore wrap open() in ASSERT_NO_FATAL_FAILURE, or they would go on with a null
        // combos.
        ASSERT_NE(findLive("ComboFight"), nullptr) << "the combo screen is up";
        Entity* root = findLive("ComboScreen");
        ASSERT_NE(root, nullptr);
        combos = root->get<ComboSelection>();
        ASSERT_NE(combos, nullptr);
    }
    std::string stored(int key) {
        // A second Preferences on the same directory reads what has reached the disk. A value set
        // in the running game but not yet saved would not show up here.
        Preferences other;
        EXPECT_TRUE(other.open(dir.path()));
        return other.GetString(state::comboKey(key)->name);
    }
    const AnimatorController* playing(Entity* model) {
        // The bare pointer serves to compare identity and keeps no controller alive.
        return model->get<Animator>()->controller().get();
    }
    std::vector<std::string> comboKeys() {
        std::vector<std::string> out;
        // Combo keys run from 1 to 7, while the screen's lists start at 0. These values come from
        // the running game's preferences, not from the disk as in stored().
        for (int k = 1; k <= ComboSelection::kCombos; ++k)
            out.push_back(state::get(prefs(), *state::comboKey(k)));
        return out;
    }
    static std::size_t shownCount(const std::vector<Entity*>& list) {
        std::size_t n = 0;
        for (const Entity* e : list) n += e->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(ComboSelection, OpensOnTheFourthCombosPreviewAndStoresTheFirstTextUnderItsKey) {
    ComboScreen f;
    ASSERT_NO_FATAL_FAILURE(f.open(1, "E5", "No_Enemy"));
    ComboSelection& c = *f.combos;
    EXPECT_EQ(f.playing(c.player), c.PlayerCombos[3].get());
    EXPECT_EQ(f.playing(c.opponent), c.enemyCombos[3].get());
    // Without this check the comparison above could pass with two null controllers.
    ASSERT_NE(c.PlayerCombos[3], nullptr);
    for (int i = 0; i < ComboSelection::kCombos; ++i)
        EXPECT_EQ(c.combosButton[static_cast<std::size_t>(i)]->activeSelf(), i == 3) << i;
    // The two texts must differ, or the next check could not tell the first combo's text from the
    // fourth's under key 4.
    EXPECT_NE(c.selectedCombos[0], c.selectedCombos[3]);
    EXPECT_EQ(f.stored(4), c.selectedCombos[0]) << "saved, not only written";
    // The pair stands at the preview's places and the move starts without the fight's approach.
    EXPECT_LT(distance(c.player->transform().position(), c.playerComboPos->transform().position()),
              1e-4f);
    EXPECT_TRUE(f.until(
        [&] { return c.player->get<Animator>()->GetCurrentAnimatorStateInfo().IsName("Combo4"); },
        1.0f));
}

// The previews play the fight's own combo controllers: every clip event they send must reach
// an answer on the preview models too, for each of the seven pairs.
TEST(ComboSelection, EveryComboPairsEventsAreAnsweredOnThePreviewModels) {
    ComboScreen f;
    ASSERT_NO_FATAL_FAILURE(f.open(1, "E5", "No_Enemy"));
    for (int c = 0; c < ComboSelection::kCombos; ++c) {
        SCOPED_TRACE(c);
        f.tap("Combo" + std::to_string(c + 1));
        for (Entity* model : {f.combos->player, f.combos->opponent}) {
            BoundNames bound;
            for (const auto& comp : model->components()) comp->boundNames(bound);
            // An empty list would let the loop below pass without checking anything.
            EXPECT_FALSE(bound.empty());
            for (const BoundName& b : bound) EXPECT_TRUE(isAnswered(b)) << b.name;
        }
    }
}

TEST(ComboSelection, SelectingAndUnselectingTheFirstComboStoresItsTextsAndKeepsItsControl) {
    ComboScreen f;
    ASSERT_NO_FATAL_FAILURE(f.open(1, "E5", "No_Enemy"));
    ComboSelection& c = *f.combos;
    f.tap("Combo1");
    EXPECT_EQ(f.stored(1), c.selectedCombos[0]);
    EXPECT_EQ(f.findLive("NowShowing")->find("Name/Text")->get<UiText>()->text,
              content::versus::comboName(0))
        << "the screen names the combo it shows";
    EXPECT_EQ(f.playing(c.player), c.PlayerCombos[0].get());
    EXPECT_EQ(f.playing(c.opponent), c.enemyCombos[0].get());
    ASSERT_TRUE(c.combosButton[0]->activeSelf());
    f.tap("UnselectCombo1");
    EXPECT_EQ(f.stored(1), c.unselectedCombo[0]);
    EXPECT_TRUE(c.combosButton[0]->activeSelf()) << "unselecting changes nothing on screen";
    EXPECT_EQ(f.playing(c.player), c.PlayerCombos[0].get());
    // Back returns to the fourth combo's preview.
    f.tap("ComboBack");
    EXPECT_EQ(f.playing(c.player), c.PlayerCombos[3].get());
    // Going back stores the fourth combo's own text under key 4, whereas opening the screen puts
    // the first combo's text there.
    EXPECT_EQ(f.stored(4), c.selectedCombos[3]);
}

TEST(ComboSelection, NumbersOutsideTheSevenCombosDoNothing) {
    ComboScreen f;
    ASSERT_NO_FATAL_FAILURE(f.open(1, "E5", "No_Enemy"));
    ComboSelection& c = *f.combos;
    const auto before = f.comboKeys();
    const AnimatorController* previewed = f.playing(c.player);
    // Valid numbers run from 0 to 6, so 7 is the first one past the end and -1 the last one before
    // the start.
    for (int number : {-1, 7, 100}) {
        SCOPED_TRACE(number);
        // The call must report success even for these numbers: they are accepted and ignored, not
        // refused.
        ASSERT_TRUE(c.call("SelectCombo", OpArg::ofInt(number)));
        ASSERT_TRUE(c.call("UnSelectedCombo", OpArg::ofInt(number)));
        EXPECT_EQ(f.comboKeys(), before);
        EXPECT_EQ(f.playing(c.player), previewed);
    }
}

TEST(ComboSelection, TheLineUpShowsOneASideInOneOnOneAndTwoInTagTeam) {
    const struct {
        int players;
        const char* enemy2;
        std::size_t perSide;
    } cases[] = {{1, "No_Enemy", 1}, {2, "E9", 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.players);
        ComboScreen f;
        ASSERT_NO_FATAL_FAILURE(f.open(k.players, "E5", k.enemy2));
        ComboSelection& c = *f.combos;
        c.Play();
        EXPECT_EQ(ComboScreen::shownCount(c.Player), k.perSide);
        EXPECT_EQ(ComboScreen::shownCount(c.Enemy), k.perSide);
        // Index 3 is the PlayerID that open() stores. The chosen wrestler stands at PP2 in both
        // modes, and PP1 is left for a partner.
        EXPECT_TRUE(c.Player[3]->activeSelf());
        EXPECT_LT(distance(c.Player[3]->transform().position(), c.PP2->transform().position()),
                  1e-4f);
        EXPECT_TRUE(c.Enemy[4]->activeSelf());
        EXPECT_LT(distance(c.Enemy[4]->transform().position(), c.EP2->transform().position()),
                  1e-4f);
        // The hidden models are checked too, so the idle controller must be set on the whole list
        // and not just on those shown.
        for (const Entity* e : c.Player) EXPECT_EQ(e->get<Animator>()->controller(), c.idleState);
        // One-on-one has no partner, so the remaining checks apply to the tag team row alone.
        if (k.perSide < 2) continue;
        // The partner is drawn by the versus screen, so his index is read back rather than fixed
        // here. The same index counts from 0 in both the Player list and the roster.
        const int partner = state::get(f.prefs(), state::kS_Player);
        EXPECT_TRUE(c.Player[static_cast<std::size_t>(partner)]->activeSelf());
        EXPECT_LT(distance(c.Player[static_cast<std::size_t>(partner)]->transform().position(),
                           c.PP1->transform().position()),
                  1e-4f);
        // E9 is the second enemy of the tag team row, at index 8.
        EXPECT_TRUE(c.Enemy[8]->activeSelf());
        // The versus screen named the partner it drew, shadow and all.
        const std::string partnerName =
            content::roster()[static_cast<std::size_t>(partner)].displayName;
        // The name and its shadow are separate texts, and updating just one would leave an old
        // name behind the new one. The test looks for the name within the text, so other words
        // around it are allowed.
        for (const char* part : {"PlayerName/Text", "PlayerName/Shadow"})
            EXPECT_NE(f.find("VersusCanvas")->find(part)->get<UiText>()->text.find(partnerName),
                      std::string::npos)
                << part;
    }
}

// The combo button of the main menu opens the scene outside a match: its Fight goes back to
// the character screen and never to the fight.
TEST(ComboSelection, FightLeadsToTheFightOnTheRouteAndBackToTheCharactersFromTheMainMenu) {
    // Only route 2 turns Fight back to the characters; 0 and 1 both go on to loading. The last row
    // shows that the character control leaves for the characters on route 1 as well.
    const struct {
        int route;
        const char* tap;
        std::string_view to;
    } cases[] = {
        {1, "ComboFight", state::kLoadingScene},
        {0, "ComboFight", state::kLoadingScene},
        {2, "ComboFight", state::kCharacterSelectionScene},
        {1, "ComboCharacter", state::kCharacterSelectionScene},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.route << " " << k.tap);
        ComboScreen f;
        ASSERT_NO_FATAL_FAILURE(f.open(1, "E5", "No_Enemy", k.route));
        f.tap(k.tap);
        EXPECT_EQ(f.sceneName(), k.to);
    }
}

TEST(ComboSelection, TheMainMenusComboButtonLeadsThroughTheSceneBackToTheCharacters) {
    // No match or route is stored here, unlike in open(), so the menu's own button has to set up
    // whatever makes Fight return to the characters.
    MenuFixture f;
    f.engine->loadSceneNow(state::kMainMenuScene);
    f.frames(2);
    ASSERT_NE(f.findLive("CombosButton"), nullptr);
    f.tap("CombosButton");
    ASSERT_EQ(f.sceneName(), state::kLetsFightScene);
    f.tap("DoneFight");
    f.tap("LetsFight");
    // Watched through to its end, the entrance leads on by itself.
    EXPECT_TRUE(f.until([&] { return f.findLive("ComboFight") != nullptr; },
                        content::DanceEntrance::kLengthSec + 0.5f));
    f.tap("ComboFight");
    EXPECT_EQ(f.sceneName(), state::kCharacterSelectionScene);
}

}  // namespace
}  // namespace tb::test

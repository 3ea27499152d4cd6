// The fight scene's level component: HUD portraits for both match types, the on-screen
// controls, the scenery variant, the fade, the level-start event and when portraits take taps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fight/core/LevelManager.h"
#include "menus/LevelSelection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"

using namespace tb;

namespace {

// Builds a small GamePlay scene by hand around a LevelSelection and compares its objects,
// preferences and recorded events with what the stored match should give. Preferences come first:
// a test writes its keys, then open() builds the scene and runs one frame, by which time
// portraits, scenery and start event are settled. The fixture holds raw pointers into the scene,
// and open() replaces them, so they describe the latest scene only. Engine and preferences last
// for a whole test, so cases that reopen the scene write their keys again and call SetUp() by
// hand.
const std::vector<std::string> kPlayerSprites{"P1", "P2", "P3", "P4",  "P5", "P6",
                                              "P7", "P8", "P9", "P10", "P11"};
// A stored enemy name must equal an entry here to change a portrait; E9 and Nobody are absent and
// leave it as it was.
const std::vector<std::string> kEnemySprites{"Brute", "E3", "Viper", "E7", "Titan"};
// The sprite portraits hold before the level starts. It occurs in neither list, so finding it
// afterwards shows that the portrait was left alone.
constexpr const char* kContentSprite = "content";

class LevelSelectionTest : public ::testing::Test {
  protected:
    Engine engine;
    Entity* controls = nullptr;
    Entity* dummy = nullptr;
    Entity* fade = nullptr;
    std::vector<Entity*> scenery;
    UiImage* p1 = nullptr;
    UiImage* p2 = nullptr;
    UiImage* e1 = nullptr;
    UiImage* e2 = nullptr;
    Entity* playerBody = nullptr;
    Entity* enemyBody = nullptr;
    Entity* playerCombo = nullptr;
    Entity* enemyCombo = nullptr;
    LevelSelection* level = nullptr;

    // Both instances are static and outlive the scene that filled them, so they are emptied before
    // the next scene starts. Recording must be on before open(), or analytics() would find no
    // level-start event.
    void SetUp() override {
        LevelSelection::levelSelection_Instance.reset();
        LevelManager::level_Manager.reset();
        engine.events().setRecording(true);
    }
    Preferences& prefs() { return engine.module<Preferences>(); }

    void open() {
        engine.registerScene("GamePlay", [this](Scene& s) {
            SceneBuilder b(s);
            scenery.clear();
            for (int i = 0; i < 3; ++i)
                scenery.push_back(&b.entity("Arena" + std::to_string(i)).entity());
            controls = &b.entity("MobileController").active(false).entity();
            dummy = &b.entity("MobileControllerDummy").entity();
            fade = &b.entity("Fade").entity();
            auto portrait = [&b](const char* name) {
                return &b.entity(name).add<UiImage>(
                    [](UiImage& img) { img.sprite = kContentSprite; });
            };
            p1 = portrait("p1");
            p2 = portrait("p2");
            e1 = portrait("E1");
            e2 = portrait("E2");
            playerBody = &b.entity("Player").tag("Player").entity();
            enemyBody = &b.entity("Enemy").tag("Enemy").entity();
            playerCombo = &b.entity("PlayerCombo").active(false).entity();
            enemyCombo = &b.entity("EnemyCombo").active(false).entity();
            // The fighters and combo bodies go into LevelManager's lists, not into
            // LevelSelection's fields. With the combo bodies hidden and both fighters active, the
            // scene starts with both sides fighting freely.
            b.entity("Roster").with<LevelManager>([this](LevelManager& lm) {
                lm.players = {playerBody};
                lm.enemy = {enemyBody};
                lm.comboPlayers = {playerCombo};
                lm.comboEnemy = {enemyCombo};
            });
            level = &b.entity("Level").add<LevelSelection>([this](LevelSelection& l) {
                l.levels = scenery;
                l.mobileController = controls;
                l.mobileControllerDummy = dummy;
                l.fade = fade;
                l.p1 = p1;
                l.p2 = p2;
                l.E1 = e1;
                l.E2 = e2;
                l.playerImages = kPlayerSprites;
                l.enemyImages = kEnemySprites;
            });
        });
        engine.loadSceneNow("GamePlay");
        engine.runFrame(kHeadlessFrameSec);
    }

    std::vector<nlohmann::json> analytics() {
        std::vector<nlohmann::json> out;
        for (const std::string& line : engine.events().recorded()) {
            // With exceptions off, a line that is not JSON comes back as a discarded value and is
            // skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["event"] == "analytics") out.push_back(j);
        }
        return out;
    }
};

TEST_F(LevelSelectionTest, PortraitsForBothMatchTypes) {
    // The two player numbers are indices from 0 into the player sprites: 0 gives P1, 8 gives P9
    // and 10 gives P11.
    struct Case {
        int players;
        int playerId, partner;
        const char *enemy1, *enemy2;
        const char *p1, *p2, *e1, *e2;
        bool partnersDrawn;
    };
    // With one fighter a side, valid partner values are ignored: E3 is in the enemy list, yet e2
    // keeps the content sprite. With two, an unknown partner is still drawn, with its old sprite.
    const Case cases[] = {
        {1, 0, 5, "Viper", "No_Enemy", "P1", kContentSprite, "Viper", kContentSprite, false},
        {1, 10, 2, "Nobody", "E3", "P11", kContentSprite, kContentSprite, kContentSprite, false},
        {2, 3, 8, "Titan", "E7", "P4", "P9", "Titan", "E7", true},
        {2, 3, 8, "Brute", "E9", "P4", "P9", "Brute", kContentSprite, true},  // unknown partner
        {2, 99, -1, "Brute", "E3", kContentSprite, kContentSprite, "Brute", "E3",
         true},  // indices off the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Players " << c.players << ", Enemy1 " << c.enemy1);
        SetUp();
        state::set(prefs(), state::kPlayers, c.players);
        state::set(prefs(), state::kPlayerID, c.playerId);
        state::set(prefs(), state::kS_Player, c.partner);
        state::set(prefs(), state::kEnemy1, c.enemy1);
        state::set(prefs(), state::kEnemy2, c.enemy2);
        open();
        EXPECT_EQ(p1->sprite, c.p1);
        EXPECT_EQ(p2->sprite, c.p2);
        EXPECT_EQ(e1->sprite, c.e1);
        EXPECT_EQ(e2->sprite, c.e2);
        EXPECT_TRUE(p1->enabled());
        EXPECT_TRUE(e1->enabled());
        EXPECT_EQ(p2->enabled(), c.partnersDrawn);
        EXPECT_EQ(e2->enabled(), c.partnersDrawn);
        // The instance must be this case's component, not the previous one, which SetUp() cleared.
        EXPECT_EQ(LevelSelection::levelSelection_Instance.get(), level);
    }
}

TEST_F(LevelSelectionTest, ControlsSceneryFadeAndTimeScaleAtStart) {
    // The start must put this 2 back to 0, and the first arena is the one left active.
    state::set(prefs(), state::kLevelNumber, 2);
    engine.setTimeScale(0.0f);  // left frozen by the previous scene's end panel
    open();
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(state::get(prefs(), state::kLevelNumber), 0);
    EXPECT_TRUE(scenery[0]->activeSelf());
    EXPECT_FALSE(scenery[1]->activeSelf());
    EXPECT_FALSE(scenery[2]->activeSelf());
    EXPECT_FALSE(fade->activeSelf()) << "hidden on the first frame";
    EXPECT_FALSE(level->enemyIsCalled());

    // Hiding it a second time shows that the fade is switched off in later frames too, not just at
    // the start.
    fade->SetActive(true);  // content shows the overlay again later
    engine.runFrame(kHeadlessFrameSec);
    EXPECT_FALSE(fade->activeSelf());
}

TEST_F(LevelSelectionTest, LevelStartEventNamesTheModeAndCarriesItsLevelIndex) {
    struct Case {
        int mode;
        const char* event;  // nullptr: nothing is sent
        int index;
    };
    // Index 0 for mode 2 checks that a first level is reported as well. Modes 0 and 5 have no
    // event name, so they send nothing.
    for (const Case c : {Case{1, "E_LevelStart", 4}, Case{2, "M_LevelStart", 0},
                         Case{3, "H_LevelStart", 2}, Case{0, nullptr, 0}, Case{5, nullptr, 0}}) {
        SCOPED_TRACE(testing::Message() << "Mode " << c.mode);
        // The cases share one engine; without this the size check would also count the previous
        // case's event.
        engine.events().clearRecorded();
        SetUp();
        // Other modes' indices differ, so reading the wrong key shows.
        state::set(prefs(), state::kE_LevelNumber, c.mode == 1 ? c.index : 7);
        state::set(prefs(), state::kM_LevelNumber, c.mode == 2 ? c.index : 8);
        state::set(prefs(), state::kH_LevelNumber, c.mode == 3 ? c.index : 9);
        state::set(prefs(), state::kMode, c.mode);
        open();
        const auto sent = analytics();
        if (!c.event) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["name"], c.event);
        EXPECT_EQ(sent[0]["params"], nlohmann::json({{"GamePlay", c.index}}));
    }
}

TEST_F(LevelSelectionTest, PortraitsTakeTapsOnlyInTagTeamWhileBothFightFreely) {
    struct Case {
        int players;
        bool playerFree, enemyFree, playerComboShown, enemyComboShown;
        bool taps;
    };
    // Taps need two fighters a side, both bodies active and both combo bodies hidden. The rows
    // after the first break one of these conditions each.
    const Case cases[] = {
        {2, true, true, false, false, true},   {1, true, true, false, false, false},
        {2, true, true, true, false, false},  // an exchange on the combo bodies
        {2, true, true, false, true, false},   {2, false, true, false, false, false},
        {2, true, false, false, false, false},
    };
    // The scene opens once and the cases change it while it runs. One frame must be enough for the
    // portraits to follow, so the tap state cannot be fixed at the start.
    state::set(prefs(), state::kPlayers, 2);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Players " << c.players << " free " << c.playerFree << c.enemyFree
                     << " combo " << c.playerComboShown << c.enemyComboShown);
        state::set(prefs(), state::kPlayers, c.players);
        playerBody->SetActive(c.playerFree);
        enemyBody->SetActive(c.enemyFree);
        playerCombo->SetActive(c.playerComboShown);
        enemyCombo->SetActive(c.enemyComboShown);
        engine.runFrame(kHeadlessFrameSec);
        for (UiImage* portrait : {p1, p2, e1, e2})
            EXPECT_EQ(portrait->raycastTarget, c.taps) << portrait->entity().name();
    }
}

}  // namespace

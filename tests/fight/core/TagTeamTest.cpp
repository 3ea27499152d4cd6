// Tag team on the game's own bodies and controllers: who comes in and when, what refuses a tag,
// the opponent's one call at 50 health, a walk that never arrives, and the camera's way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TagAssets.h"
#include "fight/FightFixture.h"
#include "fight/freefight/User_Stats.h"
#include "menus/LevelSelection.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/ui/UiImage.h"

using namespace tb;
using tb::test::FightFixture;

namespace {

const Vec3 kCameraRest(0.0f, 1.7f, -4.2f);

// Two wrestlers a side, each side's second waiting outside; corners, the tag controllers, a
// camera on a rig away from the origin, and the HUD's portrait component.
struct TagFixture : FightFixture {
    LevelSelection* hudLevel = nullptr;
    Entity* camera = nullptr;
    int players = 2;
    ControllerPtr partnerWalk;  // the partner's controller; the game's when empty

    void start() {
        preset(1, 0);
        Preferences& p = engine.module<Preferences>();
        state::set(p, state::kPlayers, players);
        state::set(p, state::kS_Player, 1);
        state::set(p, state::kEnemy1, std::string("E2"));
        state::set(p, state::kEnemy2, std::string("E1"));
        LevelSelection::levelSelection_Instance.reset();
        extend = [this](SceneBuilder& b) {
            const content::TagAssets& tag = engine.module<content::TagAssets>();
            cm->tempPos = &b.entity("PlayerCorner").at({-3.0f, 0.0f, -3.0f}).entity();
            cm->tempPos_E = &b.entity("EnemyCorner").at({3.0f, 0.0f, 3.0f}).entity();
            content::wireTagAndEntry(*cm, tag);
            if (partnerWalk) cm->EntryAfterHandTouch = partnerWalk;
            auto rig = b.entity("Rig").at({5.0f, 0.0f, 7.0f});
            auto cam = rig.child("Camera").at(kCameraRest);
            cam.with<TweenPosition>([](TweenPosition& t) { t.setEnabled(false); });
            cam.with<TweenRotation>([](TweenRotation& t) { t.setEnabled(false); });
            camera = &cam.entity();
            cm->_Camera = camera;
            for (Entity* s : lm->s_Player) s->transform().setPosition({-3.6f, 0.0f, -3.6f});
            for (Entity* s : lm->s_Enemy) s->transform().setPosition({3.6f, 0.0f, 3.6f});
            auto hud = b.entity("Hud");
            std::vector<UiImage*> portraits;
            for (const char* n : {"p1", "p2", "E1", "E2"})
                portraits.push_back(&b.entity(n).add<UiImage>());
            hudLevel = &hud.add<LevelSelection>([&](LevelSelection& l) {
                l.p1 = portraits[0];
                l.p2 = portraits[1];
                l.E1 = portraits[2];
                l.E2 = portraits[3];
            });
        };
        build();
    }

    User_Stats* stats(Entity* body) { return body->get<User_Stats>(); }
    static int shownOf(const std::vector<Entity*>& a, const std::vector<Entity*>& b) {
        int n = 0;
        for (const auto* list : {&a, &b})
            for (const Entity* e : *list) n += e->activeInHierarchy() ? 1 : 0;
        return n;
    }
    bool oneFighterASide() const {
        return shownOf(lm->players, lm->comboPlayers) == 1 &&
               shownOf(lm->enemy, lm->comboEnemy) == 1;
    }
    // Runs until the tag is over (or `limitSec` passes), checking every frame that each side
    // shows one wrestler; the number of frames where one did not.
    int runTag(float limitSec = 40.0f) {
        int bad = 0;
        for (int i = 0; i < static_cast<int>(limitSec * 60.0f) && cm->tagRunning(); ++i) {
            frames(1);
            bad += oneFighterASide() ? 0 : 1;
        }
        return bad;
    }
};

}  // namespace

TEST(TagTeam, TheFirstTagBringsThePartnerInAndTheSecondBringsTheFirstBack) {
    TagFixture f;
    f.start();
    ASSERT_EQ(f.lm->playerRand, 0);
    ASSERT_EQ(f.lm->s_playerRand, 1);
    EXPECT_TRUE(f.lm->s_Player[1]->activeSelf()) << "the partner waits outside";

    f.cm->SecondPlayerCall();
    ASSERT_TRUE(f.cm->tagRunning());
    EXPECT_TRUE(f.cm->isSecondCall);
    EXPECT_EQ(f.lm->s_playerRand, 1) << "first tag: no index changes at the request";
    const double askedAt = f.engine.time().time;
    EXPECT_EQ(f.runTag(), 0) << "a side showed no wrestler or two during the tag";
    // Both walks arrived on their own: no give-up was needed.
    EXPECT_LT(f.engine.time().time - askedAt,
              ComboManager::kHandOverDelaySec + ComboManager::kTagWalkLimitSec);
    ASSERT_FALSE(f.cm->tagRunning());
    EXPECT_EQ(f.lm->playerRand, 1) << "the partner is the side's fighter now";
    EXPECT_EQ(f.lm->s_playerRand, 1);
    EXPECT_TRUE(f.lm->players[1]->activeSelf());
    EXPECT_TRUE(f.lm->playerSelector[1]->activeSelf());
    EXPECT_FALSE(f.lm->playerSelector[0]->activeSelf());
    EXPECT_TRUE(f.lm->s_Player[0]->activeSelf()) << "the first wrestler waits outside now";
    EXPECT_FALSE(f.lm->s_Player[1]->activeSelf());
    EXPECT_TRUE(f.eFree()->activeSelf()) << "the opponent fights on";

    // After the camera's return has had its time, a second tag: the first wrestler comes back.
    f.seconds(3.0f);
    f.cm->SecondPlayerCall();
    ASSERT_TRUE(f.cm->tagRunning());
    EXPECT_EQ(f.lm->s_playerRand, 0) << "the two take turns";
    EXPECT_EQ(f.runTag(), 0);
    EXPECT_EQ(f.lm->playerRand, 0);
    EXPECT_TRUE(f.lm->s_Player[1]->activeSelf());
}

TEST(TagTeam, TheOpponentTagsItsPartnerInTheSameWay) {
    TagFixture f;
    f.start();
    f.cm->SecondEnemyCall();
    ASSERT_TRUE(f.cm->isSecondCallForEnemy);
    EXPECT_EQ(f.runTag(), 0);
    EXPECT_EQ(f.lm->enemyRand_1, 0);
    EXPECT_TRUE(f.lm->enemy[0]->activeSelf());
    EXPECT_TRUE(f.lm->s_Enemy[1]->activeSelf());
    EXPECT_TRUE(f.pFree()->activeSelf());
}

// The player's tag is refused whenever it would take his fighter from under another move, or in
// a match with nobody waiting outside; a refused tag leaves the roster and the bodies alone.
TEST(TagTeam, APlayerTagIsRefusedWhereItWouldLeaveASideWithoutItsFighter) {
    const struct {
        const char* name;
        int players;
        std::function<void(TagFixture&)> before;
        bool taken;
    } cases[] = {
        {"tag team, both free", 2, [](TagFixture&) {}, true},
        {"one-on-one", 1, [](TagFixture&) {}, false},
        {"a combo runs", 2,
         [](TagFixture& f) {
             f.cm->OnComboClick("Player");
             f.seconds(0.5f);
         },
         false},
        {"a combo's set-up is pending", 2, [](TagFixture& f) { f.cm->OnComboClick("Player"); },
         false},
        {"the ring entry runs", 2, [](TagFixture& f) { f.cm->isEntryCombo = true; }, false},
        {"another tag runs", 2, [](TagFixture& f) { f.cm->SecondEnemyCall(); }, false},
        {"the round is over", 2,
         [](TagFixture& f) {
             f.cm->RoundEnd("Enemy");
             f.frames(1);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TagFixture f;
        f.players = c.players;
        f.start();
        c.before(f);
        const int before = f.lm->playerRand;
        const bool enemyTagging = f.cm->tagSide() == "Enemy";
        f.cm->SecondPlayerCall();
        EXPECT_EQ(f.cm->tagSide() == "Player", c.taken);
        if (!c.taken) {
            EXPECT_FALSE(f.cm->isSecondCall);
            EXPECT_EQ(f.lm->playerRand, before);
            EXPECT_EQ(f.cm->tagSide() == "Enemy", enemyTagging);
        }
        EXPECT_TRUE(f.oneFighterASide());
    }
}

// The opponent calls its partner once, at 50 health or below, only in a tag-team match and
// only while both sides fight freely.
TEST(TagTeam, TheOpponentTagsOnceAtFiftyHealth) {
    const struct {
        const char* name;
        int players;
        float health;
        bool comboShown;
        bool tags;
    } cases[] = {
        {"at 50.01", 2, 50.01f, false, false},         {"at exactly 50", 2, 50.0f, false, true},
        {"well below", 2, 20.0f, false, true},         {"one-on-one at 20", 1, 20.0f, false, false},
        {"a combo body shows", 2, 20.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TagFixture f;
        f.players = c.players;
        f.start();
        if (c.comboShown) f.pCombo()->SetActive(true);
        f.stats(f.eFree())->Health = c.health;
        f.frames(2);
        EXPECT_EQ(f.cm->tagSide() == "Enemy", c.tags);
        EXPECT_EQ(f.hudLevel->enemyIsCalled(), c.tags);
        if (c.comboShown) f.pCombo()->SetActive(false);
        if (!c.tags) continue;
        f.runTag();
        // The partner is hurt as badly; still no second call.
        f.stats(f.eFree())->Health = 10.0f;
        f.seconds(1.0f);
        EXPECT_FALSE(f.cm->tagRunning()) << "the opponent tags once a match";
        EXPECT_EQ(f.lm->enemyRand_1, 0);
    }
}

// A call the fight cannot take at that moment waits for the move to end rather than being lost.
TEST(TagTeam, TheOpponentsCallWaitsOutACombo) {
    TagFixture f;
    f.start();
    f.cm->OnComboClick("Player");
    f.stats(f.eFree())->Health = 40.0f;
    bool calledDuringCombo = false;
    for (int i = 0; i < 60 * 12 && !f.hudLevel->enemyIsCalled(); ++i) {
        f.frames(1);
        calledDuringCombo = calledDuringCombo || (f.hudLevel->enemyIsCalled() &&
                                                  f.cm->scriptedExchangeName() == "combo");
    }
    EXPECT_TRUE(f.cm->isComboOver) << "the combo ran to its end";
    EXPECT_TRUE(f.hudLevel->enemyIsCalled()) << "and the opponent tagged after it";
    EXPECT_FALSE(calledDuringCombo);
    EXPECT_EQ(f.cm->tagSide(), "Enemy");
}

TEST(TagTeam, APartnerWhoNeverArrivesStillTakesOver) {
    TagFixture f;
    // A partner's controller that never walks: he would never come within reach of the opponent.
    f.partnerWalk = test::endController("Stands");
    f.start();
    f.cm->SecondPlayerCall();
    EXPECT_EQ(f.runTag(ComboManager::kTagExchangeLimitSec), 0);
    EXPECT_FALSE(f.cm->tagRunning());
    EXPECT_EQ(f.lm->playerRand, 1);
    EXPECT_TRUE(f.lm->players[1]->activeSelf()) << "free fighting with the partner";
    EXPECT_TRUE(f.eFree()->activeSelf());
    EXPECT_FALSE(f.cm->scriptedExchangeRunning());
}

TEST(TagTeam, TheRoundEndFinishesATagUnderWay) {
    TagFixture f;
    f.start();
    f.cm->SecondPlayerCall();
    f.seconds(5.0f);  // at or on the way to the corner
    f.cm->RoundEnd("Enemy");
    EXPECT_FALSE(f.cm->tagRunning());
    EXPECT_EQ(f.lm->playerRand, 1);
    EXPECT_TRUE(f.oneFighterASide());
    f.seconds(8.0f);
    EXPECT_TRUE(f.oneFighterASide()) << "no late hand-over pulls a second wrestler in";
}

// The tag view and the way back are poses of the camera in its rig's space: it comes back to
// where it rested on the rig, never to the arena's origin.
TEST(TagTeam, TheCameraReturnsToItsRestOnTheRig) {
    TagFixture f;
    f.start();
    f.cm->SecondPlayerCall();
    f.seconds(1.5f);
    EXPECT_NE(f.camera->transform().localPosition, kCameraRest) << "on its way to the tag view";
    f.runTag();
    f.seconds(ComboManager::kTagReturnSec + 0.2f);
    const Vec3 local = f.camera->transform().localPosition;
    EXPECT_NEAR(glm::length(local - kCameraRest), 0.0f, 1e-3f);
    EXPECT_GT(glm::length(f.camera->transform().position()), 5.0f) << "not at the origin";
}

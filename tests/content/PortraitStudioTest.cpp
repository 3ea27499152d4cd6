// The portraits of the opponent's side show the player's own wrestler, his double, in the
// alternate gear he fights in, and everyone else in his own: the level buttons and the fight
// HUD ask the studio for the same sprites, so both follow the store's player.
#include <gtest/gtest.h>

#include <string>

#include "FightSceneFixture.h"
#include "content/PortraitStudio.h"
#include "content/WrestlerBuilder.h"
#include "content/roster/WrestlerLooks.h"
#include "fight/core/LevelManager.h"
#include "platform/TempDir.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

using namespace tb;
using namespace tb::content;

namespace {
// The colours of the man a portrait sprite's camera looks at.
struct Sitter {
    Vec4 trunks, boots, backdrop;
};

Sitter sitterOf(Scene& scene, const std::string& sprite) {
    for (const auto& e : scene.entities())
        if (const Camera* c = e->get<Camera>(); c && c->targetSprite == sprite) {
            Entity* model = e->parent();
            const Entity* trunks = model ? model->findDeep("Trunks") : nullptr;
            const Entity* boot = model ? model->findDeep("Boot") : nullptr;
            EXPECT_TRUE(trunks && boot) << sprite << " looks at a dressed model";
            if (!trunks || !boot) return {};
            return {trunks->get<Renderable>()->color, boot->get<Renderable>()->color,
                    c->clearColor};
        }
    ADD_FAILURE() << "no camera draws " << sprite;
    return {};
}
}  // namespace

TEST(PortraitStudio, TheOpponentsPortraitOfThePlayersOwnWrestlerShowsHisAlternateGear) {
    const struct {
        int storedPlayer;  // PlayerID in the store
        int opponent;      // wrestler index on the opponent's side
        bool alternate;
    } cases[] = {{0, 0, true},   {0, 1, false}, {3, 3, true},  {3, 2, false}, {10, 10, true},
                 {10, 0, false}, {42, 0, true}, {-1, 0, true}, {42, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedPlayer) + " against " + std::to_string(c.opponent));
        tbtest::TempDir dir;
        Engine engine;
        ASSERT_TRUE(engine.module<Preferences>().open(dir.path()));
        state::set(engine.module<Preferences>(), state::kPlayerID, c.storedPlayer);
        engine.registerScene("Studio", [](Scene& s) {
            SceneBuilder b(s);
            buildPortraitStudio(b);
        });
        engine.loadSceneNow("Studio");
        Scene& scene = *engine.scene();
        // A stored choice outside the roster is the first wrestler, as the fight reads it.
        EXPECT_EQ(isDouble(c.opponent,
                           state::wrestlerIndex(engine.module<Preferences>(), state::kPlayerID)),
                  c.alternate);
        const WrestlerLook& expected = lookFor(c.opponent, c.alternate);
        const Sitter asOpponent = sitterOf(scene, selectorName(FightSide::Enemy, c.opponent));
        EXPECT_EQ(asOpponent.trunks, expected.trunks);
        EXPECT_EQ(asOpponent.boots, expected.boots);
        // His own portrait, on the player's side, always shows his own gear.
        const Sitter own =
            sitterOf(scene, wrestlerProfiles()[static_cast<std::size_t>(c.opponent)].portrait);
        EXPECT_EQ(own.trunks, wrestlerLook(c.opponent).trunks);
        EXPECT_EQ(own.backdrop == asOpponent.backdrop, !c.alternate)
            << "the card's backdrop follows his gear's colour";
    }
}

// The portrait and the man in the ring are dressed by the same rule.
TEST(PortraitStudio, TheDoublesPortraitWearsWhatHeWearsInTheRing) {
    for (int player : {2, 7}) {
        SCOPED_TRACE(player);
        test::MatchPreset preset;
        preset.playerId = player;
        preset.enemy1 = selectorName(FightSide::Enemy, player);
        test::FightSceneFixture f;
        f.preset(preset);
        f.build();
        // Both sides' free bodies carry the wrestler's name: the roster tells them apart.
        Entity* body = LevelManager::at(f.roster().enemy, player);
        ASSERT_NE(body, nullptr);
        const Entity* trunks = body->findDeep("Trunks");
        ASSERT_NE(trunks, nullptr);
        const Sitter portrait = sitterOf(f.scene(), selectorName(FightSide::Enemy, player));
        EXPECT_EQ(portrait.trunks, trunks->get<Renderable>()->color);
        EXPECT_NE(portrait.trunks, wrestlerLook(player).trunks);
    }
}

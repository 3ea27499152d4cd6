// The fight scene's dressing as the art and the sound front-end read it: looks on the shared
// materials, every seated crowd member in the animation its scene values ask for, and the
// music drawn from the fight's two loops.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "FightSceneFixture.h"
#include "content/ArenaArt.h"
#include "content/ArenaDressing.h"
#include "content/CrowdMotion.h"
#include "content/RingArt.h"
#include "fight/combat/CrowdState.h"
#include "fight/combat/MaterialLibrary.h"
#include "fight/combat/MusicMan.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Renderable.h"

using namespace tb;
using namespace tb::test;

namespace {

TEST(ArenaDressing, FightSceneCarriesLooksCrowdAndMusic) {
    FightSceneFixture f;
    f.preset({});
    f.build();
    f.frames(1);
    EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();

    const MaterialLibrary& mats = f.engine.module<MaterialLibrary>();
    for (const char* n : {"crowd1", "crowd2", "ring1"}) ASSERT_NE(mats.find(n), nullptr) << n;
    const int crowdLook = mats.find("crowd1")->mainTexture;
    EXPECT_EQ(mats.find("crowd2")->mainTexture, crowdLook) << "one crowd look at a time";
    EXPECT_TRUE(crowdLook >= 0 && crowdLook < content::kDressedCrowdLooks) << crowdLook;
    const int matLook = mats.find("ring1")->mainTexture;
    EXPECT_TRUE(matLook >= 0 && matLook < content::kDressedMatLooks) << matLook;

    Entity* crowd = f.scene().findAny(content::kCrowdMembersName);
    ASSERT_NE(crowd, nullptr);
    int members = 0;
    std::set<std::string> states;
    for (Entity* group : crowd->children())
        for (Entity* fan : group->children()) {
            ++members;
            const CrowdState* c = fan->get<CrowdState>();
            ASSERT_NE(c, nullptr) << fan->name();
            const char* expect = c->Celeberate ? "Celebrate" : c->Clap ? "Clap" : "Idle";
            const Animator* a = fan->get<Animator>();
            EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName(expect)) << fan->name();
            EXPECT_FLOAT_EQ(a->GetFloat("animID"), float(c->ID));
            states.insert(expect);
            // Seated outside the ring, facing in.
            const Vec3 p = fan->transform().position();
            EXPECT_GT(std::max(std::fabs(p.x), std::fabs(p.z)), 5.0f) << fan->name();
            EXPECT_LT(glm::dot(fan->transform().forward(), p), 0.0f) << fan->name();
        }
    EXPECT_GT(members, 0);
    EXPECT_EQ(states.size(), 3u) << "idle, clapping and celebrating members all appear";

    const MusicMan* man = f.scene().findAny("Music")->get<MusicMan>();
    ASSERT_NE(man, nullptr);
    ASSERT_EQ(man->MusicList.size(), 2u);
    EXPECT_EQ(man->MusicList[0]->name, "music_fight");
    EXPECT_EQ(man->MusicList[1]->name, "music_menu");
}

// What a material says and what is drawn, for the crowd's two figure groups and the mat.
struct DrawnLooks {
    int crowd[content::kCrowdGroups];
    int mat;
};

DrawnLooks drawn(Scene& s) {
    return {{content::ArenaArt::crowdLook(s, 0), content::ArenaArt::crowdLook(s, 1)},
            content::RingArt::matLook(s)};
}

void pick(MaterialLibrary& mats, int crowd, int mat) {
    mats.get(content::kCrowdMaterialA)->mainTexture = crowd;
    mats.get(content::kCrowdMaterialB)->mainTexture = crowd;
    mats.get(content::kMatMaterial)->mainTexture = mat;
}

Vec3 meanShirt(Scene& s) {
    Vec3 sum(0.0f);
    int n = 0;
    for (const auto& m : s.findAny(content::kCrowdName)->get<content::CrowdMotion>()->members) {
        sum += Vec3(m.figure->get<Renderable>()->color2);
        ++n;
    }
    return n ? sum / float(n) : sum;
}

// Whatever a match picks is what the renderer is handed: over seeds every one of the six
// pairings is both picked and drawn.
TEST(ArenaLooks, ThePickedLooksAreTheDrawnOnes) {
    std::set<std::pair<int, int>> seen;
    for (std::uint64_t seed = 1; seed <= 60 && seen.size() < 6; ++seed) {
        SCOPED_TRACE(seed);
        FightSceneFixture f;
        f.preset({});
        f.engine.random().reseed(seed);
        f.build();
        const MaterialLibrary& mats = f.engine.module<MaterialLibrary>();
        const int crowd = mats.find(content::kCrowdMaterialA)->mainTexture;
        const int mat = mats.find(content::kMatMaterial)->mainTexture;
        const DrawnLooks d = drawn(f.scene());
        EXPECT_EQ(d.crowd[0], crowd);
        EXPECT_EQ(d.crowd[1], mats.find(content::kCrowdMaterialB)->mainTexture);
        EXPECT_EQ(d.mat, mat);
        seen.insert({crowd, mat});
    }
    EXPECT_EQ(seen.size(), 6u) << "every crowd look with every mat";
}

// Each look is a different picture, and a look set on the materials later in the match is
// followed on the next frame; a look the art does not have is reported once and changes nothing.
TEST(ArenaLooks, EachLookDrawsItsOwnColoursAndFollowsLaterChanges) {
    FightSceneFixture f;
    f.preset({});
    f.build();
    Scene& s = f.scene();
    MaterialLibrary& mats = f.engine.module<MaterialLibrary>();
    const Renderable& mat = *s.findAny("RingMat")->get<Renderable>();
    Vec3 shirts[content::kDressedCrowdLooks];
    std::set<std::string> canvases;
    for (int crowd = 0; crowd < content::kDressedCrowdLooks; ++crowd)
        for (int look = 0; look < content::kDressedMatLooks; ++look) {
            pick(mats, crowd, look);
            f.frames(1);
            const DrawnLooks d = drawn(s);
            EXPECT_EQ(d.crowd[0], crowd);
            EXPECT_EQ(d.crowd[1], crowd);
            EXPECT_EQ(d.mat, look);
            shirts[crowd] = meanShirt(s);
            canvases.insert(std::to_string(mat.color.x) + "," + std::to_string(mat.color.y) + "," +
                            std::to_string(mat.color.z) + "/" +
                            std::to_string(static_cast<int>(mat.pattern)));
        }
    EXPECT_EQ(canvases.size(), static_cast<std::size_t>(content::kDressedMatLooks));
    EXPECT_GT(glm::distance(shirts[0], shirts[1]), 0.25f) << "the two crowds differ at a glance";
    EXPECT_GT(shirts[0].x, shirts[0].z) << "look 0 is the warm crowd";
    EXPECT_GT(shirts[1].z, shirts[1].x) << "look 1 is the cool crowd";

    pick(mats, 1, 2);
    f.frames(1);
    f.warnings.clear();
    pick(mats, 5, 9);
    f.frames(3);
    EXPECT_EQ(f.warnings.size(), 3u) << "one report per material, not one per frame";
    const DrawnLooks d = drawn(s);
    EXPECT_EQ(d.crowd[0], 1);
    EXPECT_EQ(d.crowd[1], 1);
    EXPECT_EQ(d.mat, 2);
}

}  // namespace

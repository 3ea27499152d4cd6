// The fight scene's dressing as the art and the sound front-end read it: looks on the shared
// materials, every seated crowd member in the animation its scene values ask for, and the
// music drawn from the fight's two loops.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FightSceneFixture.h"
#include "content/ArenaDressing.h"
#include "fight/combat/CrowdState.h"
#include "fight/combat/MaterialLibrary.h"
#include "fight/combat/MusicMan.h"
#include "platform/AudioClip.h"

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

}  // namespace

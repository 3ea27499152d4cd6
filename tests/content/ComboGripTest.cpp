// The combo bodies' grips: the windows the clips were solved for, read from their file, the
// points moved to a build, and a hold that draws the arms and changes nothing the fight reads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FightSceneFixture.h"
#include "content/ComboGrip.h"
#include "content/FightAssets.h"
#include "platform/TempDir.h"
#include "platform/scene/Renderable.h"

using namespace tb;
using tb::content::BodyBuild;
using tb::content::ComboGrip;
using tb::content::ComboGrips;
using tb::test::FightSceneFixture;

// Clip names are rebuilt from the list position, so attacker 0 must answer to "Combo1_Attack" and
// a gap in the numbering shows up here. The joints are looked up on a body the fixture really
// builds, so a name in the grips file that the rig lacks is caught.
TEST(ComboGrips, EveryAttackingClipHasGripsOnJointsOfTheRig) {
    const ComboGrips grips;
    ASSERT_EQ(grips.fault(), "");
    FightSceneFixture f;
    f.preset({});
    f.build();
    const auto& attackers = f.engine.module<content::FightAssets>().comboAttackers;
    ASSERT_EQ(attackers.size(), static_cast<std::size_t>(content::FightAssets::kComboPairCount));
    for (std::size_t i = 0; i < attackers.size(); ++i) {
        const std::string clip = "Combo" + std::to_string(i + 1) + "_Attack";
        SCOPED_TRACE(clip);
        const auto* windows = grips.of(clip);
        ASSERT_NE(windows, nullptr);
        bool left = false, right = false;
        for (const auto& w : *windows) {
            EXPECT_LE(w.fromSec, w.toSec);
            EXPECT_NE(f.eCombo()->findDeep(w.joint), nullptr) << w.joint;
            (w.left ? left : right) = true;
        }
        EXPECT_TRUE(left || right);
    }
    EXPECT_EQ(grips.of("Combo1_Caught"), nullptr) << "a receiving clip grips nothing";
}

// Two levels of failure are kept apart. A missing file, cut-off JSON or a top level that is not an
// object sets fault(), while a bad entry inside a readable file costs only that entry and leaves
// fault() empty.
TEST(ComboGrips, AFaultyFileIsReportedAndABadEntrySkipped) {
    tbtest::TempDir dir;
    auto write = [&](const char* name, const char* text) {
        const auto path = (dir.path() / name).string();
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // ComboGrips opens the returned path.
        std::ofstream(path) << text;
        return path;
    };
    EXPECT_NE(ComboGrips((dir.path() / "missing.json").string()).fault(), "");
    EXPECT_NE(ComboGrips(write("broken.json", "{\"Combo1_Attack\": [")).fault(), "");
    EXPECT_NE(ComboGrips(write("list.json", "[1, 2]")).fault(), "");
    const ComboGrips mixed(write("mixed.json", R"({
        "A": [{"from": 0.2, "to": 0.4, "hand": "Left", "joint": "Chest", "point": [0, 0.1, 0.2]},
              {"from": 0.2, "hand": "Left", "joint": "Chest", "point": [0, 0.1, 0.2]},
              {"from": 0.2, "to": 0.4, "hand": "Right", "joint": "Hips", "point": [0, 0.1]},
              {"from": "soon", "to": 0.4, "hand": 3, "joint": "Hips", "point": [0, 0, 0.1]},
              7],
        "B": "none"})"));
    EXPECT_EQ(mixed.fault(), "");
    ASSERT_NE(mixed.of("A"), nullptr);
    // Of the five entries under "A", the second has no "to", the third has a point of two numbers
    // and the fifth is a bare 7. The first and fourth remain, in file order, which is what front()
    // and back() rely on below.
    ASSERT_EQ(mixed.of("A")->size(), 2u) << "the entries without a time or a point are skipped";
    const auto& first = mixed.of("A")->front();
    EXPECT_TRUE(first.left);
    EXPECT_EQ(first.joint, "Chest");
    EXPECT_FLOAT_EQ(first.toSec, 0.4f);
    EXPECT_EQ(first.point, Vec3(0.0f, 0.1f, 0.2f));
    const auto& odd = mixed.of("A")->back();
    EXPECT_FLOAT_EQ(odd.fromSec, 0.0f) << "a time that is not a number reads as 0";
    EXPECT_FALSE(odd.left);
    EXPECT_EQ(mixed.of("B"), nullptr);
}

// The three build numbers act on different axes. The first scales y (0.15 * 1.1 = 0.165), the
// second scales z (0.14 * 1.3 = 0.182), and half of the third is added to a forward z on the waist
// (0.13 + 0.08 / 2 = 0.17). A point on the back or the chest ignores the third.
TEST(ComboGrip, APointMovesOutWithTheBuild) {
    struct Case {
        const char* label;
        const char* joint;
        Vec3 average;
        BodyBuild build;
        Vec3 expected;
    };
    const Case cases[] = {
        {"average build", "Chest", {0.0f, 0.1f, 0.2f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.1f, 0.2f}},
        {"tall: along the joint", "Head", {0.0f, 0.15f, 0.17f}, {1.1f, 1.0f, 0.0f},
         {0.0f, 0.165f, 0.17f}},
        {"broad: across it", "LeftUpperLeg", {0.0f, -0.2f, 0.14f}, {1.0f, 1.3f, 0.0f},
         {0.0f, -0.2f, 0.182f}},
        {"belly: the front of the waist", "Spine", {0.0f, 0.08f, 0.13f}, {1.0f, 1.0f, 0.08f},
         {0.0f, 0.08f, 0.17f}},
        {"belly: not the back", "Hips", {0.0f, 0.1f, -0.17f}, {1.0f, 1.0f, 0.08f},
         {0.0f, 0.1f, -0.17f}},
        {"belly: not the chest", "Chest", {0.0f, 0.1f, 0.2f}, {1.0f, 1.0f, 0.08f},
         {0.0f, 0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Vec3 p = ComboGrip::pointOnBuild(c.joint, c.average, c.build);
        EXPECT_LT(glm::length(p - c.expected), 1e-5f) << p.x << " " << p.y << " " << p.z;
    }
}

namespace {

// One body slam of the giant on the short man, every frame's fight state and, at the blow, the
// attacker's drawn right fist.
struct SlamRun {
    // Two entries a frame, the attacker's root and then the receiver's, so a run of 360 frames
    // leaves 720 positions here and 360 values in pools.
    std::vector<Vec3> roots;
    std::vector<int> pools;
    Vec3 fistAtBlow{0.0f};
    float weightAfter = -1.0f;
};

// Plays the same move from the same start with the grips on or off. The flag is the one difference
// between two runs, so any gap between their results comes from the hold.
SlamRun bodySlam(bool grips) {
    SlamRun r;
    FightSceneFixture f;
    f.preset({1, 10, "E5", "No_Enemy", 0, 2, 0});
    f.build();
    f.holdTheBell();
    for (Entity* combo : {f.pCombo(), f.eCombo()}) combo->get<ComboGrip>()->setEnabled(grips);
    f.pFree()->transform().setPosition(Vec3(-1.0f, 0.0f, 0.0f));
    f.eFree()->transform().setPosition(Vec3(1.0f, 0.0f, 0.0f));
    ComboManager& cm = f.cm();
    HealthSystem* pool = f.eFree()->get<HealthSystem>();
    const int before = pool->CurrentHp;
    cm.OnComboClick("Player");
    bool blow = false;
    // The count is fixed rather than ending with the move, so both runs record lists of equal
    // length and can be compared whole. It must stay long enough for the move to finish, as the
    // checks after the loop need that.
    for (int i = 0; i < 60 * 6; ++i) {
        f.frames(1);
        r.roots.push_back(f.pCombo()->transform().position());
        r.roots.push_back(f.eCombo()->transform().position());
        r.pools.push_back(pool->CurrentHp);
        if (!blow && pool->CurrentHp != before) {
            blow = true;
            Entity* forearm = f.pCombo()->findDeep("RightLowerArm");
            // The fist is taken as a point down the forearm, found from the forearm's own offset
            // so that it follows the size of the body: an offset of -0.31 gives -0.315.
            const float down = forearm->transform().localPosition.y * (0.315f / 0.31f);
            r.fistAtBlow = Vec3(Renderable::posedWorldMatrix(*forearm) * Vec4(0, down, 0, 1));
        }
    }
    // Without a blow fistAtBlow would stay at zero in both runs, and the comparison of the fists
    // would say nothing.
    EXPECT_TRUE(blow);
    EXPECT_TRUE(cm.comboPerson.empty()) << "the move is over";
    r.weightAfter = f.pCombo()->get<Animator>()->appliedIkWeight(AvatarIKGoal::RightHand);
    return r;
}

}  // namespace

// Roots and pools are compared exactly, with no tolerance, so even a tiny effect of the arm hold
// on movement or damage fails. The fists must differ by over 3 cm, which proves that the hold was
// at work in the first run and the equality is not empty.
TEST(ComboGrip, TheHoldDrawsTheArmsAndTheFightPlaysTheSame) {
    const SlamRun held = bodySlam(true);
    const SlamRun loose = bodySlam(false);
    EXPECT_EQ(held.roots, loose.roots);
    EXPECT_EQ(held.pools, loose.pools);
    EXPECT_GT(glm::length(held.fistAtBlow - loose.fistAtBlow), 0.03f)
        << "the giant's fist is where the clip put it";
    EXPECT_EQ(held.weightAfter, 0.0f) << "the hold is let go once the move is over";
}

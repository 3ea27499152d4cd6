// The paired combo moves on the real bodies, placed as the combo code places them: on the
// frame the receiver's combo pool takes the blow, the attacker's fists are on the receiver's
// body (not short of it, not sunk into it) at the parts the move holds, and the receiver has
// hit the mat with the part the move drives into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "FightSceneFixture.h"
#include "content/roster/Roster.h"
#include "platform/scene/Renderable.h"

using namespace tb;
using tb::test::FightSceneFixture;

namespace {

// A limb or trunk part as a capsule along its joint's y axis: from y0 to y1 (times the
// wrestler's height), radius times his bulk.
struct Capsule {
    const char* part;
    const char* joint;
    float y0, y1, radius;
};
constexpr Capsule kBody[] = {
    {"Hips", "Hips", -0.15f, 0.08f, 0.15f},
    {"Spine", "Spine", 0.0f, 0.24f, 0.14f},
    {"Chest", "Chest", 0.0f, 0.18f, 0.15f},
    {"Neck", "Chest", 0.3f, 0.4f, 0.07f},
    {"Head", "Head", 0.17f, 0.17f, 0.12f},
    {"LeftUpperArm", "LeftUpperArm", 0.0f, -0.31f, 0.07f},
    {"RightUpperArm", "RightUpperArm", 0.0f, -0.31f, 0.07f},
    {"LeftLowerArm", "LeftLowerArm", 0.0f, -0.37f, 0.05f},
    {"RightLowerArm", "RightLowerArm", 0.0f, -0.37f, 0.05f},
    {"LeftUpperLeg", "LeftUpperLeg", 0.0f, -0.44f, 0.09f},
    {"RightUpperLeg", "RightUpperLeg", 0.0f, -0.44f, 0.09f},
    {"LeftLowerLeg", "LeftLowerLeg", 0.0f, -0.44f, 0.06f},
    {"RightLowerLeg", "RightLowerLeg", 0.0f, -0.44f, 0.06f},
};
constexpr float kFistBelowElbow = 0.315f / 0.31f;  // the fist's centre, in forearm lengths

Entity* joint(Entity* body, const std::string& name) {
    Entity* found = nullptr;
    auto walk = [&](auto&& self, Entity* e) -> void {
        if (found) return;
        if (e->name() == name) {
            found = e;
            return;
        }
        for (Entity* c : e->children()) self(self, c);
    };
    walk(walk, body);
    return found;
}

Vec3 worldPoint(Entity* j, Vec3 local) {
    const Mat4 m = Renderable::posedWorldMatrix(*j);
    return Vec3(m * Vec4(local, 1.0f));
}

struct Build {
    float height, bulk;
};
// The body's proportions, read off its rig: the forearm hangs 0.31 of his height below the
// shoulder, the shoulder sits 0.27 of his bulk (and 2 cm) out from the chest's middle.
Build buildOf(Entity* body) {
    const float h = -joint(body, "LeftLowerArm")->transform().localPosition.y / 0.31f;
    const float w = (joint(body, "LeftUpperArm")->transform().localPosition.x - 0.02f) / 0.27f;
    return {h, w};
}

float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

struct Gap {
    float metres = std::numeric_limits<float>::infinity();  // from the body's surface; < 0 inside
    std::string part;
};
// How far a point is from the receiver's body surface, and the part nearest to it.
Gap gapToBody(Vec3 p, Entity* body) {
    const Build b = buildOf(body);
    Gap best;
    for (const Capsule& c : kBody) {
        Entity* j = joint(body, c.joint);
        if (!j) continue;
        const Vec3 a = worldPoint(j, Vec3(0.0f, c.y0 * b.height, 0.0f));
        const Vec3 e = worldPoint(j, Vec3(0.0f, c.y1 * b.height, 0.0f));
        const float d = segmentDistance(p, a, e) - c.radius * b.bulk;
        if (d < best.metres) best = {d, c.part};
    }
    return best;
}

Vec3 fistOf(Entity* body, const std::string& side) {
    Entity* forearm = joint(body, side + "LowerArm");
    return worldPoint(forearm, Vec3(0.0f, kFistBelowElbow * forearm->transform().localPosition.y, 0.0f));
}

// The lowest point of one of the receiver's parts above the mat his body stands on.
float heightAboveMat(Entity* body, const char* jointName) {
    const Build b = buildOf(body);
    for (const Capsule& c : kBody)
        if (std::string(c.part) == jointName) {
            Entity* j = joint(body, c.joint);
            const float y0 = worldPoint(j, Vec3(0.0f, c.y0 * b.height, 0.0f)).y;
            const float y1 = worldPoint(j, Vec3(0.0f, c.y1 * b.height, 0.0f)).y;
            return std::min(y0, y1) - c.radius * b.bulk - body->transform().position().y;
        }
    return std::numeric_limits<float>::infinity();
}

struct Hold {
    const char* side;   // the attacker's fist
    const char* parts;  // receiver parts it may rest on, space-separated
};
struct MoveCase {
    const char* move;
    Hold holds[2];
    const char* landsOn;  // the receiver's part that hits the mat with the blow
};
// Pair i of the combo controller, in play order.
const MoveCase kMoves[] = {
    {"body slam", {{"Left", "LeftUpperLeg RightUpperLeg Hips"}, {"Right", "Chest Spine"}}, "Chest"},
    {"hip toss", {{"Left", "Hips Spine"}, {"Right", "Chest Spine"}}, "Chest"},
    {"DDT", {{"Right", "Head Neck"}, {"Left", "Chest Spine"}}, "Head"},
    {"powerbomb", {{"Left", "RightUpperLeg"}, {"Right", "LeftUpperLeg"}}, "Chest"},
    {"short-arm clothesline", {{"Left", "RightLowerArm"}, {nullptr, nullptr}}, "Chest"},
    {"headlock takedown", {{"Right", "Head Neck"}, {"Left", "Head"}}, "Chest"},
    {"spinebuster", {{"Left", "Spine Hips Chest"}, {"Right", "Spine Hips Chest"}}, "Chest"},
};
// A fist on the body has its centre about its own radius (5 cm) off the skin; the margins
// allow for the builds (the rig is posed on the average man) and for how near the bodies met.
constexpr float kShortOfBodyM = 0.12f;
constexpr float kIntoBodyM = -0.07f;
constexpr float kOnTheMatM = 0.06f;

}  // namespace

// The moves are posed on the average man, and the grips hold the fists on the receiver's actual
// body: every pairing the roster can field (attacker x receiver, both sides' builds), walking in
// from across the mat, and the extremes of the roster starting nearer than the bodies touch.
struct Matchup {
    std::string label;
    int player;
    int opponent;
    float apartM;  // the free bodies' distance when the combo is called
    bool opponentAttacks = false;
};
class ComboContact : public ::testing::TestWithParam<Matchup> {};

TEST_P(ComboContact, AtEachBlowTheFistsHoldTheReceiverWhereTheMoveHoldsHim) {
    FightSceneFixture f;
    const Matchup& mu = GetParam();
    f.preset({1, mu.player, "E" + std::to_string(mu.opponent + 1), "No_Enemy", 0, 2, 0});
    f.build();
    f.holdTheBell();
    ComboManager& cm = f.cm();
    ASSERT_EQ(cm.comboEnemiesAnimator.size(), std::size(kMoves));
    for (std::size_t pair = 0; pair < std::size(kMoves); ++pair) {
        const MoveCase& m = kMoves[pair];
        SCOPED_TRACE(m.move);
        // Squared up across the mat, as two fighters are when one calls a combo: the combo
        // bodies walk in until they touch, or start the move at once when nearer.
        f.pFree()->transform().setPosition(Vec3(-0.5f * mu.apartM, 0.0f, 0.0f));
        f.eFree()->transform().setPosition(Vec3(0.5f * mu.apartM, 0.0f, 0.0f));
        HealthSystem* pool = (mu.opponentAttacks ? f.pFree() : f.eFree())->get<HealthSystem>();
        pool->CurrentHp = pool->MaxHp;
        const int before = pool->CurrentHp;
        ASSERT_EQ(cm.randAnimator, static_cast<int>(pair));
        cm.OnComboClick(mu.opponentAttacks ? "Enemy" : "Player");
        ASSERT_TRUE(f.until([&] { return pool->CurrentHp != before; }, 8.0f)) << "no blow";
        Entity* attacker = mu.opponentAttacks ? f.eCombo() : f.pCombo();
        Entity* receiver = mu.opponentAttacks ? f.pCombo() : f.eCombo();
        for (const Hold& h : m.holds) {
            if (!h.side) continue;
            const Gap g = gapToBody(fistOf(attacker, h.side), receiver);
            const std::string allowed = std::string(" ") + h.parts + " ";
            EXPECT_NE(allowed.find(" " + g.part + " "), std::string::npos)
                << h.side << " fist is nearest the " << g.part << ", not on " << h.parts;
            EXPECT_LT(g.metres, kShortOfBodyM) << h.side << " fist short of the body";
            EXPECT_GT(g.metres, kIntoBodyM) << h.side << " fist sunk into the " << g.part;
        }
        EXPECT_LT(heightAboveMat(receiver, m.landsOn), kOnTheMatM)
            << "the blow lands before the " << m.landsOn << " meets the mat";
        ASSERT_TRUE(f.until([&] { return cm.comboPerson.empty(); }, 6.0f)) << "no completion";
        f.seconds(0.5f);
    }
}

std::vector<Matchup> everyPairing() {
    std::vector<Matchup> out;
    for (int p = 0; p < content::kWrestlerCount; ++p)
        for (int e = 0; e < content::kWrestlerCount; ++e)
            out.push_back({"P" + std::to_string(p) + "OnE" + std::to_string(e), p, e, 2.0f});
    return out;
}

// The roster's extremes: 10 the giant (tallest, broadest), 4 the short lean man, 3 the
// heaviest, 1 a lean man of average height, 2 the average build.
std::vector<Matchup> nearStarts() {
    struct Pair {
        const char* label;
        int p, e;
    };
    const Pair pairs[] = {{"GiantOnShort", 10, 4}, {"ShortOnGiant", 4, 10},
                          {"HeavyOnLean", 3, 1},   {"LeanOnHeavy", 1, 3},
                          {"GiantOnHeavy", 10, 3}, {"AverageOnAverage", 2, 2}};
    std::vector<Matchup> out;
    for (const Pair& pr : pairs)
        for (int cm : {49, 70, 90})
            out.push_back({std::string(pr.label) + "From" + std::to_string(cm) + "cm", pr.p,
                           pr.e, static_cast<float>(cm) / 100.0f});
    return out;
}

// The opponent's side holds the player's as the player's holds his.
std::vector<Matchup> opponentAttacks() {
    return {{"GiantOnShort", 4, 10, 2.0f, true},
            {"ShortOnGiant", 10, 4, 2.0f, true},
            {"HeavyOnLeanFrom49cm", 1, 3, 0.49f, true}};
}

std::string labelOf(const ::testing::TestParamInfo<Matchup>& p) {
    return p.param.label;
}

INSTANTIATE_TEST_SUITE_P(EveryPairing, ComboContact, ::testing::ValuesIn(everyPairing()),
                         labelOf);
INSTANTIATE_TEST_SUITE_P(NearStarts, ComboContact, ::testing::ValuesIn(nearStarts()), labelOf);
INSTANTIATE_TEST_SUITE_P(OpponentAttacks, ComboContact, ::testing::ValuesIn(opponentAttacks()),
                         labelOf);

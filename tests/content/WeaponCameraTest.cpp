// The fight camera during the weapon attacks on the real fight scene: while a hammer attack or a
// thrown prop plays, both wrestlers and the weapon (the hammer in the hand, the prop in the
// hands and in the air) stay in the picture, the camera stays inside the cage and never cuts;
// once the attack is over the weapon view lets go and the camera is back on the free fight.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "FightSceneFixture.h"
#include "fight/combat/ChairTableAttackManager.h"
#include "fight/combat/HammerManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Renderable.h"
#include "presentation/CameraRig.h"
#include "presentation/CameraWeaponView.h"

using namespace tb;
using namespace tb::test;

namespace {

constexpr float kCageHalfM = 3.95f;
constexpr float kCageTopM = 3.2f;
// The camera turns and glides to a new shot; it may take this long to have everything in it.
constexpr float kSettleSec = 0.5f;

bool insideCage(const Vec3& p) {
    return std::abs(p.x) < kCageHalfM && std::abs(p.z) < kCageHalfM && p.y > 0.0f &&
           p.y < kCageTopM;
}

bool onScreen(const Camera& cam, const Vec3& p) {
    const Vec4 c = cam.projectionMatrix() * cam.viewMatrix() * Vec4(p, 1.0f);
    return c.w > 0.0f && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w;
}

Vec3 posed(const Entity& e) {
    return Vec3(Renderable::posedWorldMatrix(e)[3]);
}

enum class Weapon { Chair, Hammer };

struct Case {
    const char* what;
    Weapon weapon;
    bool byPlayer;
    float apartM;  // the receiver from the attacker as the attack starts
};

const Case kCases[] = {
    {"the player throws the chair", Weapon::Chair, true, 2.4f},
    {"the opponent throws the chair", Weapon::Chair, false, 2.4f},
    {"the player's light hammer blow", Weapon::Hammer, true, 1.2f},
    {"the opponent's light hammer blow", Weapon::Hammer, false, 1.2f},
    {"the player's heavy hammer blow", Weapon::Hammer, true, 2.8f},
    {"the opponent's heavy hammer blow", Weapon::Hammer, false, 2.8f},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// The weapon's own points this frame: the hammer in a hand, a prop in the hands or in flight.
std::vector<Vec3> weaponPoints(FightSceneFixture& f) {
    std::vector<Vec3> out;
    for (Entity* body : {f.pCombo(), f.eCombo()}) {
        if (const HammerManager* h = body->get<HammerManager>(); h->hammer->activeInHierarchy())
            out.push_back(posed(*h->hammer));
        const ChairTableAttackManager* m = body->get<ChairTableAttackManager>();
        for (const Entity* hand : {m->Chair1, m->Chair2})
            if (hand->activeInHierarchy()) out.push_back(posed(*hand));
        if (const Entity* thrown = m->gm.get()) out.push_back(thrown->transform().position());
    }
    return out;
}

}  // namespace

class WeaponCamera : public ::testing::TestWithParam<Case> {};

TEST_P(WeaponCamera, ShowsBothWrestlersAndTheWeaponThenLetsGo) {
    const Case c = GetParam();
    FightSceneFixture f;
    f.preset({});
    f.build();
    f.bellWithAQuietOpponent();
    ComboManager& cm = f.cm();
    ASSERT_TRUE(f.until([&] { return !cm.pairedMoveBlocked(); }, 20.0f)) << "the ring entry ends";
    Entity* prop = c.weapon == Weapon::Chair ? cm.chairOnGround : cm.hammerOnGround;
    // The attacker beside the prop, towards the middle; the receiver further in.
    Vec3 at = prop->transform().position();
    at.y = 0.0f;
    const Vec3 in = glm::normalize(-at);
    Entity* attacker = c.byPlayer ? f.pFree() : f.eFree();
    Entity* receiver = c.byPlayer ? f.eFree() : f.pFree();
    cm.IsAttackByEnemy = true;  // no throw of the opponent's own in between
    attacker->transform().setPosition(at + in * 0.5f);
    receiver->transform().setPosition(at + in * (0.5f + c.apartM));
    f.seconds(1.0f);  // the camera settles on the new places
    if (c.weapon == Weapon::Chair) {
        (c.byPlayer ? cm.isChairNear : cm.isChairNear_Enemy) = true;
        cm.ChairTableAttack(c.byPlayer ? "Player" : "Enemy");
        ASSERT_TRUE(cm.chairAttackPressed) << "the throw starts";
    } else {
        cm.isComboOver = true;
        cm.hammerAttackHappening = false;
        cm.IsAttackByEnemy = false;
        cm.HammerAttack(c.byPlayer ? "Player" : "Enemy");
        ASSERT_TRUE(cm.isHammerAttackHappend) << "the hammer attack starts";
    }
    auto running = [&] {
        return c.weapon == Weapon::Chair ? cm.chairAttackPressed : cm.isHammerAttackHappend;
    };
    const Camera* cam = Camera::main(f.scene());
    ASSERT_NE(cam, nullptr);
    Vec3 last = cam->entity().transform().position();
    float worstStepM = 0.0f;
    int frame = 0, weaponFrames = 0, missed = 0, worstAt = 0;
    std::string firstMiss;
    while (running() && frame < 60 * 25) {
        f.frames(1);
        ++frame;
        const Vec3 eye = cam->entity().transform().position();
        EXPECT_TRUE(insideCage(eye)) << "frame " << frame;
        if (distance(eye, last) > worstStepM) {
            worstStepM = distance(eye, last);
            worstAt = frame;
        }
        last = eye;
        if (frame < static_cast<int>(kSettleSec * 60.0f)) continue;
        std::vector<Vec3> must = weaponPoints(f);
        weaponFrames += !must.empty();
        for (Entity* body : {f.pCombo(), f.eCombo()}) {
            if (!body->activeInHierarchy()) continue;
            must.push_back(body->transform().position());
            must.push_back(posed(*body->findDeep("Head")));
        }
        for (const Vec3& p : must)
            if (!onScreen(*cam, p)) {
                if (!missed++)
                    firstMiss = "frame " + std::to_string(frame) + ": " + std::to_string(p.x) +
                                " " + std::to_string(p.y) + " " + std::to_string(p.z);
            }
    }
    ASSERT_FALSE(running()) << "the attack ends";
    EXPECT_GT(weaponFrames, 30) << "the weapon was seen in hand or in the air";
    EXPECT_EQ(missed, 0) << "points off the screen, first at " << firstMiss;
    EXPECT_LT(worstStepM, 0.25f) << "a cut, not a glide, at frame " << worstAt << " of " << frame;

    // The weapon view lets go with the attack; the rig's turn window closes; the close view
    // is over.
    f.seconds(4.5f);
    std::vector<Vec3> left;
    addWeaponViewPoints(left);
    EXPECT_TRUE(left.empty()) << left.size() << " weapon points after the attack";
    EXPECT_EQ(propAttackCameraTarget(), nullptr);
    for (const auto& e : f.scene().entities()) {
        if (const CameraRig* rig = e->get<CameraRig>()) {
            EXPECT_FALSE(rig->isRotate);
        }
    }
    EXPECT_EQ(cm.cameraPivot->get<Animator>()->GetInteger("Zoom"), 1);
    EXPECT_TRUE(f.pFree()->activeInHierarchy() && f.eFree()->activeInHierarchy());
    EXPECT_TRUE(onScreen(*cam, f.pFree()->transform().position()) &&
                onScreen(*cam, f.eFree()->transform().position()))
        << "the free fight in the picture";
}

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    std::string n = p.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Attacks, WeaponCamera, ::testing::ValuesIn(kCases), caseName);

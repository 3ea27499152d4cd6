/*
 * Covers collision from bare geometry up to whole scenes. Shape pairs are tested directly with
 * hand-worked distances; the later tests build small scenes through a fixture, step the engine by
 * one fixed physics step per frame, and compare positions or a shared log of callbacks. The log is
 * compared as a whole in many places, so the order of callbacks and the absence of repeats count
 * as well. Spatial queries run against a scene just after loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// ---- shape pairs -------------------------------------------------------------------------

struct OverlapCase {
    const char* name;
    // The names s and t have no roles: the test runs each pair both ways round.
    WorldShape s, t;
    bool overlap;
};

Quat aboutZ(float deg) {
    return quatFromEulerDeg({0, 0, deg});
}

// The last argument holds half extents, so this box is 2 wide and its faces lie at -1 and 1. The
// size of a BoxCollider, used further down, is a full edge length instead.
const WorldShape kUnitBox = WorldShape::box({0, 0, 0}, identityQuat(), {1, 1, 1});
// The two points are the ends of the inner segment; with the radius the capsule reaches from y =
// -1.5 to 1.5.
const WorldShape kStandingCapsule = WorldShape::capsule({0, -1, 0}, {0, 1, 0}, 0.5f);

TEST(PhysicsShapes, OverlapPairs) {
    // Cases come in pairs just inside and just outside a limit. The sphere at (1.3, 1.3) is 0.424
    // from the corner (1, 1), more than its radius of 0.4. A box turned by 45 degrees reaches
    // 1.414 along x, so from 2.3 it extends to 0.886, inside the face at 1, and from 2.5 only to
    // 1.086. The edge pairs part at twice 1.414, or 2.83: 2.9 is clear and 2.75 crosses.
    const OverlapCase cases[] = {
        {"spheres touching", WorldShape::sphere({0, 0, 0}, 0.5f),
         WorldShape::sphere({1, 0, 0}, 0.5f), true},
        {"spheres apart", WorldShape::sphere({0, 0, 0}, 0.5f),
         WorldShape::sphere({1.01f, 0, 0}, 0.5f), false},
        {"sphere on box face", WorldShape::sphere({1.4f, 0, 0}, 0.5f), kUnitBox, true},
        {"sphere off box face", WorldShape::sphere({1.6f, 0, 0}, 0.5f), kUnitBox, false},
        // Inside the box's bounds diagonally but clear of the rounded-off corner.
        {"sphere near box corner", WorldShape::sphere({1.3f, 1.3f, 0}, 0.4f), kUnitBox, false},
        {"box and box rotated onto it", kUnitBox,
         WorldShape::box({2.3f, 0, 0}, aboutZ(45), {1, 1, 1}), true},
        {"box and box rotated short of it", kUnitBox,
         WorldShape::box({2.5f, 0, 0}, aboutZ(45), {1, 1, 1}), false},
        {"box and unrotated box", kUnitBox,
         WorldShape::box({2.3f, 0, 0}, identityQuat(), {1, 1, 1}), false},
        // Both rotated: their bounds overlap, a shared diagonal face normal separates them.
        {"rotated boxes on a diagonal", WorldShape::box({0, 0, 0}, aboutZ(45), {1, 1, 1}),
         WorldShape::box({2, 2, 0}, aboutZ(45), {1, 1, 1}), false},
        {"rotated boxes overlapping on a diagonal",
         WorldShape::box({0, 0, 0}, aboutZ(45), {1, 1, 1}),
         WorldShape::box({1.3f, 1.3f, 0}, aboutZ(45), {1, 1, 1}), true},
        // Edge against edge: only a cross-product axis separates these two.
        {"boxes edge to edge apart",
         WorldShape::box({0, 0, 0}, quatFromEulerDeg({45, 0, 0}), {1, 1, 1}),
         WorldShape::box({0, 2.9f, 0}, aboutZ(45), {1, 1, 1}), false},
        {"boxes edge to edge crossing",
         WorldShape::box({0, 0, 0}, quatFromEulerDeg({45, 0, 0}), {1, 1, 1}),
         WorldShape::box({0, 2.75f, 0}, aboutZ(45), {1, 1, 1}), true},
        {"capsule beside box", WorldShape::capsule({1.4f, -1, 0}, {1.4f, 1, 0}, 0.5f), kUnitBox,
         true},
        {"capsule clear of box", WorldShape::capsule({1.6f, -1, 0}, {1.6f, 1, 0}, 0.5f), kUnitBox,
         false},
        {"capsule lying on box", WorldShape::capsule({-3, 1.45f, 0}, {3, 1.45f, 0}, 0.5f), kUnitBox,
         true},
        {"capsule through box", WorldShape::capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), kUnitBox, true},
        {"capsules crossing", WorldShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         WorldShape::capsule({0, 0.9f, -2}, {0, 0.9f, 2}, 0.5f), true},
        {"capsules passing", WorldShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         WorldShape::capsule({0, 1.1f, -2}, {0, 1.1f, 2}, 0.5f), false},
        {"sphere at capsule cap", WorldShape::sphere({0, 1.9f, 0}, 0.5f), kStandingCapsule, true},
        {"sphere beyond capsule cap", WorldShape::sphere({0, 2.2f, 0}, 0.5f), kStandingCapsule,
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shapesOverlap(c.s, c.t), c.overlap) << c.name;
        // Mixed pairs such as sphere and box may be handled by one routine with its arguments
        // exchanged, so the answer must not depend on the order.
        EXPECT_EQ(shapesOverlap(c.t, c.s), c.overlap) << c.name << " (swapped)";
        // Touching counts as overlap but has no depth to push out, so that case expects no
        // penetration. Building a std::string makes the comparison look at the text; two char
        // pointers would compare addresses.
        EXPECT_EQ(shapePenetration(c.s, c.t).has_value(),
                  c.overlap && c.name != std::string("spheres touching"))
            << c.name;
    }
}

// ---- scene fixtures ----------------------------------------------------------------------

// Records every physics callback as "kind:otherTag".
class Recorder : public Component {
  public:
    // Shared by the recorders of a scene, so it keeps the order of callbacks across entities.
    // Entries read own tag, event, other tag, as in "Zone enter Player". It must be set before the
    // first physics step.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Entity& o) override {
        log->push_back(entity().tag() + " enter " + o.tag());
    }
    void OnTriggerExit(Entity& o) override { log->push_back(entity().tag() + " exit " + o.tag()); }
    void OnCollisionEnter(Entity& o) override {
        log->push_back(entity().tag() + " hit " + o.tag());
    }
};

// Holds the engine and the callback log for one test. A test calls load first, since scene and
// world need a loaded scene.
struct PhysicsFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;

    Scene& scene() { return *engine.scene(); }
    // Looked up on each call because the physics world belongs to the current scene.
    PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }
    void load(const std::function<void(SceneBuilder&)>& build) {
        // The builder is copied into the callback, as the function passed to load may be gone by
        // the time the scene is loaded again.
        engine.registerScene("t", [build](Scene& s) {
            SceneBuilder b(s);
            build(b);
        });
        ASSERT_TRUE(engine.loadSceneNow("t"));
    }
    void step(int frames = 1) {
        // The frame time equals the fixed step, so n frames stand for n physics steps.
        for (int i = 0; i < frames; ++i) engine.runFrame(kFixedStepSec);
    }
    auto recorder() {
        return [this](Recorder& r) { r.log = &log; };
    }
};

// ---- triggers ----------------------------------------------------------------------------

enum class Leave { MoveAway, Deactivate, Destroy, DisableCollider };

// Runs the same entry once for each way of leaving, so the exit rules can be compared from an
// identical start.
class TriggerLeave : public PhysicsFixture, public ::testing::WithParamInterface<Leave> {};

TEST_P(TriggerLeave, EnterAndExitOnceEachWithTheOtherTag) {
    load([this](SceneBuilder& b) {
        b.entity("Zone")
            .tag("Zone")
            .at({0, 0, 0})
            .with<BoxCollider>([](BoxCollider& c) {
                c.isTrigger = true;
                c.size = {4, 4, 4};
            })
            .with<Recorder>(recorder());
        b.entity("Wrestler")
            .tag("Player")
            .at({10, 0, 0})
            .with<SphereCollider>()
            .with<Recorder>(recorder());
    });
    Entity& mover = *scene().find("Wrestler");
    // A step while the two are 10 apart shows that having both in the scene raises nothing by
    // itself.
    step();
    EXPECT_TRUE(log.empty());

    mover.transform().localPosition = {1, 0, 0};
    // The zone reaches 2 from its centre, so the sphere at x = 1 is inside. Three steps are taken
    // to show that staying inside does not repeat the enter.
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Player", "Player enter Zone"}));
    // Cleared so that the checks from here on concern the exit alone.
    log.clear();

    switch (GetParam()) {
        case Leave::MoveAway:
            mover.transform().localPosition = {10, 0, 0};
            // A move is noticed by the physics step, so unlike the cases below nothing can be
            // expected before stepping.
            step(3);
            EXPECT_EQ(log, (std::vector<std::string>{"Zone exit Player", "Player exit Zone"}));
            break;
        case Leave::DisableCollider:
            mover.get<SphereCollider>()->setEnabled(false);
            // Checked before any step: disabling a collider reports the exit immediately. Both
            // sides hear it because both entities are still active.
            EXPECT_EQ(log, (std::vector<std::string>{"Zone exit Player", "Player exit Zone"}));
            step(3);
            break;
        case Leave::Deactivate:
            // The vanished side hears nothing; the zone hears the exit at once.
            mover.SetActive(false);
            EXPECT_EQ(log, std::vector<std::string>{"Zone exit Player"});
            step(3);
            break;
        case Leave::Destroy:
            // The reference must not be used after this. The exit is judged by the count below,
            // which leaves open what the destroyed side hears.
            scene().destroy(mover);
            step(3);
            EXPECT_EQ(scene().find("Wrestler"), nullptr);
            break;
    }
    // Common to the four cases: one exit for the zone, neither lost nor repeated by the steps
    // taken after it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone exit Player"), 1)
        << ::testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone enter Player"), 0);
}

std::string leaveName(const ::testing::TestParamInfo<Leave>& p) {
    // Indexed by the enum's value, so the names must stay in the order in which Leave declares
    // them.
    static const char* const kNames[] = {"MoveAway", "Deactivate", "Destroy", "DisableCollider"};
    return kNames[static_cast<int>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerLeave,
                         ::testing::Values(Leave::MoveAway, Leave::Deactivate, Leave::Destroy,
                                           Leave::DisableCollider),
                         leaveName);

TEST_F(PhysicsFixture, ReactivatedColliderEntersAgain) {
    load([this](SceneBuilder& b) {
        b.entity("Zone")
            .tag("Zone")
            .with<BoxCollider>([](BoxCollider& c) { c.isTrigger = true; })
            .with<Recorder>(recorder());
        // Has no Recorder, so the log holds the zone's side alone.
        b.entity("Body").tag("Player").with<SphereCollider>();
    });
    step();
    Entity& body = *scene().find("Body");
    body.SetActive(false);
    // The exit was already due at deactivation; this step would expose a second one before the
    // collider returns.
    step();
    body.SetActive(true);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Player", "Zone exit Player",
                                             "Zone enter Player"}));
}

// ---- collider poses ----------------------------------------------------------------------

TEST_F(PhysicsFixture, CollidersFollowScaleRotationAndParent) {
    load([](SceneBuilder& b) {
        // The plank inherits position and yaw from its parent and adds its own scale, so its
        // collider is right just when the whole transform chain is applied.
        auto root = b.entity("Root").at({0, 0, 10}).euler({0, 90, 0});
        root.child("Plank").scale({4, 1, 1}).with<BoxCollider>();  // 4 long on the root's x
        b.entity("Ball").at({0, 0, -10}).scale({1, 3, 1}).with<SphereCollider>();
        // A capsule stands along its local y by default. Rolled by 90 degrees about z, its height
        // of 6 spans x from 7 to 13.
        b.entity("Pole")
            .at({10, 0, 0})
            .euler({0, 0, 90})
            .with<CapsuleCollider>([](CapsuleCollider& c) { c.height = 6; });  // lies along world x
    });
    struct Probe {
        Vec3 at;
        const char* expected;  // null: nothing there
    };
    // A yaw of 90 turns local x onto world -z, so the plank runs along z from 8 to 12.
    const Probe probes[] = {
        {{0, 0, 11.9f}, "Plank"},  {{1.9f, 0, 10}, nullptr}, {{0, 0, 7.9f}, nullptr},
        {{0, 1.4f, -10}, "Ball"},  // radius 0.5 grows with the largest scale, 3
        {{0, 1.6f, -10}, nullptr}, {{12.9f, 0, 0}, "Pole"},  {{10, 0.6f, 0}, nullptr},
    };
    for (const auto& p : probes) {
        const auto found = world().overlapSphere(p.at, 0.05f);
        if (!p.expected) {
            EXPECT_TRUE(found.empty()) << "probe at z=" << p.at.z << " x=" << p.at.x;
        } else {
            // Stops before found[0] is read from an empty result, and also rejects a second
            // collider at that point.
            ASSERT_EQ(found.size(), 1u) << p.expected;
            EXPECT_EQ(found[0]->entity().name(), p.expected);
        }
    }
}

// ---- push-out and contacts ---------------------------------------------------------------

TEST_F(PhysicsFixture, KinematicCapsuleStaysOutOfStaticBox) {
    load([this](SceneBuilder& b) {
        b.entity("Wall")
            .tag("Wall")
            .at({3, 1, 0})
            .with<BoxCollider>([](BoxCollider& c) {
                // Full lengths: centred on x = 3, the wall's near face is at x = 2. A capsule of
                // radius 0.5 must therefore stop at x = 1.5.
                c.size = {2, 2, 10};
            })
            .with<Recorder>(recorder());
        b.entity("Hero")
            .tag("Player")
            .at({0, 1, 0})
            .with<CapsuleCollider>([](CapsuleCollider& c) {
                c.radius = 0.5f;
                c.height = 2.0f;
            })
            .with<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; })
            .with<Recorder>(recorder());
    });
    Entity& hero = *scene().find("Hero");
    // Taken once, as the wall has no Rigidbody and nothing moves it.
    const WorldShape wall = scene().find("Wall")->get<BoxCollider>()->worldShape();
    // Walk into the wall for a second at 3 m/s, drifting in z.
    for (int i = 0; i < 50; ++i) {
        // Moving the transform directly bypasses velocity, so the push-out in the step is what
        // holds the hero back. Unhindered, 50 moves of 0.06 would end at x = 3, inside the wall.
        hero.transform().localPosition += Vec3(0.06f, 0, 0.01f);
        step();
        const WorldShape s = hero.get<CapsuleCollider>()->worldShape();
        // Tested after every frame, not just at the end, so a push spread over several frames
        // would fail.
        EXPECT_FALSE(shapePenetration(s, wall).has_value()) << "frame " << i;
        EXPECT_LE(hero.transform().position().x, 1.5f + 1e-4f);
    }
    EXPECT_NEAR(hero.transform().position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(hero.transform().position().z, 0.5f, 1e-3f);  // sliding along is left alone
    EXPECT_NEAR(hero.transform().position().y, 1.0f, 1e-4f);
    // The hero is pressed into the wall again and again during the second half of the walk, yet
    // that is one lasting contact with one hit per side. Pushing the shapes apart must not count
    // as leaving.
    EXPECT_EQ(log, (std::vector<std::string>{"Wall hit Player", "Player hit Wall"}));
}

TEST_F(PhysicsFixture, PushOutTakesTheShortestWay) {
    struct Case {
        Vec3 start, end;
    };
    // A 2x2x2 box at the origin and a sphere of radius 0.5 started just inside a face.
    const Case cases[] = {
        {{0, 1.3f, 0}, {0, 1.5f, 0}},
        {{-1.2f, 0.2f, 0}, {-1.5f, 0.2f, 0}},
        {{0.3f, 0, 1.1f}, {0.3f, 0, 1.5f}},
        {{0.2f, 0.9f, 0}, {0.2f, 1.5f, 0}},  // centre inside
    };
    load([](SceneBuilder& b) {
        b.entity("Block").with<BoxCollider>([](BoxCollider& c) { c.size = {2, 2, 2}; });
        b.entity("Ball").at({10, 0, 0}).with<SphereCollider>().with<Rigidbody>([](Rigidbody& r) {
            r.useGravity = false;
        });
    });
    Entity& ball = *scene().find("Ball");
    for (const auto& c : cases) {
        ball.transform().localPosition = c.start;
        ball.get<Rigidbody>()->velocity = -c.start;  // heading in: the push cancels it
        // Called directly with a step of 0 s: neither velocity nor time can move the ball, so any
        // change in position is the push-out.
        scene().system<PhysicsWorld>().fixedStep(scene(), 0.0f);
        const Vec3 p = ball.transform().position();
        EXPECT_NEAR(glm::length(p - c.end), 0.0f, 1e-3f)
            << c.start.x << "," << c.start.y << "," << c.start.z;
        // No speed may remain against the push. From (0, 1.3, 0) the push is (0, 0.2, 0) and the
        // velocity (0, -1.3, 0), whose product of -0.26 would fail if it were left alone.
        EXPECT_GE(glm::dot(ball.get<Rigidbody>()->velocity, c.end - c.start), -1e-4f);
    }
}

// ---- bodies --------------------------------------------------------------------------------

TEST_F(PhysicsFixture, RelativeForceDrivesAlongTheBodysForward) {
    load([](SceneBuilder& b) {
        b.entity("Chair").euler({0, 90, 0}).with<Rigidbody>([](Rigidbody& r) {
            r.useGravity = false;
            r.mass = 2.0f;
        });
        // The same pose and the same force as the chair, but kinematic: forces must have no effect
        // on it.
        b.entity("Statue").euler({0, 90, 0}).with<Rigidbody>([](Rigidbody& r) {
            r.isKinematic = true;
        });
    });
    Entity& chair = *scene().find("Chair");
    Entity& statue = *scene().find("Statue");
    for (int i = 0; i < 50; ++i) {  // one second
        // A force lasts for one step, so it is applied anew before each one. A force that stayed
        // on would build up and end far above 5 m/s.
        chair.get<Rigidbody>()->AddRelativeForce({0, 0, 10});
        statue.get<Rigidbody>()->AddRelativeForce({0, 0, 10});
        step();
    }
    const Vec3 v = chair.get<Rigidbody>()->velocity;
    EXPECT_NEAR(v.x, 5.0f, 1e-3f);  // 10 N / 2 kg for 1 s along the forward, which is +x
    EXPECT_NEAR(glm::length(Vec3(0, v.y, v.z)), 0.0f, 1e-5f);
    // Each step adds 0.1 m/s and then moves by the new velocity: 0.02 * 0.1 * (1 + ... + 50) =
    // 2.55. Moving before the velocity update would give 2.45, and the continuous formula 2.5.
    EXPECT_NEAR(chair.transform().position().x, 2.55f, 1e-3f);  // sum of 50 steps of 0.02 s
    // Compared exactly, since a body that ignores forces should not have moved at all.
    EXPECT_EQ(statue.transform().position(), Vec3(0.0f));
}

TEST_F(PhysicsFixture, GravityDropsABodyOntoTheFloorAndItRests) {
    load([this](SceneBuilder& b) {
        // Centred at y = -1 and 2 high, so its top is at y = 0 and a box of edge 1 rests with its
        // centre at 0.5.
        b.entity("Floor").tag("Floor").at({0, -1, 0}).with<BoxCollider>([](BoxCollider& c) {
            c.size = {10, 2, 10};
        });
        b.entity("Prop")
            .tag("Chair")
            .at({0, 2, 0})
            .with<BoxCollider>()
            .with<Rigidbody>()
            .with<Recorder>(recorder());
    });
    // Two seconds, while the fall of 1.5 m takes a little over half a second; the rest of the time
    // tests that the box stays put.
    step(100);
    Entity& prop = *scene().find("Prop");
    EXPECT_NEAR(prop.transform().position().y, 0.5f, 2e-3f);
    // The margin leaves room for one step of gravity, about 0.2 m/s at 9.8 m/s², in a body that is
    // resting.
    EXPECT_NEAR(prop.get<Rigidbody>()->velocity.y, 0.0f, 0.25f);
    // One hit for the whole rest: continuous contact with the floor must not flicker into repeated
    // hits.
    EXPECT_EQ(log, std::vector<std::string>{"Chair hit Floor"});
}

// ---- queries -----------------------------------------------------------------------------

TEST_F(PhysicsFixture, BoxCastFindsTheNearestHit) {
    load([](SceneBuilder& b) {
        b.entity("Focus").with<CapsuleCollider>();  // overlaps the start: never hit
        // Layers 3 and 5 are given to the two nearest solid targets, so the masks below can remove
        // them one after the other.
        b.entity("Near").at({0, 0, 5}).with<BoxCollider>([](BoxCollider& c) { c.layer = 3; });
        b.entity("Far").at({0, 0, 10}).with<BoxCollider>();
        // Spans x from 3.5 to 4.5, outside the path of the cast, which is 0.5 to either side; the
        // ray at the end aims at it.
        b.entity("Aside").at({4, 0, 7}).with<BoxCollider>();
        b.entity("Ball").at({0.9f, 0, 3}).with<SphereCollider>([](SphereCollider& c) {
            c.layer = 5;
        });
        b.entity("Volume").at({0, 0, 2}).with<BoxCollider>(
            [](BoxCollider& c) { c.isTrigger = true; });
    });
    const PhysicsWorld& w = world();
    // No thickness along the cast, so a distance to a flat face is simply that face's z: 5 - 0.5 =
    // 4.5 for Near.
    const Vec3 half(0.5f, 0.5f, 0.0f);
    const Vec3 fwd(0, 0, 1);
    struct Case {
        unsigned mask;
        const char* expected;
        float distance;
    };
    // Each mask clears one more layer bit and uncovers the next target behind.
    const Case cases[] = {
        // The ball's surface meets the box's edge at x = 0.5: sqrt(0.25 - 0.16) short of z = 3.
        {PhysicsWorld::kAllLayers, "Ball", 2.7f},
        {~(1u << 5), "Near", 4.5f},
        {~(1u << 5) & ~(1u << 3), "Far", 9.5f},
    };
    for (const auto& c : cases) {
        const auto hit = w.boxCast({0, 0, 0}, half, fwd, identityQuat(), 20.0f, c.mask);
        ASSERT_TRUE(hit.has_value()) << c.expected;
        EXPECT_EQ(hit->entity->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.expected;
    }
    // The nearest solid hit is at 2.7, so a cast of length 2 finds nothing.
    EXPECT_FALSE(w.boxCast({0, 0, 0}, half, fwd, identityQuat(), 2.0f).has_value());
    // Ball, Near and Far. Focus overlaps the start, Aside lies off the path, and Volume is a
    // trigger, which queries skip unless asked.
    EXPECT_EQ(w.boxCastAll({0, 0, 0}, half, fwd, identityQuat(), 20.0f).size(), 3u);
    const auto withTriggers =
        w.boxCast({0, 0, 0}, half, fwd, identityQuat(), 20.0f, PhysicsWorld::kAllLayers, true);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_EQ(withTriggers->entity->name(), "Volume");
    // The trigger's near face is at 2 - 0.5, ahead of the ball.
    EXPECT_NEAR(withTriggers->distance, 1.5f, 1e-4f);

    // Turned 45 degrees about the cast axis, the box's corner reaches the ball sooner.
    const auto turned = w.boxCast({0, 0, 0}, half, fwd, aboutZ(45), 20.0f);
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(turned->entity->name(), "Ball");
    // The corner now reaches x = 0.707, which leaves 0.193 to the ball's centre line, so contact
    // comes near 3 - 0.46 = 2.54.
    EXPECT_LT(turned->distance, 2.7f);

    const auto ray = w.raycast({4, 0, -5}, fwd, 50.0f);
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->entity->name(), "Aside");
    // From z = -5 to the near face at 6.5. The distance counts from the ray's origin, while the
    // point is in world coordinates.
    EXPECT_NEAR(ray->distance, 11.5f, 1e-4f);
    EXPECT_NEAR(ray->point.z, 6.5f, 1e-4f);
}

}  // namespace

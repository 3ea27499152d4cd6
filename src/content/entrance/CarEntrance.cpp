// The car entrance: the player's wrestler (and partner) stand in the back of an open car that
// drives out of the gate along the far side and pulls up by the steps, the camera sweeping
// round it; the opponents wait in the ring for the second sweep.
#include <string>

#include "content/FightAssets.h"
#include "content/entrance/CarRide.h"
#include "content/entrance/CarRun.h"
#include "content/entrance/EntranceParts.h"
#include "content/entrance/EntranceWay.h"
#include "content/roster/LevelTable.h"
#include "content/roster/WrestlerLooks.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PathFollower.h"
#include "platform/animation/TweenFOV.h"
#include "platform/animation/TweenPosition.h"
#include "platform/animation/TweenRotation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Renderable.h"
#include "presentation/CutSceneManager.h"

namespace tb::content::entrance {

namespace {
constexpr float kCarSpeed = 2.2f;           // metres per second
constexpr float kCarFloorM = 0.5f;          // where the riders stand, above the ringside floor
const Vec3 kParked{2.8f, kFloorY, kLaneZ};  // by the steps; the camera flies round it
// The opponents wait in the ring by the far ropes, turned to the car.
const Vec3 kOpponentMark{0.9f, 0.0f, 2.4f};
const Vec3 kOpponentPartnerMark{-0.6f, 0.0f, 2.1f};

void part(EntityBuilder parent, std::string name, Renderable::Shape shape, Vec3 at, Vec3 size,
          Vec4 colour, Vec3 euler = Vec3(0.0f), bool unlit = false) {
    parent.child(std::move(name)).at(at).euler(euler).with<Renderable>([&](Renderable& r) {
        r.shape = shape;
        r.size = size;
        r.color = colour;
        r.unlit = unlit;
    });
}

// An open two-seater with a flat bed behind the seats, its nose along +z.
void carBody(EntityBuilder car) {
    using S = Renderable::Shape;
    const Vec4 paint{0.75f, 0.08f, 0.1f, 1.0f}, chrome{0.85f, 0.85f, 0.9f, 1.0f};
    const Vec4 tyre{0.05f, 0.05f, 0.06f, 1.0f}, seat{0.12f, 0.1f, 0.1f, 1.0f};
    part(car, "Chassis", S::RoundedBox, {0.0f, 0.35f, 0.0f}, {1.5f, 0.35f, 3.3f}, paint);
    part(car, "Bonnet", S::RoundedBox, {0.0f, 0.6f, 1.05f}, {1.4f, 0.2f, 1.1f}, paint);
    part(car, "Screen", S::Box, {0.0f, 0.9f, 0.45f}, {1.3f, 0.4f, 0.04f},
         {0.55f, 0.7f, 0.85f, 1.0f}, {-20.0f, 0.0f, 0.0f});
    part(car, "Seats", S::RoundedBox, {0.0f, 0.7f, -0.05f}, {1.2f, 0.45f, 0.4f}, seat);
    part(car, "Bed", S::Box, {0.0f, kCarFloorM, -0.95f}, {1.4f, 0.04f, 1.3f},
         {0.3f, 0.25f, 0.2f, 1.0f});
    part(car, "Bumper", S::Box, {0.0f, 0.3f, 1.68f}, {1.55f, 0.1f, 0.08f}, chrome);
    part(car, "BumperBack", S::Box, {0.0f, 0.3f, -1.68f}, {1.55f, 0.1f, 0.08f}, chrome);
    for (const float side : {-1.0f, 1.0f}) {
        part(car, "Headlight", S::Sphere, {side * 0.5f, 0.5f, 1.64f}, Vec3(0.18f),
             {1.0f, 0.96f, 0.75f, 1.0f}, Vec3(0.0f), true);
        part(car, "TailLight", S::Box, {side * 0.55f, 0.45f, -1.66f}, {0.2f, 0.08f, 0.04f},
             {1.0f, 0.1f, 0.05f, 1.0f}, Vec3(0.0f), true);
        for (const float end : {-1.0f, 1.0f})
            part(car, "Wheel", S::Cylinder, {side * 0.72f, 0.3f, end * 1.05f}, {0.6f, 0.22f, 0.6f},
                 tyre, {0.0f, 0.0f, 90.0f});
        part(car, "RollBar", S::Box, {side * 0.6f, 1.05f, -0.3f}, {0.06f, 0.7f, 0.06f}, chrome);
    }
    part(car, "RollBarTop", S::Box, {0.0f, 1.4f, -0.3f}, {1.26f, 0.06f, 0.06f}, chrome);
}

EntityBuilder wrestler(EntityBuilder parent, std::string name, const WrestlerLook& look,
                       const ControllerPtr& controller, bool cheering) {
    auto body = parent.child(std::move(name)).active(false);
    dressWrestler(body, look);
    body.with<Animator>([&](Animator& a) {
        a.setController(controller);
        if (cheering) a.SetBool("Win", true);
    });
    return body;
}
}  // namespace

Entity& carStage(SceneBuilder& b, const versus::Match& match, const EntranceSounds& sounds) {
    const FightAssets& assets = b.scene().engine().module<FightAssets>();
    auto root = b.entity("CarEntry").active(false);
    CutSceneManager& cut = root.add<CutSceneManager>();

    // The car and the places on its bed.
    auto car = root.child("Car").at({kGate.x + 1.1f, kFloorY, kLaneZ}).euler({0.0f, 90.0f, 0.0f});
    carBody(car);
    cut.PP2 = &car.child("PP2").at({0.3f, kCarFloorM, -0.85f}).entity();
    cut.PP1 = &car.child("PP1").at({-0.35f, kCarFloorM, -1.25f}).entity();
    cut.car = &car.entity();

    // The camera flies round where the car pulls up; the pivot turned so that the flight's
    // first keyframes look in over the ring.
    auto pivot = root.child("CameraPivot")
                     .at(kParked + Vec3(-1.3f, 0.0f, -0.25f))
                     .euler({0.0f, 180.0f, 0.0f});
    auto camera = pivot.child("Camera").tag(Camera::kMainCameraTag).at({-2.5f, 6.5f, 12.5f});
    camera.with<Camera>([](Camera& c) { c.fieldOfViewDeg = 50.0f; });
    // The opening glide, set up in the scene: the flight starts from where it lands.
    TweenPosition::Begin(camera.entity(), 2.5f, {-2.5f, 6.5f, 12.5f}, {-2.5f, 5.2f, 11.5f});
    TweenRotation::Begin(camera.entity(), 2.5f, {24.0f, 142.0f, 0.0f}, {19.0f, 150.0f, 0.0f});
    TweenFOV::Begin(camera.entity(), 2.5f, 50.0f, 50.0f);
    cut._Camera = &camera.entity();

    auto marks = root.child("Markers");
    cut.EP2 = &marks.child("EP2").at(kOpponentMark).euler({0.0f, 20.0f, 0.0f}).entity();
    cut.EP1 = &marks.child("EP1").at(kOpponentPartnerMark).euler({0.0f, 0.0f, 0.0f}).entity();

    auto models = root.child("Wrestlers");
    for (int i = 0; i < kWrestlerCount; ++i)
        cut.Player.push_back(&wrestler(models, "CarPlayer" + std::to_string(i + 1),
                                       lookFor(i, false), assets.winner, true)
                                  .entity());
    for (int i = 0; i < kWrestlerCount; ++i)
        cut.Enemy.push_back(
            &wrestler(models, opponentId(i), lookFor(i, i == match.player), assets.standby, false)
                 .entity());
    car.with<CarRide>([&](CarRide& r) {
        r.places = {cut.PP2, cut.PP1};
        r.riders = cut.Player;
    });

    // The drive: out of the gate, along the far side, pulling up by the steps. The first
    // waypoints move the camera on; the last one says the car is there.
    auto path = root.child("CarPath");
    const struct {
        Vec3 at;
        const char* message;
    } stops[] = {{{kGate.x + 1.6f, kFloorY, kLaneZ}, "CameraMovementManager"},
                 {{-0.6f, kFloorY, kLaneZ}, "CameraMovementManager"},
                 {kParked, "CarArrived"}};
    std::vector<PathWaypoint> waypoints;
    for (const auto& s : stops) {
        Entity& point = path.child("Waypoint").at(s.at).entity();
        waypoints.push_back({point.ref(), s.message, {}});
    }
    car.with<PathFollower>([&](PathFollower& f) {
        f.waypoints = waypoints;
        f.speed = kCarSpeed;
        f.receiver = root.entity().ref();
        f.setEnabled(false);  // the controller sets it off
    });
    root.with<CarRun>([&](CarRun& r) { r.manager = &root.entity(); });

    const detail::Overlay o = detail::overlay(b, root.entity(), match, cut.Enemy, sounds);
    cut.fade = o.fade;
    return root.entity();
}

}  // namespace tb::content::entrance

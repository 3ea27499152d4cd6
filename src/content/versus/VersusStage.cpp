// The versus scene's three stages share one hall and one ring: each step shows its own
// camera and its own people, and hides the others' with their roots.
#include <string>

#include "content/ArenaArt.h"
#include "content/FightAssets.h"
#include "content/RingArt.h"
#include "content/character/Turntable.h"
#include "content/entrance/EntranceWay.h"
#include "content/roster/LevelTable.h"
#include "content/roster/WrestlerLooks.h"
#include "content/versus/ComboPreview.h"
#include "content/versus/DanceEntrance.h"
#include "content/versus/VersusParts.h"
#include "menus/ComboSelection.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Renderable.h"
#include "presentation/Fight.h"

namespace tb::content::versus {

namespace {
constexpr float kFovDeg = 46.0f;
constexpr float kSpotHeightM = 0.012f;  // a disc of light just above the mat

struct Pose {
    Vec3 at;
    float yawDeg;  // 0 faces +z, away from the cameras; 180 faces them
};
// Versus: the two sides turned to each other and half to the view; partners behind.
const Pose kPlayerMark{{-1.25f, 0.0f, 0.2f}, 125.0f};
const Pose kPartnerMark{{-2.25f, 0.0f, 1.35f}, 140.0f};
const Pose kOpponentMark{{1.25f, 0.0f, 0.2f}, 235.0f};
const Pose kOpponentPartnerMark{{2.25f, 0.0f, 1.35f}, 220.0f};
// Combo preview: a pair at touching distance, right of the middle where the controls leave room.
const Pose kComboPlayer{{0.4f, 0.0f, 0.3f}, 90.0f};
const Pose kComboOpponent{{1.4f, 0.0f, 0.3f}, 270.0f};

EntityBuilder camera(EntityBuilder parent, Vec3 at, float pitchDeg, float yawDeg = 0.0f) {
    auto c =
        parent.child("Camera").tag(Camera::kMainCameraTag).at(at).euler({pitchDeg, yawDeg, 0.0f});
    c.with<Camera>([](Camera& cam) { cam.fieldOfViewDeg = kFovDeg; });
    return c;
}

Entity& marker(EntityBuilder parent, std::string name, const Pose& p) {
    return parent.child(std::move(name)).at(p.at).euler({0.0f, p.yawDeg, 0.0f}).entity();
}

void spot(EntityBuilder parent, std::string name, Vec3 at, float diameterM, Vec4 colour) {
    parent.child(std::move(name))
        .at({at.x, kSpotHeightM + at.y, at.z})
        .with<Renderable>([&](Renderable& r) {
            r.shape = Renderable::Shape::Cylinder;
            r.size = {diameterM, 0.01f, diameterM};
            r.color = colour;
            r.unlit = true;
        });
}

// A dressed wrestler standing at ease on his own animator.
EntityBuilder wrestler(EntityBuilder parent, std::string name, const WrestlerLook& look,
                       const ControllerPtr& idle) {
    auto body = parent.child(std::move(name));
    dressWrestler(body, look);
    body.with<Animator>([&](Animator& a) { a.setController(idle); });
    return body;
}
}  // namespace

Entity& versusStage(SceneBuilder& b, Fight& fight, const Match& match) {
    const FightAssets& assets = b.scene().engine().module<FightAssets>();
    auto hall = b.entity("Hall");
    ArenaArt::build(hall.child("Arena"));
    RingArt::build(hall.child("Ring"));
    entrance::buildEntranceWay(hall);

    auto view = b.entity("VersusView");
    camera(view, {0.0f, 1.45f, -5.6f}, 6.0f);
    auto marks = b.entity("VersusMarkers");
    fight.PP2 = &marker(marks, "PP2", kPlayerMark);
    fight.PP1 = &marker(marks, "PP1", kPartnerMark);
    fight.EP2 = &marker(marks, "EP2", kOpponentMark);
    fight.EP1 = &marker(marks, "EP1", kOpponentPartnerMark);
    for (int i = 0; i < kWrestlerCount; ++i) {
        auto p = wrestler(view, "Player" + std::to_string(i + 1), lookFor(i, false), assets.standby)
                     .active(false);
        fight.Player.push_back(&p.entity());
    }
    // The opponents are named by the identifiers the level stores; the player's own man on
    // the other side wears his second gear.
    for (int i = 0; i < kWrestlerCount; ++i) {
        auto e = wrestler(view, opponentId(i), lookFor(i, i == match.player), assets.standby)
                     .active(false);
        fight.Enemy.push_back(&e.entity());
    }

    // While the style is chosen each side stands in its colour; the line-up lights all in gold.
    auto choosing = view.child("ChoosingStage");
    spot(choosing, "PlayerSpot", kPlayerMark.at, 1.3f, {0.16f, 0.42f, 0.95f, 1.0f});
    spot(choosing, "OpponentSpot", kOpponentMark.at, 1.3f, {0.9f, 0.2f, 0.16f, 1.0f});
    fight.letsFightObj = &choosing.entity();
    auto lineUp = view.child("LineUpStage").active(false);
    for (const Pose* p : {&kPlayerMark, &kOpponentMark})
        spot(lineUp, "Spot", p->at, 1.5f, {1.0f, 0.8f, 0.25f, 1.0f});
    if (match.tagTeam)
        for (const Pose* p : {&kPartnerMark, &kOpponentPartnerMark})
            spot(lineUp, "Spot", p->at, 1.2f, {0.85f, 0.66f, 0.2f, 1.0f});
    fight.letsFightChar = &lineUp.entity();
    fight.camera = &view.entity();
    return view.entity();
}

Entity& danceStage(SceneBuilder& b, const Match& match) {
    const FightAssets& assets = b.scene().engine().module<FightAssets>();
    auto root = b.entity("DanceEntry").active(false);
    // Low and close, so the crowd fills the stands behind him.
    camera(root, {0.0f, 1.4f, -3.0f}, 5.0f);
    spot(root, "Spotlight", {0.0f, 0.015f, 0.4f}, 2.2f, {1.0f, 0.93f, 0.7f, 1.0f});
    spot(root, "SpotRim", {0.0f, 0.0f, 0.4f}, 2.5f, {0.95f, 0.6f, 0.12f, 1.0f});
    auto dancer = root.child("Dancer").at({0.0f, 0.0f, 0.4f});
    dressWrestler(dancer, lookFor(match.player, false));
    dancer.with<Animator>([&](Animator& a) { a.setController(assets.winner); });
    dancer.with<Turntable>([](Turntable& t) {
        t.facingDeg = 180.0f;
        t.swingDeg = 35.0f;
        t.periodSec = 3.0f;
    });
    // In a tag match the partner dances a step behind him, to his left.
    std::vector<Entity*> partners;
    if (match.tagTeam)
        for (int i = 0; i < kWrestlerCount; ++i) {
            auto p = root.child("PartnerDancer" + std::to_string(i + 1))
                         .at({-1.7f, 0.0f, 1.3f})
                         .euler({0.0f, 195.0f, 0.0f})
                         .active(false);
            dressWrestler(p, lookFor(i, false));
            p.with<Animator>([&](Animator& a) { a.setController(assets.winner); });
            partners.push_back(&p.entity());
        }
    Entity* crowd = b.scene().findAny(kCrowdName);
    root.add<DanceEntrance>([&](DanceEntrance& d) {
        d.dancer = &dancer.entity();
        d.partners = partners;
        d.crowd = crowd ? crowd->get<CrowdMotion>() : nullptr;
    });
    return root.entity();
}

Entity& comboStage(SceneBuilder& b, const Match& match, AudioSource* hit) {
    const FightAssets& assets = b.scene().engine().module<FightAssets>();
    auto root = b.entity("ComboScreen").active(false);
    ComboSelection& combos = root.add<ComboSelection>();
    camera(root, {0.0f, 1.35f, -5.0f}, 6.0f);
    auto marks = root.child("ComboMarkers");
    combos.playerComboPos = &marker(marks, "PlayerComboPos", kComboPlayer);
    combos.enemyComboPos = &marker(marks, "EnemyComboPos", kComboOpponent);
    spot(root, "PreviewSpot", (kComboPlayer.at + kComboOpponent.at) * 0.5f, 2.4f,
         {1.0f, 0.8f, 0.25f, 1.0f});
    const struct {
        const char* name;
        int index;
        bool alternate;
        Entity* ComboSelection::*slot;
        const Pose& pose;
        AudioSource* sound;
    } models[] = {
        {"PlayerPreview", match.player, false, &ComboSelection::player, kComboPlayer, nullptr},
        // One of the pair plays the hits, or each would sound twice.
        {"OpponentPreview", match.opponent, match.opponent == match.player,
         &ComboSelection::opponent, kComboOpponent, hit},
    };
    for (const auto& m : models) {
        auto body = root.child(m.name).at(m.pose.at).euler({0.0f, m.pose.yawDeg, 0.0f});
        dressWrestler(body, lookFor(m.index, m.alternate));
        body.with<Animator>([](Animator& a) { a.applyRootMotion = false; });
        body.with<ComboPreview>([&](ComboPreview& p) { p.hit = m.sound; });
        combos.*m.slot = &body.entity();
    }
    for (int c = 0; c < ComboSelection::kCombos; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (at < assets.comboAttackers.size()) combos.PlayerCombos[at] = assets.comboAttackers[at];
        if (at < assets.comboReceivers.size()) combos.enemyCombos[at] = assets.comboReceivers[at];
    }
    combos.idleState = assets.standby;
    return root.entity();
}

}  // namespace tb::content::versus

// The fight scene's looks as the real scene builds them: eleven wrestlers told apart, each the
// same on all his bodies, on a rig the clips can pose, upright and facing his way; the ring's
// mat looks and their switch; the cage and the ringside props; the crowd and its motion; the
// HUD's wrestler cards and the opponent's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "FightSceneFixture.h"
#include "content/ArenaArt.h"
#include "content/ArenaDressing.h"
#include "content/CrowdMotion.h"
#include "content/FightAssets.h"
#include "content/NameBanners.h"
#include "content/PortraitCard.h"
#include "content/PortraitStudio.h"
#include "content/RingArt.h"
#include "content/WrestlerBuilder.h"
#include "content/WrestlerLooks.h"
#include "fight/combat/MaterialLibrary.h"
#include "fight/core/ComboManager.h"
#include "fight/freefight/FKManage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRegistry.h"
#include "platform/scene/Renderable.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace tb;
using namespace tb::content;

namespace {

// The joint's origin in the world with the animator's pose applied; the w of 1 is what lets the
// matrix's translation count.
Vec3 posed(const Entity& e) {
    return Vec3(Renderable::posedWorldMatrix(e) * Vec4(0, 0, 0, 1));
}

// Null means either that no descendant has the name or that it draws nothing. Callers that use the
// result unchecked count on the part being there.
const Renderable* part(Entity& body, std::string_view name) {
    Entity* e = body.findDeep(name);
    return e ? e->get<Renderable>() : nullptr;
}

// The largest difference in a single channel, with alpha left out: (0.8, 0.1, 0.1) against (0.2,
// 0.1, 0.3) gives 0.6. One clearly different channel is therefore enough to tell two colours
// apart.
float colourGap(Vec4 a, Vec4 b) {
    const Vec3 d = glm::abs(Vec3(a) - Vec3(b));
    return std::max({d.x, d.y, d.z});
}

// The union of the bones named by the clip files on disk, so a new clip that moves another bone
// widens the rig check without an edit here. A clip that fails to load adds nothing, and the set
// makes the directory's order irrelevant.
std::set<std::string> animatedBones() {
    FightAssets assets;
    std::set<std::string> bones;
    const auto dir = std::filesystem::path(TB_ASSET_DIR) / "animation" / "fight" / "clips";
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        if (f.path().extension() != ".json") continue;
        if (ClipPtr c = assets.files().clip(f.path().stem().string()))
            for (const BoneTrack& t : c->tracks) bones.insert(t.bone);
    }
    return bones;
}

}  // namespace

TEST(WrestlerLooks, ElevenToldApartByTheirTrunksAndMore) {
    const auto& looks = wrestlerLooks();
    ASSERT_EQ(static_cast<int>(looks.size()), kWrestlerCount);
    // Starting j at i + 1 visits each pair once and never sets a look against itself.
    for (int i = 0; i < kLookCount; ++i)
        for (int j = i + 1; j < kLookCount; ++j) {
            const WrestlerLook &a = looks[static_cast<std::size_t>(i)],
                               &b = looks[static_cast<std::size_t>(j)];
            SCOPED_TRACE(std::to_string(i) + " vs " + std::to_string(j));
            EXPECT_GT(colourGap(signatureColour(a), signatureColour(b)), 0.25f)
                << "the trunks colours are too close to tell at a glance";
            // Beyond the trunks, at least two more of build, skin, boots and head differ.
            const int others = (std::abs(a.heightScale - b.heightScale) > 0.04f ||
                                std::abs(a.bulkScale - b.bulkScale) > 0.08f) +
                               (colourGap(a.skin, b.skin) > 0.08f) +
                               (colourGap(a.boots, b.boots) > 0.25f) +
                               (a.head != b.head || colourGap(a.hairOrMask, b.hairOrMask) > 0.25f);
            // The sum runs from 0 to 4, one for each group. Height and bulk share a single point,
            // as do head style and hair or mask colour, so two looks that differ in both height
            // and bulk still need a second group.
            EXPECT_GE(others, 2);
        }
    // Addresses are compared, so the lookup has to return a reference into the table and not a
    // copy. The negative index is checked on its own because -1 % n stays -1 in C++ and a bare
    // remainder would not wrap it.
    EXPECT_EQ(&wrestlerLook(kLookCount), &looks[0]) << "an index past the end wraps";
    EXPECT_EQ(&wrestlerLook(-1), &looks[kLookCount - 1]);
}

TEST(WrestlerLooks, EveryBodyCarriesItsWrestlersLookOnAPoseableRig) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    const std::set<std::string> bones = animatedBones();
    // A floor on the count keeps the joint loop below from passing on an empty or nearly empty set
    // of bones.
    ASSERT_GE(bones.size(), 12u) << "the clips animate the whole rig";
    const LevelManager& roster = f.roster();
    for (FightSide side : {FightSide::Player, FightSide::Enemy})
        for (int i = 0; i < kWrestlerCount; ++i) {
            const bool player = side == FightSide::Player;
            // The store names no wrestler, so the player is the first, and his double on the
            // opponent's side wears the alternate gear.
            const WrestlerLook& look = lookFor(i, !player && i == 0);
            const auto at = [i](const std::vector<Entity*>& list) {
                return LevelManager::at(list, i);
            };
            // Each wrestler has three bodies a side: the free fighter, the combo body and the
            // standby. All three are held to the same look, since a switch between them must not
            // change the man on screen.
            const std::pair<Entity*, std::string> bodies[] = {
                {at(player ? roster.players : roster.enemy), freeBodyName(side, i)},
                {at(player ? roster.comboPlayers : roster.comboEnemy), comboBodyName(side, i)},
                {at(player ? roster.s_Player : roster.s_Enemy), standbyName(side, i)}};
            for (const auto& [body, name] : bodies) {
                SCOPED_TRACE(name);
                ASSERT_NE(body, nullptr) << (player ? "player" : "opponent") << " wrestler " << i;
                EXPECT_EQ(body->name(), name);
                // Three things have to agree for a clip to move a joint: the entity is found by
                // the bone's name, its renderable carries that same name, and the animator it
                // resolves to is the one on its own body. An animator from another body would pose
                // him with someone else's moves.
                for (const std::string& bone : bones) {
                    Entity* j = body->findDeep(bone);
                    ASSERT_NE(j, nullptr) << "no joint for the clips' bone " << bone;
                    ASSERT_NE(j->get<Renderable>(), nullptr);
                    EXPECT_EQ(j->get<Renderable>()->bone, bone);
                    EXPECT_EQ(Renderable::animatorFor(*j), body->get<Animator>())
                        << "posed by its own body's animator";
                }
                const Renderable* trunks = part(*body, "Trunks");
                ASSERT_NE(trunks, nullptr);
                EXPECT_EQ(trunks->color, look.trunks);
                EXPECT_EQ(part(*body, "Boot")->color, look.boots);
            }
        }
}

TEST(WrestlerLooks, FightersStandUprightAndFaceTheWayTheyWalk) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    f.holdTheBell();
    for (Entity* body : {f.pFree(), f.eFree()}) {
        SCOPED_TRACE(body->name());
        const Vec3 feet = body->transform().position();
        const Vec3 forward = body->transform().forward();
        // The joint is raised by 0.3 to stand for the top of the head. The limits below therefore
        // ask for a head joint at least 0.4 above the hips and 1.2 above the feet.
        const Vec3 head = posed(*body->findDeep("Head")) + Vec3(0.0f, 0.3f, 0.0f);
        const Vec3 hips = posed(*body->findDeep("Hips"));
        EXPECT_GT(head.y, hips.y + 0.7f);
        EXPECT_GT(hips.y, feet.y + 0.7f);
        EXPECT_GT(head.y, feet.y + 1.5f) << "a grown man's height";
        for (Entity* e : body->findDeep("LeftLowerLeg")->children())
            if (e->name() == "Foot") {
                const Renderable& foot = *e->get<Renderable>();
                // The foot's shape runs from -0.5 to 0.5 along its own z, so these two points are
                // its ends in the world.
                const Vec3 toe = Vec3(foot.shapeMatrix() * Vec4(0, 0, 0.5f, 1));
                const Vec3 heel = Vec3(foot.shapeMatrix() * Vec4(0, 0, -0.5f, 1));
                // The toe-to-heel vector is not normalized, so this asks for length as well as
                // direction: a foot must reach more than 15 cm along the body's facing.
                EXPECT_GT(glm::dot(toe - heel, forward), 0.15f) << "toes point forward";
                EXPECT_LT(std::abs(toe.y - feet.y), 0.2f) << "on the mat";
            }
        // Each faces the other, the way the walk's root motion carries him.
        const Entity* other = body == f.pFree() ? f.eFree() : f.pFree();
        // A dot product above 0.9 allows about 26 degrees off the straight line to the other man.
        EXPECT_GT(glm::dot(forward, glm::normalize(other->transform().position() - feet)), 0.9f);
    }
    // The masked opponent's eye patches are on the front of his head.
    Entity& e = *f.eFree();
    // The parts looked up below are used without a null check, so the head style is settled first
    // and a changed look table stops here with a clear failure.
    ASSERT_EQ(wrestlerLook(2).head, HeadStyle::FullMask);
    auto centre = [&](const char* name) {
        return Vec3(e.findDeep(name)->get<Renderable>()->shapeMatrix() * Vec4(0, 0, 0, 1));
    };
    const Vec3 eye = centre("EyeL"), skull = centre("Mask");
    // Again a distance, not an angle: the eye patch must lie over 5 cm ahead of the mask's centre
    // along the way he faces.
    EXPECT_GT(glm::dot(eye - skull, e.transform().forward()), 0.05f);
}

TEST(RingArt, MatLooksSwitchAndBadLooksAreRefused) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    Scene& s = f.scene();
    const SharedMaterial* picked = f.engine.module<MaterialLibrary>().find(kMatMaterial);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(RingArt::matLook(s), picked->mainTexture) << "the ring wears the match's pick";
    std::set<std::string> canvases;
    // Counting down leaves the mat on look 0, so setting look 2 afterwards is a real change and
    // not a repeat of the last one set.
    for (int look = kMatLookCount - 1; look >= 0; --look) {
        EXPECT_TRUE(RingArt::setMatLook(s, look));
        EXPECT_EQ(RingArt::matLook(s), look);
        const Vec4 c = s.findAny("RingMat")->get<Renderable>()->color;
        // The colour is turned into text because a vector has no ordering for std::set. to_string
        // keeps six decimals, and alpha is left out, so mats that differ only in alpha count as
        // one.
        canvases.insert(std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z));
    }
    EXPECT_EQ(canvases.size(), static_cast<std::size_t>(kMatLookCount)) << "three different mats";
    ASSERT_TRUE(RingArt::setMatLook(s, 2));
    // Earlier warnings are dropped so that the three counted below belong to the three refused
    // looks, in the order tried.
    f.warnings.clear();
    for (int bad : {-1, kMatLookCount, 99}) {
        EXPECT_FALSE(RingArt::setMatLook(s, bad));
        EXPECT_EQ(RingArt::matLook(s), 2) << "a refused look leaves the mat as it was";
    }
    ASSERT_EQ(f.warnings.size(), 3u);
    EXPECT_NE(f.warnings[0].find("look -1"), std::string::npos) << f.warnings[0];

    // A scene without a ring gets a valid look number, so the refusal can only come from the mat
    // not being there. Reading the look then gives -1 and no crash.
    Engine bare;
    bare.registerScene("Empty", [](Scene&) {});
    bare.loadSceneNow("Empty");
    EXPECT_FALSE(RingArt::setMatLook(*bare.scene(), 1));
    EXPECT_EQ(RingArt::matLook(*bare.scene()), -1);
}

// Every look is a plain canvas (no pattern across it) with the print in its middle, inside an
// apron band of its own colour; the pieces tile the platform with none lying over another (the
// rasterizer would shade the overlap twice, and coplanar pieces flicker).
TEST(RingArt, EveryMatIsAPlainCanvasInsideAnApronBand) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    Scene& s = f.scene();
    // A piece seen from above, as a rectangle on the floor: the y of lo and hi holds the world's
    // z.
    struct Piece {
        Vec2 lo, hi;
        const Renderable* r;
    };
    std::vector<Piece> pieces;
    auto addPiece = [&](const Entity& e) {
        const Renderable* r = e.get<Renderable>();
        ASSERT_NE(r, nullptr) << e.name();
        const Mat4 m = r->shapeMatrix();
        const Vec3 c(m * Vec4(0, 0, 0, 1));
        // The lengths of the matrix's x and z columns are the world sizes of a shape one unit
        // wide, halved here. This holds for pieces laid square to the axes; one turned at an angle
        // would need its corners worked out.
        const Vec2 half(0.5f * glm::length(Vec3(m[0])), 0.5f * glm::length(Vec3(m[2])));
        EXPECT_NEAR(c.y, 0.0f, 1e-4f) << e.name() << " lies on the mat's top";
        pieces.push_back({Vec2(c.x, c.z) - half, Vec2(c.x, c.z) + half, r});
    };
    Entity* canvas = s.findAny("RingMat");
    Entity* apron = s.findAny("RingMatApron");
    Entity* logo = s.findAny("RingLogo");
    ASSERT_TRUE(canvas && apron && logo);
    // The canvas has to go in first, because pieces[0] is read as the canvas further down.
    addPiece(*canvas);
    ASSERT_EQ(apron->children().size(), 4u) << "one strip a side";
    for (const Entity* strip : apron->children()) addPiece(*strip);
    float area = 0.0f;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Vec2 size = pieces[i].hi - pieces[i].lo;
        area += size.x * size.y;
        EXPECT_LE(std::max(std::abs(pieces[i].lo.x), std::abs(pieces[i].hi.x)),
                  kApronHalfM + 1e-4f);
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            // The shared rectangle of two pieces runs from the larger low corner to the smaller
            // high corner. Pieces spanning -3 to 3 and 3 to 4 share 3 to 3, a width of 0, so they
            // only touch. Under a millimetre on either axis counts as touching.
            const Vec2 lo = glm::max(pieces[i].lo, pieces[j].lo);
            const Vec2 hi = glm::min(pieces[i].hi, pieces[j].hi);
            EXPECT_TRUE(hi.x - lo.x < 1e-3f || hi.y - lo.y < 1e-3f)
                << "pieces " << i << " and " << j << " overlap";
        }
    }
    // The full area proves a complete tiling only together with the two checks above: no piece
    // reaches past the platform and no two overlap, so any hole would leave the sum short.
    EXPECT_NEAR(area, 4.0f * kApronHalfM * kApronHalfM, 1e-2f) << "the whole platform is covered";
    const Vec2 canvasHalf = 0.5f * (pieces[0].hi - pieces[0].lo);
    EXPECT_GT(canvasHalf.x, kRingInsideHalfM) << "the canvas reaches under the ropes";
    EXPECT_LT(canvasHalf.x, kApronHalfM - 0.4f) << "and leaves a band outside them";

    // These references are taken once and read again after each switch, so the test relies on
    // setMatLook recolouring the same renderables and not replacing them.
    const Renderable& mat = *canvas->get<Renderable>();
    const Renderable& band = *apron->children().front()->get<Renderable>();
    const Renderable& print = *logo->get<Renderable>();
    std::set<std::string> bands;
    for (int look = 0; look < kMatLookCount; ++look) {
        SCOPED_TRACE("look " + std::to_string(look));
        ASSERT_TRUE(RingArt::setMatLook(s, look));
        EXPECT_EQ(mat.pattern, Renderable::Pattern::None) << "a plain canvas, no check";
        for (const Entity* strip : apron->children())
            EXPECT_EQ(strip->get<Renderable>()->color, band.color) << "one colour all round";
        EXPECT_GT(colourGap(band.color, mat.color), 0.12f) << "the band stands apart";
        EXPECT_GT(colourGap(print.color, mat.color), 0.3f) << "the print reads on the canvas";
        // Lit at about half again by the ring lights, nothing on the mat washes out to white.
        for (const Renderable* r : {&mat, &band, &print})
            EXPECT_LT(std::max({r->color.x, r->color.y, r->color.z}), 0.7f);
        // The key holds red and blue only, so two bands that differ in green alone would count as
        // the same band.
        bands.insert(std::to_string(band.color.x) + "," + std::to_string(band.color.z));
    }
    EXPECT_EQ(bands.size(), static_cast<std::size_t>(kMatLookCount)) << "each look its own band";
}

// Each lamp over the ring throws a beam of light in the air (unlit, partly transparent: the
// renderer adds it), starting at the lamp and landing on the mat inside the ropes.
TEST(ArenaArt, EveryLampThrowsABeamOntoTheMat) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    Scene& s = f.scene();
    std::vector<Vec3> lamps;
    std::vector<const Renderable*> beams;
    for (const auto& e : s.entities()) {
        // "LampBeam" also starts with "Lamp", so it has to be shut out by its full name or the
        // beams would be counted as lamps.
        if (e->name().rfind("Lamp", 0) == 0 && e->name() != "LampBeam")
            lamps.push_back(e->transform().position());
        if (e->name() == "LampBeam") beams.push_back(e->get<Renderable>());
    }
    ASSERT_EQ(lamps.size(), 8u);
    ASSERT_EQ(beams.size(), lamps.size()) << "a beam a lamp";
    // Holds the numbers of the lamps that have a beam starting within 20 cm. Being a set, it does
    // not grow when two beams leave one lamp, so a full set shows that no lamp was passed over.
    std::set<std::size_t> lit;
    for (const Renderable* beam : beams) {
        ASSERT_NE(beam, nullptr);
        EXPECT_TRUE(beam->unlit);
        EXPECT_GT(beam->color.w, 0.0f);
        EXPECT_LT(beam->color.w, 1.0f) << "light in the air, not a solid cone";
        ASSERT_NE(f.engine.module<MeshRegistry>().find(beam->mesh), nullptr);
        const Mat4 m = beam->shapeMatrix();
        // The beam's shape runs along its own z, from the lamp at 0 to the floor at 1.
        const Vec3 from(m * Vec4(0, 0, 0, 1)), to(m * Vec4(0, 0, 1, 1));
        for (std::size_t i = 0; i < lamps.size(); ++i)
            if (glm::distance(from, lamps[i]) < 0.2f) lit.insert(i);
        EXPECT_NEAR(to.y, 0.0f, 1e-3f) << "down to the mat";
        EXPECT_LT(std::max(std::abs(to.x), std::abs(to.z)), kRingInsideHalfM) << "inside the ropes";
        // A point one unit out to the side at the far end lies on the beam's rim, so its distance
        // from the end's centre is the radius of the pool of light.
        const float footM = glm::length(Vec3(m * Vec4(1, 0, 1, 1)) - to);
        EXPECT_GT(footM, 0.5f) << "a pool of light, not a pencil";
        EXPECT_LT(footM, kRingInsideHalfM) << "not the whole ring";
    }
    EXPECT_EQ(lit.size(), lamps.size()) << "each from its own lamp";
}

TEST(RingArt, CageShownUnlessMediumAndPropsStandInsideTheRopes) {
    // A new scene is built for each mode, as the cage is switched while the scene starts. The cage
    // must be found by name even when hidden, since mode 2 reads its flag too.
    for (int mode : {2, 3}) {
        test::FightSceneFixture m;
        m.preset({.mode = mode});
        m.build();
        EXPECT_EQ(m.scene().findAny("Cage")->activeSelf(), mode != 2)
            << "the start switch shows it except in Medium";
    }
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    Entity* cage = f.scene().findAny("Cage");
    ASSERT_NE(cage, nullptr);
    int bars = 0;
    for (Entity* bar : cage->children()) bars += bar->get<Renderable>() != nullptr;
    EXPECT_GT(bars, 30);
    // One set of props, the one the combo controller measures to: on the mat inside the ropes,
    // each where a fighter the ropes hold can stand on it.
    EXPECT_EQ(f.scene().findAny("Ringside"), nullptr) << "no second set outside the ropes";
    const ComboManager* cm = f.scene().findAny("ComboManager")->get<ComboManager>();
    ASSERT_NE(cm, nullptr);
    // The furthest a fighter's centre gets from the middle, as his body has a radius and the ropes
    // stop its edge.
    const float holdM = kRingInsideHalfM - kBodyRadiusM;
    const std::pair<const char*, Entity*> props[] = {{"hammer", cm->hammerOnGround},
                                                     {"chair", cm->chairOnGround},
                                                     {"table", cm->tableOnGround},
                                                     {"stair", cm->stairOnGround}};
    for (const auto& [name, p] : props) {
        SCOPED_TRACE(name);
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(p->children().empty()) << "it has a look";
        const Vec3 at = p->transform().position();
        EXPECT_NEAR(at.y, 0.0f, 1e-4f) << "on the mat";
        // Clamping both coordinates gives the spot nearest the prop where a fighter can stand. If
        // holdM were 2.7, a prop at x = 3.0, z = 0 would be measured from x = 2.7 and pass with a
        // gap of 0.3.
        const Vec3 nearest(std::clamp(at.x, -holdM, holdM), 0.0f, std::clamp(at.z, -holdM, holdM));
        EXPECT_LT(distance(at, nearest), 0.5f) << "within a fighter's reach inside the ropes";
    }
    // Three ropes a side.
    int ropes = 0;
    for (const auto& e : f.scene().entities()) ropes += e->name().rfind("RopeArt", 0) == 0;
    EXPECT_EQ(ropes, 12);
}

TEST(CrowdMotion, EachModeKeepsToItsSeatAndTheCheerJumpsHighest) {
    using M = CrowdMotion::Mode;
    float top[3] = {0, 0, 0};
    for (M m : {M::Idle, M::Clap, M::Cheer})
        for (int i = 0; i < 400; ++i) {
            // Samples the first four seconds in steps of a hundredth with the last argument held
            // fixed, so the peaks of the three modes are compared on equal terms.
            const float lift = CrowdMotion::liftM(m, 0.01f * static_cast<float>(i), 0.3f);
            EXPECT_GE(lift, 0.0f) << "never sinks into the seat";
            // The mode doubles as the array index, which needs Idle, Clap and Cheer to keep the
            // values 0, 1 and 2.
            top[static_cast<int>(m)] = std::max(top[static_cast<int>(m)], lift);
        }
    EXPECT_LT(top[0], top[1]);
    EXPECT_LT(top[1], top[2]);
    EXPECT_LT(top[2], 0.3f) << "a hop, not a flight";
}

TEST(CrowdMotion, TheSeatedCrowdMovesInTwoLooksAndTakesModesByNumber) {
    test::FightSceneFixture f;
    f.preset({});
    f.build();
    Entity* crowdEntity = f.scene().findAny("Crowd");
    ASSERT_NE(crowdEntity, nullptr);
    CrowdMotion& crowd = *crowdEntity->get<CrowdMotion>();
    ASSERT_EQ(static_cast<int>(crowd.members.size()), ArenaArt::crowdSize());
    EXPECT_GT(crowd.members.size(), 150u);
    std::set<std::string> meshes;
    for (const auto& m : crowd.members) {
        const Renderable& r = *m.figure->get<Renderable>();
        meshes.insert(r.mesh);
        EXPECT_EQ(r.instanceGroup, "Crowd");
        // Seated around the ring, beyond the barrier, facing the ring.
        const Vec3 at = m.figure->transform().position();
        EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), 6.0f);
        // The vector from the ring's centre to the seat points outward, so a negative result means
        // facing in. The limit of -0.6 allows about 53 degrees either side of the centre.
        EXPECT_LT(glm::dot(m.figure->transform().forward(), glm::normalize(Vec3(at.x, 0, at.z))),
                  -0.6f);
    }
    // Comparing whole sets asks for both meshes to be in use and for no third one.
    EXPECT_EQ(meshes, (std::set<std::string>{kCrowdMeshA, kCrowdMeshB}));

    // The first change of mode goes through the message by name with a number, the second is a
    // direct call, so both ways in are covered.
    crowdEntity->SendMessage("SetMode", OpArg::ofInt(2));
    EXPECT_EQ(crowd.mode(), CrowdMotion::Mode::Cheer);
    f.warnings.clear();
    crowd.SetMode(3);
    EXPECT_EQ(crowd.mode(), CrowdMotion::Mode::Cheer) << "an unknown mode changes nothing";
    EXPECT_EQ(f.warnings.size(), 1u);
    f.frames(7);
    // Each figure's height is measured from its own stored seat, so raised rows do not count as
    // lifted. More than a quarter must be over 5 cm up at this one moment, which leaves room for
    // members who are out of step with each other.
    int lifted = 0;
    for (const auto& m : crowd.members) {
        const float dy = m.figure->transform().localPosition.y - m.seat.y;
        EXPECT_GE(dy, 0.0f);
        lifted += dy > 0.05f;
    }
    EXPECT_GT(lifted, static_cast<int>(crowd.members.size()) / 4) << "the cheer lifts them";
}

// Both families of names count from 1 while wrestlers count from 0, so "Portrait11" and "E11" are
// both wrestler 10. Numbers out of range, trailing letters, a sign or a missing number give -1,
// and "Elephant" shows that a leading E is not enough.
TEST(PortraitCard, SpriteNamesMapToWrestlers) {
    const struct {
        const char* sprite;
        int wrestler;
    } cases[] = {{"Portrait01", 0}, {"Portrait11", 10}, {"E1", 0},          {"E11", 10},
                 {"E12", -1},       {"Portrait00", -1}, {"Portrait1x", -1}, {"", -1},
                 {"Elephant", -1},  {"E", -1},          {"Portrait", -1},   {"E-3", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PortraitCard::wrestlerOf(c.sprite), c.wrestler) << '"' << c.sprite << '"';
}

// One wrestler goes by three numbers here: player id 3 is index 3 on the card but sprite
// "Portrait04", and the opponent "E10" is index 9.
TEST(PortraitCard, CardsShowTheFightersAndThePartnersStayBlank) {
    test::MatchPreset preset;
    preset.playerId = 3;
    preset.enemy1 = "E10";
    test::FightSceneFixture f;
    f.preset(preset);
    f.build();
    f.frames(2);
    auto image = [&](const char* name) { return f.scene().findAny(name)->get<UiImage>(); };
    auto card = [&](const char* name) { return f.scene().findAny(name)->get<PortraitCard>(); };
    EXPECT_EQ(card("PortraitP1")->shown(), 3);
    EXPECT_EQ(card("PortraitE1")->shown(), 9);
    EXPECT_EQ(image("PortraitP1")->sprite, "Portrait04");
    EXPECT_EQ(image("PortraitE1")->color, Vec4(1.0f)) << "the rendered portrait in its own colours";
    for (const char* partner : {"PortraitP2", "PortraitE2"})
        EXPECT_EQ(image(partner)->color.w, 0.0f) << partner;
    // A name of nobody greys the card out rather than showing someone else.
    image("PortraitE2")->sprite = "E12";
    // One frame is enough for the card to notice that its image's sprite has changed; nothing
    // tells it directly.
    f.frames(1);
    EXPECT_EQ(card("PortraitE2")->shown(), -1);
    // An unknown name stays visible, unlike the empty partner slots above, whose alpha is 0.
    EXPECT_GT(image("PortraitE2")->color.w, 0.0f);
}

// Every sprite the HUD can ask for has a portrait camera looking at that wrestler's head, and
// the studio stays out of the game.
TEST(PortraitStudio, EverySpriteHasACameraOnItsWrestlersHead) {
    test::FightSceneFixture f;
    f.build();
    Entity* studio = f.scene().findAny("PortraitStudio");
    ASSERT_NE(studio, nullptr);
    EXPECT_FALSE(studio->activeInHierarchy());
    // The two naming families are joined: the portraits listed in the profiles and "E1" up to the
    // last wrestler. A sprite in either family without a camera stops the test at its name.
    std::vector<std::string> sprites;
    for (const auto& p : wrestlerProfiles()) sprites.push_back(p.portrait);
    for (int i = 1; i <= kWrestlerCount; ++i) sprites.push_back("E" + std::to_string(i));
    for (const std::string& sprite : sprites) {
        const Camera* cam = nullptr;
        // The cameras sit exactly two levels down, studio then model then camera, and the parent
        // read below counts on that.
        for (Entity* e : studio->children())
            for (Entity* c : e->children())
                if (const Camera* k = c->get<Camera>(); k && k->targetSprite == sprite) cam = k;
        ASSERT_NE(cam, nullptr) << sprite;
        const int who = PortraitCard::wrestlerOf(sprite);
        const Entity* model = cam->entity().parent();
        ASSERT_NE(model, nullptr);
        // The store names no wrestler, so the player is the first: his double's card has a
        // model of its own, in the alternate gear.
        const bool double_ = sprite == "E1";
        // "E3" maps to wrestler 2 and so to "PortraitModel3", while "E1" needs
        // "PortraitModel1Alternate" and "Portrait01" the plain "PortraitModel1".
        EXPECT_EQ(model->name(),
                  "PortraitModel" + std::to_string(who + 1) + (double_ ? "Alternate" : ""))
            << sprite;
        const Entity* head = model->findDeep("Head");
        ASSERT_NE(head, nullptr);
        const Vec3 eye = cam->entity().transform().position();
        const Vec3 toHead = glm::normalize(head->transform().position() - eye);
        // A dot product of 0.99 keeps the head within about 8 degrees of the middle of the
        // picture.
        EXPECT_GT(glm::dot(cam->entity().transform().forward(), toHead), 0.99f) << sprite;
        EXPECT_NEAR(glm::distance(eye, head->transform().position()), kPortraitDistanceM, 0.1f);
    }
    EXPECT_NE(Camera::main(f.scene()), nullptr);
    // An empty target sprite marks the camera that draws the game; a portrait camera chosen as the
    // main one would carry a sprite's name.
    EXPECT_TRUE(Camera::main(f.scene())->targetSprite.empty());
}

// "No_Enemy" is a valid setting and names the first wrestler, so the name is never left blank.
// Each case builds its own scene, so no name carries over from the one before.
TEST(FightNames, TheOpponentIsNamedFromTheTable) {
    const struct {
        const char* enemy;
        int wrestler;
    } cases[] = {{"E1", 0}, {"E3", 2}, {"E11", 10}, {"No_Enemy", 0}};
    for (const auto& c : cases) {
        test::MatchPreset preset;
        preset.enemy1 = c.enemy;
        test::FightSceneFixture f;
        f.preset(preset);
        f.build();
        EXPECT_EQ(f.settings().Player2Name,
                  wrestlerProfiles()[static_cast<std::size_t>(c.wrestler)].displayName)
            << c.enemy;
    }
}

// The HUD names the two wrestlers in the ring, on the banners from the start and on the bars
// once the names show, never a stand-in.
TEST(FightNames, TheHudShowsTheWrestlersInTheRing) {
    // The last case adds a partner and a second opponent, so a HUD that took its names from the
    // wrong man of a pair would show it.
    const struct {
        int playerId;
        const char* enemy;
        int enemyWrestler;
        int players;
    } cases[] = {{0, "E3", 2, 1}, {4, "E11", 10, 1}, {10, "E1", 0, 2}};
    auto upper = [](std::string t) {
        // toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemy);
        test::MatchPreset preset;
        preset.playerId = c.playerId;
        preset.enemy1 = c.enemy;
        preset.players = c.players;
        if (c.players == 2) {
            preset.enemy2 = "E5";
            preset.partner = 3;
        }
        test::FightSceneFixture f;
        f.preset(preset);
        f.build();
        const std::string me = wrestlerProfiles()[static_cast<std::size_t>(c.playerId)].displayName;
        const std::string them =
            wrestlerProfiles()[static_cast<std::size_t>(c.enemyWrestler)].displayName;
        auto text = [&](const char* label) {
            return f.scene().findAny(label)->get<UiText>()->text;
        };
        EXPECT_EQ(text("PlayerBanner"), me);
        EXPECT_EQ(text("EnemyBanner"), them);
        // The banners are read straight after the build, but the bars only after this wait, as
        // their names appear later.
        f.seconds(2.1f);
        EXPECT_EQ(text("PlayerNamePlain"), upper(me));
        EXPECT_EQ(text("EnemyNamePlain"), upper(them));
        // The spacing is applied before the upper-casing, in case it depends on where the capitals
        // stand. The opponent's "(AI)" is added after both and so is not spaced out.
        EXPECT_EQ(text("PlayerName"), upper(FKManage::spaced(me)));
        EXPECT_EQ(text("EnemyName"), upper(FKManage::spaced(them)) + "(AI)")
            << "the opponent's own logic steers it";
    }
}

// The walk-in's big names stand until the bell, then fade out for good.
TEST(NameBanners, StandUntilTheBellThenFadeOut) {
    test::FightSceneFixture f;
    f.build();
    // The wait has to stay shorter than the walk-in: the assertion on RoundStarted stops the test
    // if the bell has already gone, since the banners would then be fading.
    f.seconds(2.0f);
    Entity* banner = f.scene().findAny("EnemyBanner");
    ASSERT_NE(banner, nullptr);
    Entity* settings = f.scene().findAny("GameSettings");
    ASSERT_NE(settings, nullptr);
    const FKManage* fight = settings->get<FKManage>();
    ASSERT_NE(fight, nullptr);
    ASSERT_FALSE(fight->RoundStarted);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_FALSE(banner->get<UiText>()->text.empty());
    EXPECT_GT(banner->get<UiText>()->color.w, 0.9f);
    ASSERT_TRUE(f.until([&] { return fight->RoundStarted; }, 10.0f));
    // The two waits add up to one and a half fade times after the bell. The first lands mid-fade,
    // where the banner is active but already below 0.9 alpha; the second goes well past the end,
    // where both banners must be switched off and not merely transparent.
    f.seconds(NameBanners::kFadeSec * 0.5f);
    EXPECT_TRUE(banner->activeInHierarchy()) << "half way through the fade";
    EXPECT_LT(banner->get<UiText>()->color.w, 0.9f);
    f.seconds(NameBanners::kFadeSec);
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_FALSE(f.scene().findAny("PlayerBanner")->activeInHierarchy());
}

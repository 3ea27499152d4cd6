// The fight camera over whole autoplay matches, frame by frame, as the player sees them: during
// free fighting the camera stands inside the cage, both fighters' heads and feet are on screen
// at 16:9 and at 19.5:9, a post, a pad, a rope, a cage bar or the crowd never stands between the
// lens and a fighter's chest for long, and no fighter's body is ever outside the ropes. The view
// crosses the fighters' line, so they stand side by side rather than one behind the other, and
// the nearer one's body never covers most of the farther one's on screen for more than a moment.
// The figures of every run are printed so a change to the camera can be judged by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "WatchedMatch.h"
#include "content/CameraSightline.h"
#include "content/RingArt.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/User_Stats.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/Scene.h"

using namespace tb;

namespace {

constexpr float kCageHalfM = 3.95f;  // the cage's walls, as the ring is built
constexpr float kCageTopM = 3.2f;
constexpr float kHeadTopAboveJointM = 0.22f;
constexpr float kAspect16x9 = 16.0f / 9.0f;
constexpr float kAspect19x9 = 19.5f / 9.0f;
constexpr int kFlightFrames = 90;  // the knock-out's camera flight, and a little
constexpr float kBodyHalfWidthM = 0.3f;
constexpr float kCrossingDeg = 35.0f;  // a view at least this far off the fighters' line
constexpr float kCoveredShare = 0.5f;  // "most" of the farther body's box on screen
// Closer than this their bodies overlap in the ring itself (a clinch, a pin in the corner):
// from any side one box covers most of the other, so the cover measure skips those frames.
constexpr float kClinchM = 0.4f;

struct Figures {
    int freeFrames = 0;
    int outOfFrame16 = 0;  // frames with a head or a foot off screen at 16:9
    int outOfFrame19 = 0;  // the same at 19.5:9
    int outsideCage = 0;   // frames with the camera outside the cage's box
    int longestBlockedFrames = 0;
    std::string longestBlocker;
    float worstExcursionM = 0.0f;  // a free-fight body beyond the ropes' line
    float worstComboExcursionM = 0.0f;
    float worstCameraOutM = 0.0f;
    // Exchanges and the round end, where the camera follows the combo bodies.
    int exchangeFrames = 0;
    int exchangeOutOfFrame16 = 0;
    int outsideCageAny = 0;
    int roundEndFrames = 0;  // after the knock-out's flight has landed
    int roundEndOutOfFrame = 0;
    float worstCameraOutAnyM = 0.0f;
    int alongLine = 0;  // free-fight frames viewed less than kCrossingDeg off the fighters' line
    int coveredFrames = 0;  // free-fight frames with one body's box covering most of the other's
    int longestCoveredFrames = 0;

    void merge(const Figures& o) {
        freeFrames += o.freeFrames;
        outOfFrame16 += o.outOfFrame16;
        outOfFrame19 += o.outOfFrame19;
        outsideCage += o.outsideCage;
        if (o.longestBlockedFrames > longestBlockedFrames) {
            longestBlockedFrames = o.longestBlockedFrames;
            longestBlocker = o.longestBlocker;
        }
        worstExcursionM = std::max(worstExcursionM, o.worstExcursionM);
        worstComboExcursionM = std::max(worstComboExcursionM, o.worstComboExcursionM);
        worstCameraOutM = std::max(worstCameraOutM, o.worstCameraOutM);
        exchangeFrames += o.exchangeFrames;
        exchangeOutOfFrame16 += o.exchangeOutOfFrame16;
        outsideCageAny += o.outsideCageAny;
        roundEndFrames += o.roundEndFrames;
        roundEndOutOfFrame += o.roundEndOutOfFrame;
        worstCameraOutAnyM = std::max(worstCameraOutAnyM, o.worstCameraOutAnyM);
        alongLine += o.alongLine;
        coveredFrames += o.coveredFrames;
        longestCoveredFrames = std::max(longestCoveredFrames, o.longestCoveredFrames);
    }
};

// An obstacle's bounds with its name, for the report.
struct Box {
    content::CameraSightline::Box bounds;
    std::string name;
};

Box boxOf(const Renderable& r) {
    return {content::CameraSightline::boxOf(r), r.entity().name()};
}

bool crosses(const Vec3& from, const Vec3& to, const Box& b) {
    return content::CameraSightline::crosses(from, to, b.bounds);
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// What can stand in the camera's way: the ring's posts and pads, its ropes, the cage and the
// crowd. Read once per match: all of them stand still.
std::vector<Box> blockers(const Scene& scene) {
    std::vector<Box> out;
    for (const auto& e : scene.entities()) {
        if (!e->activeInHierarchy()) continue;
        const std::string& n = e->name();
        if (!(startsWith(n, "Post") || startsWith(n, "Turnbuckle") || startsWith(n, "RopeArt") ||
              startsWith(n, "CageBar") || n == "Fan"))
            continue;
        if (const Renderable* r = e->get<Renderable>()) out.push_back(boxOf(*r));
    }
    return out;
}

Vec3 posed(const Entity& e) {
    return Vec3(Renderable::posedWorldMatrix(e)[3]);
}

bool onScreen(const Mat4& viewProj, const Vec3& p) {
    const Vec4 c = viewProj * Vec4(p, 1.0f);
    if (c.w <= 0.0f) return false;
    return std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && c.z >= -c.w && c.z <= c.w;
}

float beyondRopes(const Vec3& p) {
    return std::max(std::max(std::abs(p.x), std::abs(p.z)) - content::kRingInsideHalfM, 0.0f);
}

struct Fighter {
    Entity* body;
    Vec3 feet, head, chest;
};

Fighter look(Entity* body) {
    Fighter f{body, body->transform().position(), {}, {}};
    const Entity* head = body->findDeep("Head");
    const Entity* chest = body->findDeep("Chest");
    f.head =
        head ? posed(*head) + Vec3(0.0f, kHeadTopAboveJointM, 0.0f) : f.feet + Vec3(0, 1.9f, 0);
    f.chest = chest ? posed(*chest) : f.feet + Vec3(0.0f, 1.3f, 0.0f);
    return f;
}

// Degrees between the horizontal view and the line through both fighters' feet, 0 to 90.
float offLineDeg(const Vec3& view, const Vec3& a, const Vec3& b) {
    const Vec2 v(view.x, view.z), line(b.x - a.x, b.z - a.z);
    if (glm::length(v) < 1e-4f || glm::length(line) < 1e-4f) return 90.0f;
    const float c = std::abs(glm::dot(glm::normalize(v), glm::normalize(line)));
    return std::acos(std::min(c, 1.0f)) * kRadToDeg;
}

// A fighter's upright box, feet to head, on screen in normalised device units.
struct ScreenRect {
    Vec2 lo{1e9f}, hi{-1e9f};
    float area() const { return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f); }
};

ScreenRect screenBox(const Mat4& viewProj, const Vec3& feet, float topY) {
    ScreenRect r;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p(feet.x + ((corner & 1) ? kBodyHalfWidthM : -kBodyHalfWidthM),
                     (corner & 2) ? topY : feet.y,
                     feet.z + ((corner & 4) ? kBodyHalfWidthM : -kBodyHalfWidthM));
        const Vec4 c = viewProj * Vec4(p, 1.0f);
        const Vec2 ndc = Vec2(c) / std::max(c.w, 1e-3f);
        r.lo = glm::min(r.lo, ndc);
        r.hi = glm::max(r.hi, ndc);
    }
    return r;
}

// The share of the farther fighter's box that the nearer one's box covers on screen.
float coveredShare(const Mat4& viewProj, const Vec3& eye, const Fighter& a, const Fighter& b) {
    const bool aNearer = glm::length(a.chest - eye) < glm::length(b.chest - eye);
    const Fighter& nearer = aNearer ? a : b;
    const Fighter& farther = aNearer ? b : a;
    const ScreenRect n = screenBox(viewProj, nearer.feet, nearer.head.y);
    const ScreenRect f = screenBox(viewProj, farther.feet, farther.head.y);
    ScreenRect both;
    both.lo = glm::max(n.lo, f.lo);
    both.hi = glm::min(n.hi, f.hi);
    return f.area() > 0.0f ? both.area() / f.area() : 0.0f;
}

// One match of the autoplay at a screen size; the camera's lens takes the screen's shape.
Figures playMatch(std::uint64_t seed, Vec2 screen) {
    // One folder per screen too: ctest runs the screens side by side.
    const auto dir = std::filesystem::path(TB_TEST_BINARY_DIR) / "camera-framing" /
                     (std::to_string(static_cast<int>(screen.x)) + "x" +
                      std::to_string(static_cast<int>(screen.y))) /
                     std::to_string(seed);
    test::WatchedMatch match(seed, dir);
    Engine& engine = match.engine;
    engine.module<Input>().setScreenSize(screen);

    Figures fig;
    std::vector<Box> pieces;
    const void* sceneSeen = nullptr;
    int blockedRun[2] = {0, 0};
    int coveredRun = 0;
    int roundEndFrames = 0;
    while (match.running()) {
        if (Scene* s = engine.scene())
            if (Camera* cam = Camera::main(*s)) cam->aspect = screen.x / screen.y;
        match.step();
        Scene* scene = engine.scene();
        const LevelManager* lm = LevelManager::level_Manager.get();
        const ComboManager* cm = ComboManager::cm_Instance.get();
        const Camera* cam = scene ? Camera::main(*scene) : nullptr;
        if (!lm || !cm || !cam) continue;
        if (scene != sceneSeen) {
            sceneSeen = scene;
            pieces.clear();
        }
        Entity* p = lm->playerBody();
        Entity* e = lm->enemyBody();
        Entity* pc = lm->playerComboBody();
        Entity* ec = lm->enemyComboBody();
        for (Entity* c : {pc, ec})
            if (c && c->activeInHierarchy() && p && p->activeInHierarchy() == false)
                fig.worstComboExcursionM =
                    std::max(fig.worstComboExcursionM, beyondRopes(c->transform().position()));
        const bool freeFighting = p && e && p->activeInHierarchy() && e->activeInHierarchy() &&
                                  !cm->isRoundEned && cm->winnerPerson.empty();
        const bool exchange = !freeFighting && cm->winnerPerson.empty() && pc && ec &&
                              pc->activeInHierarchy() && ec->activeInHierarchy();
        if (exchange || !cm->winnerPerson.empty()) {
            const Vec3 eye = cam->entity().transform().position();
            const float out = std::max({std::abs(eye.x) - kCageHalfM, std::abs(eye.z) - kCageHalfM,
                                        eye.y - kCageTopM, -eye.y});
            fig.worstCameraOutAnyM = std::max(fig.worstCameraOutAnyM, out);
            if (out > 0.0f) ++fig.outsideCageAny;
        }
        if (!cm->winnerPerson.empty() && pc && ec) {
            // The end shot: both, the winner up to his raised fists, once the flight has landed.
            if (++roundEndFrames > kFlightFrames) {
                ++fig.roundEndFrames;
                const Mat4 vp = glm::perspective(cam->fieldOfViewDeg * kDegToRad,
                                                 screen.x / screen.y, cam->nearClip, cam->farClip) *
                                cam->viewMatrix();
                bool all = true;
                for (const Entity* body : {pc, ec}) {
                    const Vec3 feet = body->transform().position();
                    all = all && onScreen(vp, feet) && onScreen(vp, feet + Vec3(0, 2.2f, 0));
                }
                if (!all) ++fig.roundEndOutOfFrame;
            }
        }
        if (exchange) {
            ++fig.exchangeFrames;
            const Mat4 vp = glm::perspective(cam->fieldOfViewDeg * kDegToRad, kAspect16x9,
                                             cam->nearClip, cam->farClip) *
                            cam->viewMatrix();
            const Fighter both[2] = {look(pc), look(ec)};
            bool all = true;
            for (const Fighter& f : both) all = all && onScreen(vp, f.feet) && onScreen(vp, f.head);
            if (!all) ++fig.exchangeOutOfFrame16;
        }
        if (!freeFighting) {
            blockedRun[0] = blockedRun[1] = 0;
            coveredRun = 0;
            continue;
        }
        if (pieces.empty()) pieces = blockers(*scene);
        ++fig.freeFrames;

        const Vec3 eye = cam->entity().transform().position();
        const float out = std::max({std::abs(eye.x) - kCageHalfM, std::abs(eye.z) - kCageHalfM,
                                    eye.y - kCageTopM, -eye.y});
        if (out > 0.0f) ++fig.outsideCage;
        fig.worstCameraOutM = std::max(fig.worstCameraOutM, out);

        const Fighter both[2] = {look(p), look(e)};
        const Mat4 view = cam->viewMatrix();
        const Vec3 viewDir = cam->entity().transform().forward();
        if (offLineDeg(viewDir, both[0].feet, both[1].feet) < kCrossingDeg) ++fig.alongLine;
        const Mat4 viewProj16 = glm::perspective(cam->fieldOfViewDeg * kDegToRad, kAspect16x9,
                                                 cam->nearClip, cam->farClip) *
                                view;
        const float apart =
            glm::length(Vec2(both[0].feet.x - both[1].feet.x, both[0].feet.z - both[1].feet.z));
        const bool covered =
            apart >= kClinchM && coveredShare(viewProj16, eye, both[0], both[1]) > kCoveredShare;
        coveredRun = covered ? coveredRun + 1 : 0;
        if (coveredRun > 0) ++fig.coveredFrames;
        fig.longestCoveredFrames = std::max(fig.longestCoveredFrames, coveredRun);
        for (float aspect : {kAspect16x9, kAspect19x9}) {
            const Mat4 vp = glm::perspective(cam->fieldOfViewDeg * kDegToRad, aspect, cam->nearClip,
                                             cam->farClip) *
                            view;
            bool all = true;
            for (const Fighter& f : both) all = all && onScreen(vp, f.feet) && onScreen(vp, f.head);
            if (!all) ++(aspect == kAspect16x9 ? fig.outOfFrame16 : fig.outOfFrame19);
            if (!all && getenv("TB_FRAMING_DEBUG"))
                std::printf(
                    "off frame %lld aspect %.2f eye (%.2f %.2f %.2f) p feet (%.2f %.2f %.2f) head "
                    "(%.2f %.2f %.2f) e feet (%.2f %.2f %.2f) head (%.2f %.2f %.2f) fov %.1f\n",
                    match.frames(), aspect, eye.x, eye.y, eye.z, both[0].feet.x, both[0].feet.y,
                    both[0].feet.z, both[0].head.x, both[0].head.y, both[0].head.z, both[1].feet.x,
                    both[1].feet.y, both[1].feet.z, both[1].head.x, both[1].head.y, both[1].head.z,
                    cam->fieldOfViewDeg);
        }
        for (int i = 0; i < 2; ++i) {
            fig.worstExcursionM = std::max(fig.worstExcursionM, beyondRopes(both[i].feet));
            const Box* hit = nullptr;
            for (const Box& b : pieces)
                if (crosses(eye, both[i].chest, b)) {
                    hit = &b;
                    break;
                }
            blockedRun[i] = hit ? blockedRun[i] + 1 : 0;
            if (blockedRun[i] > fig.longestBlockedFrames) {
                fig.longestBlockedFrames = blockedRun[i];
                fig.longestBlocker = hit->name;
            }
        }
    }
    match.finish();
    return fig;
}

void print(const char* label, const Figures& f) {
    std::printf(
        "camera framing %s: free-fight frames=%d out-of-frame 16:9=%d 19.5:9=%d camera outside "
        "cage=%d (worst %.2f m) longest occlusion=%d frames (%.2f s, %s) worst body excursion=%.3f "
        "m "
        "worst combo-body excursion=%.3f m; exchanges and round end: frames=%d out-of-frame "
        "16:9=%d camera outside cage=%d (worst %.2f m); end shot: frames=%d with a wrestler "
        "off screen=%d; along the fighters' line=%d frames (%.1f %%), one covering the other=%d "
        "frames (longest %.2f s)\n",
        label, f.freeFrames, f.outOfFrame16, f.outOfFrame19, f.outsideCage, f.worstCameraOutM,
        f.longestBlockedFrames, f.longestBlockedFrames * kHeadlessFrameSec,
        f.longestBlocker.empty() ? "-" : f.longestBlocker.c_str(), f.worstExcursionM,
        f.worstComboExcursionM, f.exchangeFrames, f.exchangeOutOfFrame16, f.outsideCageAny,
        f.worstCameraOutAnyM, f.roundEndFrames, f.roundEndOutOfFrame, f.alongLine,
        f.freeFrames ? 100.0f * static_cast<float>(f.alongLine) / static_cast<float>(f.freeFrames)
                     : 0.0f,
        f.coveredFrames, f.longestCoveredFrames * kHeadlessFrameSec);
}

}  // namespace

struct ScreenCase {
    const char* name;
    Vec2 size;
};

class CameraFraming : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraFraming, BothFightersInViewFromInsideTheCageAndInsideTheRopes) {
    constexpr int kSeeds = 8;
    const ScreenCase c = GetParam();
    Figures all;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const Figures f = playMatch(static_cast<std::uint64_t>(seed), c.size);
        print((std::string(c.name) + " seed " + std::to_string(seed)).c_str(), f);
        all.merge(f);
    }
    print((std::string(c.name) + " all").c_str(), all);
    ASSERT_GT(all.freeFrames, kSeeds * 60 * 20) << "the matches had free fighting to look at";
    EXPECT_EQ(all.outsideCage, 0);
    // The camera eases; a sudden throw may take a fighter to the edge of the picture for a few
    // frames before it catches up, but never for long.
    const int outOfFrame = c.size.x / c.size.y > 2.0f ? all.outOfFrame19 : all.outOfFrame16;
    EXPECT_LE(outOfFrame, all.freeFrames / 200) << "under half a percent of the fight";
    EXPECT_LE(all.outOfFrame19, all.outOfFrame16 + all.freeFrames / 200);
    EXPECT_LT(all.longestBlockedFrames * kHeadlessFrameSec, 0.5f);
    EXPECT_LE(all.worstExcursionM, 0.0f);
    EXPECT_EQ(all.outsideCageAny, 0) << "nor during exchanges and the round end";
    ASSERT_GT(all.roundEndFrames, 0);
    EXPECT_LE(all.roundEndOutOfFrame, all.roundEndFrames / 20);
    // Side by side, not one behind the other.
    EXPECT_LE(all.alongLine, all.freeFrames / 20) << "the view crosses the fighters' line";
    EXPECT_LT(all.longestCoveredFrames * kHeadlessFrameSec, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFraming,
                         ::testing::Values(ScreenCase{"1280x720", {1280.0f, 720.0f}},
                                           ScreenCase{"2340x1080", {2340.0f, 1080.0f}}),
                         [](const auto& screen) {
                             return std::string("Screen") + screen.param.name;
                         });

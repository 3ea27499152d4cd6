// Particle billboards: only playing effects draw, a burst starts at its emitter and spreads,
// a replay at the same elapsed time gives the same particles, a loop keeps some alive.
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/ParticleVisual.h"
#include "platform/scene/SceneBuilder.h"
#include "render/ParticleBillboards.h"

using namespace tb;
using tb::render::Billboard;
using tb::render::ParticleBillboards;

namespace {

// Effects are played in a loaded scene, time is advanced by whole frames, and the billboards built
// at that moment are inspected. One effect is a single burst away from the origin, the other a
// loop at the origin with default visuals. Building starts from an empty list each time and reads
// the scene as it stands, so two builds without a frame between them can be compared directly.
struct Fixture : ::testing::Test {
    Engine engine;
    Fixture() {
        engine.registerScene("Fx", [](Scene& s) {
            SceneBuilder b(s);
            b.entity("Hit")
                .at({1, 2, 3})
                .with<ParticleEffect>([](ParticleEffect& p) { p.durationSec = 1.0f; })
                .with<ParticleVisual>([](ParticleVisual& v) {
                    v.count = 16;
                    // Without gravity the particles' distance from the emitter comes from their
                    // own speed, which keeps the later bound simple.
                    v.gravityMPerSec2 = 0.0f;
                });
            b.entity("Crowd flash").at({0, 0, 0}).with<ParticleEffect>([](ParticleEffect& p) {
                p.durationSec = 1.0f;
                p.loop = true;
            });
        });
        engine.loadSceneNow("Fx");
    }
    // The lookup has to reach inactive entities too, since the last test plays an effect after
    // deactivating its entity.
    ParticleEffect& fx(const char* name) {
        return *engine.scene()->findAny(name)->get<ParticleEffect>();
    }
    std::vector<Billboard> build() {
        std::vector<Billboard> out;
        ParticleBillboards::build(*engine.scene(), out);
        return out;
    }
    void run(float sec) {
        // The small margin stops rounding in the summed time from adding an extra frame; run(0.5f)
        // is meant to be 30 frames.
        for (float t = 0; t < sec - 1e-4f; t += kHeadlessFrameSec)
            engine.runFrame(kHeadlessFrameSec);
    }
};

}  // namespace

TEST_F(Fixture, BurstSpreadsFromItsEmitterThenEnds) {
    EXPECT_TRUE(build().empty()) << "nothing plays yet";
    fx("Hit").Play();
    std::vector<Billboard> start = build();
    ASSERT_EQ(start.size(), 16u);
    for (const Billboard& b : start)
        EXPECT_LT(glm::distance(Vec3(b.centreSize), Vec3(1, 2, 3)), 1e-4f);

    run(0.5f);
    const std::vector<Billboard> mid = build();
    // Both lists must have the same length, because the loop compares particle i with its own
    // earlier state.
    ASSERT_EQ(mid.size(), 16u);
    float nearest = 1e9f;
    for (std::size_t i = 0; i < mid.size(); ++i) {
        nearest = std::min(nearest, glm::distance(Vec3(mid[i].centreSize), Vec3(1, 2, 3)));
        EXPECT_LT(mid[i].centreSize.w, start[i].centreSize.w) << "shrinks with age";
        EXPECT_LT(mid[i].color.w, start[i].color.w) << "fades with age";
    }
    // The slowest particle moves at 1.25 m/s and covers about 0.625 m in half a second, well
    // beyond this bound.
    EXPECT_GT(nearest, 0.3f) << "every particle moved out (speed 2.5 m/s ± 50 %)";
    EXPECT_EQ(build()[3].centreSize, mid[3].centreSize) << "the same time draws the same particles";

    // The total is now 1.1 s, just past the burst's one second duration.
    run(0.6f);
    EXPECT_TRUE(build().empty()) << "a finished burst draws nothing";
}

TEST_F(Fixture, LoopStaggersBirthsAndStopsOnStop) {
    fx("Crowd flash").Play();
    // Two and a half durations, so the effect has already looped and is in mid-cycle.
    run(2.5f);
    const std::vector<Billboard> looping = build();
    ASSERT_EQ(looping.size(), 24u) << "the default visual";
    float youngest = 1e9f, oldest = 0.0f;
    for (const Billboard& b : looping) {
        // The emitter is at the origin, so the length of the centre is the distance travelled and
        // stands in for age.
        youngest = std::min(youngest, glm::length(Vec3(b.centreSize)));
        oldest = std::max(oldest, glm::length(Vec3(b.centreSize)));
    }
    EXPECT_LT(youngest, 0.5f * oldest) << "births spread over the loop";
    fx("Crowd flash").Stop();
    EXPECT_TRUE(build().empty());
    engine.scene()->find("Hit")->SetActive(false);
    fx("Hit").Play();
    EXPECT_TRUE(build().empty()) << "an inactive effect does not play";
}

// A thousand scene loads with work pending at random points: nothing may run for a
// component that is gone, and nothing may leak. The sanitizer build makes a stale resume fatal.
#include <gtest/gtest.h>

#include <set>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

std::set<const Component*> gLive;
int gRanWhileDead = 0;
int gRan = 0;

struct Busy : Component {
    void Awake() override { gLive.insert(this); }
    void OnDestroy() override { gLive.erase(this); }
    void check() {
        ++gRan;
        if (!gLive.count(this)) ++gRanWhileDead;
    }
    void Fire() {
        check();
        // Work that spawns more work and more entities while scenes come and go.
        if (engine().random().rangeInclusive(0, 3) == 0)
            Invoke("Fire", engine().random().range(0.0f, 0.1f));
        if (engine().random().rangeInclusive(0, 7) == 0) {
            Entity& child = scene().create("spawned", &entity());
            child.add<Busy>();
        }
        if (engine().random().rangeInclusive(0, 9) == 0) scene().destroy(entity());
    }
    Co Sequence(float wait) {
        co_await Wait{wait};
        check();
        co_await NextFrame{};
        check();
        co_await WaitRealtime{wait};
        check();
    }
    void Update() override {
        Random& r = engine().random();
        if (r.rangeInclusive(0, 5) == 0) Invoke("Fire", r.range(0.0f, 0.2f));
        if (r.rangeInclusive(0, 5) == 0) StartCoroutine(Sequence(r.range(0.0f, 0.2f)));
        if (r.rangeInclusive(0, 20) == 0) entity().SetActive(false);
        if (r.rangeInclusive(0, 40) == 0) engine().loadScene(r.rangeInclusive(0, 1));
    }
    TB_OPS(Component, Busy, t.add("Fire", &Self::Fire);)
};

void build(Scene& s) {
    SceneBuilder b(s);
    for (int i = 0; i < 12; ++i) {
        auto e = b.entity("busy" + std::to_string(i));
        e.with<Busy>();
        e.child("kid").with<Busy>();
    }
}

}  // namespace

TEST(SceneChurn, ThousandLoadsLeaveNothingBehind) {
    Engine e;
    e.random().reseed(42);
    e.registerScene("a", build);
    e.registerScene("b", build);
    e.loadSceneNow("a");
    const std::size_t startEntities = e.scene()->entityCount();
    const std::size_t startComponents = e.scene()->componentCount();

    int loads = 0;
    std::string lastScene;
    const Scene* lastPtr = nullptr;
    while (loads < 1000) {
        e.runFrame(e.random().range(0.0f, 0.05f));
        if (e.scene() != lastPtr) {
            lastPtr = e.scene();
            ++loads;
        }
        // Now and then a load from outside a frame, as a front-end would do it.
        if (e.random().rangeInclusive(0, 30) == 0) {
            e.loadSceneNow(e.random().rangeInclusive(0, 1) ? "a" : "b");
            lastPtr = e.scene();
            ++loads;
        }
    }
    EXPECT_EQ(gRanWhileDead, 0);
    EXPECT_GT(gRan, 1000) << "the churn must actually run pending work";

    e.loadSceneNow("a");
    EXPECT_EQ(e.scene()->entityCount(), startEntities);
    EXPECT_EQ(e.scene()->componentCount(), startComponents);
    EXPECT_EQ(gLive.size(), startComponents);
    e.unloadScene();
    EXPECT_TRUE(gLive.empty());
    EXPECT_EQ(e.scheduler().pendingCalls(), 0u);
    EXPECT_EQ(e.scheduler().pendingWaits(), 0u);
}

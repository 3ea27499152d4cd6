// Names content binds and nothing answers: a check over a scene finds each one, and while the
// game runs each is noted once per (entity, component, name) and logged once in debug builds.
// A broadcast that needs no receiver is none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PathFollower.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/UnansweredNames.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventTrigger.h"

using namespace tb;

namespace {

// Answers "Known", while nothing in these tests adds an operation called "Knwon", "Missing",
// "Arrived" or "Nope". The count shows that a call really got here, not just that no fault was
// noted.
struct Answers : Component {
    int known = 0;
    void Known() { ++known; }
    TB_OPS(Component, Answers, t.add("Known", &Self::Known);)
};

// Builds a controller with one state playing one looping clip. Its two events differ only in
// whether the entity's Answers has the operation, so one clip covers both outcomes.
ControllerPtr controllerWithEvents() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "wave";
    clip->lengthSec = 0.5f;
    clip->loop = true;
    clip->events = {{"Known", 0.1f, {}}, {"Missing", 0.2f, {}}};
    clip->sortKeys();
    AnimatorControllerDesc d;
    d.name = "Waver";
    AnimatorStateDesc s;
    s.name = "Wave";
    s.motion = MotionKind::Clip;
    s.clip = clip;
    d.states.push_back(s);
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    // EXPECT and not ASSERT: a fatal assertion returns void, which a function with a return value
    // cannot do. After a failed build the null controller is still returned.
    EXPECT_TRUE(c) << error;
    return c;
}

// One scene with a binding of each kind, right and wrong. The entity pointers are borrowed from
// the scene, so they hold only while the engine keeps it loaded.
struct Fixture {
    Engine engine;
    std::vector<std::string> logged;
    LogSink previous;
    Answers* hud = nullptr;
    Entity* typo = nullptr;     // a button wired to a misspelt name
    Entity* unwired = nullptr;  // a button wired to no target
    Entity* good = nullptr;     // a trigger wired right
    Entity* dancer = nullptr;   // an animator whose clip has one unanswered event

    Fixture() {
        // Set before the scene loads, so anything logged while loading is caught too. The sink
        // holds this, so a Fixture must stay where it was built.
        previous = setLogSink([this](LogLevel, const std::string& t) { logged.push_back(t); });
        engine.registerScene("s", [this](Scene& s) {
            SceneBuilder b(s);
            auto h = b.entity("Hud");
            hud = &h.add<Answers>();
            auto panel = h.child("Panel");
            typo = &panel.child("Next")
                        .with<UiButton>([&](UiButton& bt) {
                            // The target is right and has an Answers; the misspelt name is the
                            // only fault.
                            bt.onClick.push_back(UiBinding::to(h.entity(), "Knwon"));
                        })
                        .entity();
            unwired = &panel.child("Home")
                           .with<UiButton>([](UiButton& bt) {
                               // The reverse case: a name Answers knows, but an empty target, so
                               // there is nobody to ask.
                               bt.onClick.push_back(UiBinding{{}, "Known", {}});
                           })
                           .entity();
            good = &panel.child("Punch")
                        .with<UiEventTrigger>([&](UiEventTrigger& t) {
                            t.pointerDown.calls.push_back(UiBinding::to(h.entity(), "Known"));
                        })
                        .entity();
            auto d = b.entity("Dancer");
            // The dancer's own Answers takes the clip's "Known" event, which leaves "Missing" as
            // its only unanswered one.
            d.with<Answers>();
            d.with<Animator>([](Animator& a) { a.setController(controllerWithEvents()); });
            d.with<PathFollower>([](PathFollower& p) {
                // A disabled follower still binds "Arrived". The check over the scene lists the
                // name, but the running game is expected to note nothing for it.
                p.setEnabled(false);
                p.waypoints.push_back({{}, "Arrived", {}});
            });
            dancer = &d.entity();
        });
        engine.loadSceneNow("s");
        // One frame of 1/60 s stops well short of the clip's "Missing" event, so a test starts
        // with no reports. The last test relies on this when it expects exactly one.
        engine.runFrame(kHeadlessFrameSec);
    }
    // Runs before the members are destroyed. As logged goes before engine, a sink left in place
    // could write to a dead vector while the engine shuts down.
    ~Fixture() { setLogSink(previous); }

    // Gathers the names from the components without triggering any of them. An entry is the path
    // of the entity holding the binding, not of its target, then the name; the set merges repeats
    // on one entity and makes order irrelevant.
    std::set<std::string> staticallyUnanswered() {
        BoundNames bound;
        for (const auto& e : engine.scene()->entities())
            for (const auto& c : e->components()) c->boundNames(bound);
        std::set<std::string> out;
        for (const BoundName& b : bound)
            if (!isAnswered(b)) out.insert(entityPath(*b.binder) + " " + b.name);
        return out;
    }
    const std::vector<std::string>& reports() { return engine.module<UnansweredNames>().reports(); }
    int reportsNaming(const std::string& needle) {
        return static_cast<int>(std::count_if(
            reports().begin(), reports().end(),
            [&](const std::string& r) { return r.find(needle) != std::string::npos; }));
    }
};

}  // namespace

TEST(UnansweredNames, ACheckOverTheSceneFindsEveryBoundNameNothingAnswers) {
    Fixture f;
    // "Known" on Punch and on Dancer is bound as well, but is left out because it is answered.
    EXPECT_EQ(f.staticallyUnanswered(),
              (std::set<std::string>{"Hud/Panel/Next Knwon", "Hud/Panel/Home Known",
                                     "Dancer Missing", "Dancer Arrived"}));
    // The query that check rests on: some component, active or not, answers.
    EXPECT_TRUE(f.dancer->answers("Known"));
    EXPECT_FALSE(f.dancer->answers("Missing"));
    f.dancer->SetActive(false);
    EXPECT_TRUE(f.dancer->answers("Known")) << "an inactive entity still has its operations";
}

TEST(UnansweredNames, EachFaultIsNotedOnceWhileBroadcastsAndAnsweredNamesAreNot) {
    Fixture f;
    // Switched on by hand so that the comparison of log and reports below also holds in release
    // builds.
    f.engine.module<UnansweredNames>().logging = true;
    // Three rounds repeat the same faults, so a fault noted per call and not per name would show
    // up as a count above 1.
    for (int i = 0; i < 3; ++i) {
        f.typo->get<UiButton>()->click();
        f.unwired->get<UiButton>()->click();
        f.good->get<UiEventTrigger>()->onPointerDown({});
        f.hud->Invoke("Nope", 0.0f);
        // Game code's notices need no receiver.
        f.dancer->SendMessage("Death");
        f.engine.runFrame(0.25f);  // the looping clip crosses both its events each time
    }
    // One pointer-down a round gives at least 3.
    EXPECT_GE(f.hud->known, 3) << "the right binding reached its operation";
    // The second text includes the cause, because "Known" itself is a good name and only the lost
    // target makes it a fault.
    const std::vector<std::string> expected = {
        "'Knwon'", "'Known': UiButton onClick on 'Hud/Panel/Home' has no target",
        "'Missing': Animator", "'Nope': delayed call of Answers"};
    for (const std::string& needle : expected) EXPECT_EQ(f.reportsNaming(needle), 1) << needle;
    // Four texts found once each and four reports in all leave no room for an unexpected one, such
    // as "Arrived".
    EXPECT_EQ(f.reports().size(), expected.size()) << "nothing else, once each";
    EXPECT_EQ(f.reportsNaming("Death"), 0);
    EXPECT_EQ(f.logged, f.reports()) << "each report logged once";
}

// Both builds note the fault once for two clicks; only the logging differs. The fixture leaves the
// logging switch at its default here, which is what the test is about.
TEST(UnansweredNames, ReleaseBuildsStaySilentAndDebugBuildsSaySo) {
    Fixture f;
    f.typo->get<UiButton>()->click();
    f.typo->get<UiButton>()->click();
    ASSERT_EQ(f.reports().size(), 1u);
#ifdef NDEBUG
    EXPECT_TRUE(f.logged.empty());
#else
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(f.logged.size(), 1u);
    EXPECT_NE(f.logged[0].find("Hud/Panel/Next"), std::string::npos) << f.logged[0];
#endif
}

// Entities, transforms, lifecycle and frame order, operations by name, scene loading and
// handles: the engine contract the game code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// Checks the engine by having component callbacks append "id:Event" strings to a shared log and
// comparing it with exact lists, so both the set and the order of calls are pinned. A LogScope on
// the test's stack points gLog at its own vector, Recorder writes there through note, and tests
// clear the lines between steps to isolate what each step caused. Tests that need frames or scene
// loads drive an Engine with registered scenes; the others act directly on a bare Scene. LogScope
// is declared before the Engine, so callbacks during engine teardown would still find a live
// vector.
std::vector<std::string>* gLog = nullptr;
// Does nothing without a LogScope, so a Recorder can run in a test that keeps no log.
void note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

struct Recorder : Component {
    // Tests set this in the initializer passed to add or with. That initializer runs before Awake,
    // which is why the first logged line already carries the chosen id.
    std::string id = "r";
    void Awake() override { note(id + ":Awake"); }
    void OnEnable() override { note(id + ":OnEnable"); }
    void Start() override { note(id + ":Start"); }
    void FixedUpdate() override { note(id + ":FixedUpdate"); }
    void Update() override { note(id + ":Update"); }
    void LateUpdate() override { note(id + ":LateUpdate"); }
    void OnDisable() override { note(id + ":OnDisable"); }
    void OnDestroy() override { note(id + ":OnDestroy"); }
    void Ping() { note(id + ":Ping"); }
    void Seq() { note(id + ":Delayed"); }
    void WithInt(int v) { note(id + ":Int" + std::to_string(v)); }
    // Scales by ten and truncates to keep one decimal without float formatting: 2.5 becomes 25 and
    // logs "Float25".
    void WithFloat(float v) { note(id + ":Float" + std::to_string(static_cast<int>(v * 10))); }
    void WithString(const std::string& s) { note(id + ":Str" + s); }
    // Logs in two halves around the suspension, which shows how far the body ran at the call
    // itself and what had to wait for a frame.
    Co Sequence() {
        note(id + ":SeqBegin");
        co_await NextFrame{};
        note(id + ":SeqResumed");
    }
    TB_OPS(Component, Recorder, t.add("Ping", &Self::Ping); t.add("Seq", &Self::Seq);
           t.add("WithInt", &Self::WithInt); t.add("WithFloat", &Self::WithFloat);
           t.add("WithString", &Self::WithString); t.add("Sequence", &Self::Sequence);)
};

// Answers to the same operation name as Recorder but counts instead of logging, so delivery to
// several components can be checked per instance.
struct Other : Component {
    int pings = 0;
    void Ping() { ++pings; }
    TB_OPS(Component, Other, t.add("Ping", &Self::Ping);)
};

// Only one may be alive at a time: the destructor clears gLog instead of restoring an earlier
// pointer.
struct LogScope {
    std::vector<std::string> lines;
    LogScope() { gLog = &lines; }
    ~LogScope() { gLog = nullptr; }
};

}  // namespace

TEST(Transform, WorldPoseFollowsParents) {
    Engine e;
    Scene s(e, "t", 0);
    Entity& root = s.create("root");
    Entity& child = s.create("child", &root);
    root.transform().localPosition = {1, 0, 0};
    root.transform().setLocalEulerAngles({0, 90, 0});
    root.transform().localScale = Vec3(2.0f);
    child.transform().localPosition = {0, 0, 1};
    // +Z of the parent is world +X after a 90 degree yaw; scale 2 doubles the offset.
    const Vec3 p = child.transform().position();
    // The child's offset (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0), and the root's own x
    // of 1 makes 3.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    // Takes a world position, so it has to be converted back through the root's turn and scale for
    // the read-back to match.
    child.transform().setPosition({5, 1, -2});
    EXPECT_NEAR(glm::length(child.transform().position() - Vec3(5, 1, -2)), 0.0f, 1e-4f);

    // Without a parent, local and world space coincide, so localPosition itself must now hold the
    // world value set above.
    child.setParent(nullptr, /*keepWorldPose=*/true);
    EXPECT_NEAR(glm::length(child.transform().localPosition - Vec3(5, 1, -2)), 0.0f, 1e-4f);

    Entity& looker = s.create("looker");
    looker.transform().lookAt({0, 0, -10});
    EXPECT_NEAR(glm::length(looker.transform().forward() - Vec3(0, 0, -1)), 0.0f, 1e-4f);
    // A yaw of +90 degrees takes +Z to +X, so a forward of -Z ends at -X.
    looker.transform().rotate({0, 1, 0}, 90.0f);
    EXPECT_NEAR(glm::length(looker.transform().forward() - Vec3(-1, 0, 0)), 0.0f, 1e-4f);
}

TEST(Entity, ActiveInHierarchyNeedsEveryParent) {
    Engine e;
    Scene s(e, "t", 0);
    Entity& a = s.create("a");
    Entity& b = s.create("b", &a);
    Entity& c = s.create("c", &b);
    a.SetActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    // Clears c's own flag while a is still off; turning a back on then revives b but not c.
    c.SetActive(false);
    a.SetActive(true);
    EXPECT_TRUE(b.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    c.tag();
    b.setTag("Player");
    EXPECT_EQ(s.findWithTag("Player"), &b);
    b.SetActive(false);
    EXPECT_EQ(s.findWithTag("Player"), nullptr) << "finding by tag returns active entities only";
    // Lookup by plain name still finds b while it is inactive, as does the relative path from a
    // below.
    EXPECT_EQ(s.findAny("b"), &b);
    EXPECT_EQ(a.find("b/c"), &c);
}

TEST(Lifecycle, FrameOrderAndCallbacks) {
    LogScope log;
    Engine e;
    e.registerScene("s", [](Scene& s) {
        SceneBuilder b(s);
        b.entity("x").with<Recorder>([](Recorder& r) { r.id = "x"; });
    });
    e.loadSceneNow("s");
    // Awake and OnEnable run inside the load itself; Start waits for the first frame.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
    log.lines.clear();
    // The exact list also pins the number of fixed steps, one for 0.02 seconds, so the frame
    // length is part of the expectation.
    e.runFrame(0.02f);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}));

    log.lines.clear();
    Entity& x = *e.scene()->findAny("x");
    x.SetActive(false);
    x.SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"x:OnDisable", "x:OnEnable"}))
        << "re-activation calls OnEnable again, never Awake or Start";

    log.lines.clear();
    e.scene()->destroy(x);
    EXPECT_TRUE(log.lines.empty()) << "destruction waits for the end of the frame";
    // A zero-length frame is enough to reach the end-of-frame destruction. The reference x must
    // not be used after it.
    e.runFrame(0.0f);
    EXPECT_EQ(log.lines.back(), "x:OnDestroy");
    EXPECT_EQ(e.scene()->entityCount(), 0u);
}

TEST(Lifecycle, InactiveEntityAwakesOnFirstActivation) {
    LogScope log;
    Engine e;
    Scene s(e, "t", 0);
    {
        SceneBuilder b(s);
        b.entity("sleeper").active(false).with<Recorder>([](Recorder& r) { r.id = "z"; });
    }
    EXPECT_TRUE(log.lines.empty());
    s.findAny("sleeper")->SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"z:Awake", "z:OnEnable"}));
}

TEST(Lifecycle, CreatedDuringFrameStartsBeforeItsFirstUpdate) {
    LogScope log;
    struct Spawner : Component {
        // Limits the spawner to one entity; without it the second frame would log another "late"
        // and the exact list would fail.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            entity().scene().create("late").add<Recorder>([](Recorder& r) { r.id = "late"; });
        }
    };
    Engine e;
    e.registerScene("s", [](Scene& s) { s.create("spawner").add<Spawner>(); });
    e.loadSceneNow("s");
    e.runFrame(0.01f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"late:Awake", "late:OnEnable"}))
        << "made during Update: awake at once, first updates wait for the next frame";
    log.lines.clear();
    e.runFrame(0.01f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"late:Start", "late:FixedUpdate", "late:Update",
                                                   "late:LateUpdate"}));
}

// Passes leave out what is inactive or disabled; what comes live again must be back in its
// place, even when it comes live in the middle of a pass.
TEST(Lifecycle, ComponentsLiveAgainRejoinEveryPassInCreationOrder) {
    LogScope log;
    // Its entity is created between "early" and "late", so when it wakes them one target lies
    // behind the running Update pass and two lie ahead.
    struct Waker : Component {
        Entity* early = nullptr;
        Entity* late = nullptr;
        Recorder* disabled = nullptr;
        bool wake = false;
        void Update() override {
            note("w:Update");
            if (!wake) return;
            wake = false;
            early->SetActive(true);
            late->SetActive(true);
            disabled->setEnabled(true);
        }
    };
    Engine e;
    e.registerScene("s", [](Scene& s) {
        s.create("early").add<Recorder>([](Recorder& r) { r.id = "a"; });
        s.create("waker").add<Waker>();
        s.create("late").add<Recorder>([](Recorder& r) { r.id = "c"; });
        s.create("switch").add<Recorder>([](Recorder& r) { r.id = "d"; });
    });
    e.loadSceneNow("s");
    Scene& s = *e.scene();
    // Returns the update lines logged since the last call and clears the log. The colon in the
    // suffix matters: ":Update" matches neither ":LateUpdate" nor ":FixedUpdate".
    auto passes = [&] {
        std::vector<std::string> out;
        for (const std::string& l : log.lines)
            if (l.ends_with(":Update") || l.ends_with(":LateUpdate")) out.push_back(l);
        log.lines.clear();
        return out;
    };
    // The waker has no LateUpdate override, so "w" appears in the first pass only.
    const std::vector<std::string> allLive{"a:Update",    "w:Update",     "c:Update",
                                           "d:Update",    "a:LateUpdate", "c:LateUpdate",
                                           "d:LateUpdate"};
    e.runFrame(0.01f);
    EXPECT_EQ(passes(), allLive);
    Waker& waker = *s.findAny("waker")->get<Waker>();
    waker.early = s.findAny("early");
    waker.late = s.findAny("late");
    waker.disabled = s.findAny("switch")->get<Recorder>();
    // Covers both ways out of the passes: two entities are deactivated, while the third stays
    // active with its component disabled.
    waker.early->SetActive(false);
    waker.late->SetActive(false);
    waker.disabled->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        e.runFrame(0.01f);
        EXPECT_EQ(passes(), std::vector<std::string>{"w:Update"})
            << "frame " << i << ", three asleep";
    }
    waker.wake = true;
    e.runFrame(0.01f);
    // "a" has already lost its turn in the Update pass, but LateUpdate starts afterwards and
    // includes it, in creation order.
    EXPECT_EQ(passes(), (std::vector<std::string>{"w:Update", "c:Update", "d:Update",
                                                  "a:LateUpdate", "c:LateUpdate", "d:LateUpdate"}))
        << "woken in mid-pass: the ones after the waker update in that same pass, once each";
    e.runFrame(0.01f);
    EXPECT_EQ(passes(), allLive);
}

TEST(Operations, ByNameWithEachArgumentKind) {
    LogScope log;
    Engine e;
    Scene s(e, "t", 0);
    Entity& x = s.create("x");
    x.add<Recorder>([](Recorder& r) { r.id = "x"; });
    Other& other = x.add<Other>();
    x.add<Other>();  // a second answering component gets the message too

    struct Case {
        const char* op;
        OpArg arg;
        const char* expect;
    };
    // The expected strings show the conversion: 3.9 reaches WithInt as 3, truncated and not
    // rounded.
    const Case cases[] = {
        {"WithInt", OpArg::ofInt(7), "x:Int7"},
        {"WithFloat", OpArg::ofFloat(2.5f), "x:Float25"},
        {"WithString", OpArg::ofString("Enemy"), "x:StrEnemy"},
        {"WithInt", OpArg::ofFloat(3.9f), "x:Int3"},  // numbers convert
        {"WithInt", OpArg::none(), "x:Int0"},         // a missing argument reads as zero
    };
    for (const Case& c : cases) {
        log.lines.clear();
        // The result is the number of components that answered; only the Recorder has these
        // operations, so it is 1 even with two Others attached.
        EXPECT_EQ(x.SendMessage(c.op, c.arg), 1) << c.op;
        ASSERT_EQ(log.lines.size(), 1u) << c.op;
        EXPECT_EQ(log.lines[0], c.expect);
    }
    // One Recorder and two Others answer, giving 3, while each Other counts a single ping.
    EXPECT_EQ(x.SendMessage("Ping"), 3);
    EXPECT_EQ(other.pings, 1);
    log.lines.clear();
    EXPECT_EQ(x.SendMessage("NobodyAnswers"), 0) << "a name nothing answers is ignored";
    EXPECT_TRUE(log.lines.empty());

    // No frame runs here, so the logged line proves the body starts within the call, up to its
    // first co_await.
    x.SendMessage("Sequence");
    EXPECT_EQ(log.lines.back(), "x:SeqBegin") << "an operation returning a sequence starts it";

    x.SetActive(false);
    EXPECT_EQ(x.SendMessage("Ping"), 0) << "messages do not reach inactive entities";
}

TEST(SceneLoading, ReplacesAtEndOfFrameAndHandlesReadEmpty) {
    LogScope log;
    // Static storage lets the scene function below use it without a capture.
    static Ref<Recorder> instance;  // a registered single instance, as the game keeps them
    struct Loader : Component {
        // Asks for a load on every Update; the old scene must survive until the frame ends.
        void Update() override { engine().loadScene("second"); }
    };
    Engine e;
    e.registerScene("first", [](Scene& s) {
        SceneBuilder b(s);
        Recorder& r = b.entity("keeper").add<Recorder>([](Recorder& c) { c.id = "first"; });
        instance = r.refAs<Recorder>();
        b.entity("loader").with<Loader>();
    });
    e.registerScene("second", [](Scene& s) { s.create("fresh"); });
    e.loadSceneNow("first");
    ASSERT_TRUE(instance);
    e.runFrame(0.0f);
    // The load waited for the end of the frame: the old scene still late-updated.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "first:LateUpdate"), log.lines.end());
    EXPECT_EQ(e.scene()->name(), "second");
    EXPECT_FALSE(instance) << "a handle to a destroyed component reads empty";
    EXPECT_EQ(instance.get(), nullptr);

    // A refused load, by unknown name or by an index past the two registered scenes, returns false
    // and leaves the current scene in place.
    EXPECT_FALSE(e.loadScene("nowhere"));
    EXPECT_EQ(e.scene()->name(), "second");
    // Outside a frame the load takes effect at once, with no runFrame needed. Index 0 is the scene
    // registered first.
    EXPECT_TRUE(e.loadScene(0));
    EXPECT_EQ(e.scene()->name(), "first");
    EXPECT_EQ(e.scene()->buildIndex(), 0);
    EXPECT_FALSE(e.loadScene(5));
    // Loading "first" again ran its build function and refilled the handle, so it is emptied while
    // the engine still exists.
    instance.reset();
}

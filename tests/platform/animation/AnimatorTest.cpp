/*
 * Builds small controllers in code and checks how an Animator plays them: conditions, exit times,
 * fades, blending, events, curves, root motion and poses. The helpers turn clips into a
 * controller, which goes onto an entity through the fixture's make or through an engine made for
 * one table row. A test then sets parameters and steps the animator, usually with advance and an
 * exact step length, since the expected numbers are worked out from those steps. A transition
 * begins at the end of the step that triggers it, so its fade has run for no time yet at that
 * point. EventRecorder sits on the same entity and notes what the clips send.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

// The clip is handed out as const. Tests that add curves, tracks or root motion cast that away,
// which is allowed because the object itself was not created const. Keys added that way come after
// sortKeys has run, so the tests add them in time order.
ClipPtr makeClip(std::string name, float lengthSec, bool loop, float frameRate = 30.0f,
                 std::vector<AnimationEvent> events = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->lengthSec = lengthSec;
    c->loop = loop;
    c->frameRate = frameRate;
    c->events = std::move(events);
    c->sortKeys();
    return c;
}

AnimatorStateDesc clipState(std::string name, ClipPtr clip) {
    AnimatorStateDesc s;
    s.name = std::move(name);
    s.motion = MotionKind::Clip;
    s.clip = std::move(clip);
    return s;
}

ControllerPtr build(const AnimatorControllerDesc& d) {
    std::string error;
    ControllerPtr c = AnimatorController::build(d, &error);
    // A function that returns a value cannot use ASSERT, so a refused description is reported with
    // its reason and a null controller is returned.
    EXPECT_TRUE(c) << error;
    return c;
}

// Answers every event name the clips below use and records what reached it.
class EventRecorder : public Component {
  public:
    // Events find a method through the names listed here, so a clip event with a new name needs
    // both a method and an entry.
    TB_OPS(Component, EventRecorder, t.add("Begin", &Self::Begin); t.add("Quarter", &Self::Quarter);
           t.add("Half", &Self::Half); t.add("ThreeQ", &Self::ThreeQ); t.add("FromA", &Self::FromA);
           t.add("FromB", &Self::FromB); t.add("OnAnimatorIK", &Self::OnAnimatorIK);)
    std::vector<std::string> log;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    int ikCalls = 0;
    void Begin() { log.push_back("Begin"); }
    void Quarter(int v) {
        log.push_back("Quarter");
        ints.push_back(v);
    }
    void Half(float v) {
        log.push_back("Half");
        floats.push_back(v);
    }
    void ThreeQ(const std::string& v) {
        log.push_back("ThreeQ");
        strings.push_back(v);
    }
    void FromA() { log.push_back("FromA"); }
    void FromB() { log.push_back("FromB"); }
    void OnAnimatorIK(int layer) {
        ++ikCalls;
        auto* a = entity().get<Animator>();
        a->SetIKPosition(AvatarIKGoal::RightHand, Vec3(1, 2, 3));
        // The layer number is added in so that a wrong one shows: layer 0 gives 0.5, layer 1 would
        // give 1.5.
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f + static_cast<float>(layer));
        a->SetLookAtWeight(0.3f);
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(log.begin(), log.end(), name));
    }
};

// A second listener answering only one of the names: events reach every component that does.
class QuarterOnly : public Component {
  public:
    TB_OPS(Component, QuarterOnly, t.add("Quarter", &Self::Quarter);)
    std::vector<int> ints;
    void Quarter(int v) { ints.push_back(v); }
};

// The three pointers belong to the scene inside engine and stay null until make has run. Tests
// that loop over cases use an engine of their own and leave these alone.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    Entity* body = nullptr;
    Animator* anim = nullptr;
    EventRecorder* rec = nullptr;

    // The scene function captures c by reference, so the scene can be built only while this call
    // is running. No frame is run here, so a test's first advance starts from time 0 with no event
    // fired yet.
    void make(ControllerPtr c) {
        engine.registerScene("t", [&](Scene& s) {
            SceneBuilder b(s);
            auto e = b.entity("Body");
            anim = &e.add<Animator>([&](Animator& a) { a.setController(c); });
            rec = &e.add<EventRecorder>();
            body = &e.entity();
        });
        ASSERT_TRUE(engine.loadSceneNow("t"));
    }
};

// A (looping 1 s) and B (looping 1 s) with one transition A -> B.
AnimatorControllerDesc twoStates(AnimatorParameter p, std::vector<AnimatorConditionDesc> conds,
                                 float fadeSec = 0.0f) {
    AnimatorControllerDesc d;
    d.parameters = {std::move(p)};
    // No default state is named, so play starts in the first one listed, A.
    d.states = {clipState("A", makeClip("a", 1.0f, true)),
                clipState("B", makeClip("b", 1.0f, true))};
    AnimatorTransitionDesc t;
    t.from = "A";
    t.to = "B";
    t.conditions = std::move(conds);
    // With a fade of 0 the switch is complete in the step that starts it, so B is already current
    // after a single frame.
    t.durationSec = fadeSec;
    d.transitions = {t};
    return d;
}

}  // namespace

TEST_F(AnimatorFixture, EachConditionKindGatesItsTransition) {
    using PT = AnimatorParamType;
    using CM = ConditionMode;
    struct Case {
        const char* label;
        PT type;
        CM mode;
        float threshold;
        float value;  // set before the advance; triggers are set when non-zero
        bool expectB;
    };
    // Greater and Less are strict, which the rows with value equal to threshold pin down: 2
    // against 2 passes neither. Each kind has a row that lets the transition through and one that
    // holds it back.
    const Case cases[] = {
        {"trigger set", PT::Trigger, CM::If, 0, 1, true},
        {"trigger unset", PT::Trigger, CM::If, 0, 0, false},
        {"bool If true", PT::Bool, CM::If, 0, 1, true},
        {"bool If false", PT::Bool, CM::If, 0, 0, false},
        {"bool IfNot false", PT::Bool, CM::IfNot, 0, 0, true},
        {"bool IfNot true", PT::Bool, CM::IfNot, 0, 1, false},
        {"int Greater above", PT::Int, CM::Greater, 2, 3, true},
        {"int Greater equal", PT::Int, CM::Greater, 2, 2, false},
        {"int Less below", PT::Int, CM::Less, 2, 1, true},
        {"int Less equal", PT::Int, CM::Less, 2, 2, false},
        {"int Equals", PT::Int, CM::Equals, 2, 2, true},
        {"int Equals other", PT::Int, CM::Equals, 2, 3, false},
        {"int NotEqual", PT::Int, CM::NotEqual, 2, 3, true},
        {"int NotEqual same", PT::Int, CM::NotEqual, 2, 2, false},
        {"float Greater", PT::Float, CM::Greater, 0.5f, 0.6f, true},
        {"float Greater equal", PT::Float, CM::Greater, 0.5f, 0.5f, false},
        {"float Less", PT::Float, CM::Less, 0.5f, 0.4f, true},
        {"float Less equal", PT::Float, CM::Less, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnimatorParameter p{"P", c.type};
        ControllerPtr ctrl = build(twoStates(p, {{"P", c.mode, c.threshold}}));
        // Each row gets its own engine and animator, so a parameter or state left by one row
        // cannot decide the next.
        Engine e;
        e.registerScene("s", [&](Scene& s) {
            s.create("x").add<Animator>([&](Animator& a) { a.setController(ctrl); });
        });
        e.loadSceneNow("s");
        Animator* a = e.scene()->find("x")->get<Animator>();
        switch (c.type) {
            case PT::Trigger:
                // SetTrigger takes no value, so the row with 0 is made by not calling it at all.
                if (c.value != 0) a->SetTrigger("P");
                break;
            case PT::Bool:
                a->SetBool("P", c.value != 0);
                break;
            case PT::Int:
                a->SetInteger("P", static_cast<int>(c.value));
                break;
            case PT::Float:
                a->SetFloat("P", c.value);
                break;
        }
        e.runFrame(kHeadlessFrameSec);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().IsName("B"), c.expectB);
    }
}

TEST_F(AnimatorFixture, TriggerStaysSetUntilATransitionConsumesIt) {
    // A -(Go, 0.5 s fade)-> B -(Go)-> A: a trigger set during the fade waits for the fade to end,
    // then takes B back to A exactly once.
    AnimatorControllerDesc d =
        twoStates({"Go", AnimatorParamType::Trigger}, {{"Go", ConditionMode::If, 0}}, 0.5f);
    AnimatorTransitionDesc back;
    back.from = "B";
    back.to = "A";
    back.conditions = {{"Go", ConditionMode::If, 0}};
    back.durationSec = 0.5f;
    d.transitions.push_back(back);
    make(build(d));

    anim->SetTrigger("Go");
    // The fade starts at the end of this step, with none of its 0.5 s run yet.
    anim->advance(0.1f);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_FALSE(anim->GetBool("Go")) << "the transition that starts consumes the trigger";
    anim->SetTrigger("Go");
    // Three steps bring the fade to 0.3 s of 0.5. The 0.25 s step after them takes it to 0.55 s,
    // past its end, and only then is the waiting trigger looked at.
    for (int i = 0; i < 3; ++i) anim->advance(0.1f);
    EXPECT_TRUE(anim->GetBool("Go")) << "a running fade is not interrupted, the trigger waits";
    anim->advance(0.25f);  // fade completes, then B -> A starts at once
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("B"));
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo().IsName("A"));
    EXPECT_FALSE(anim->GetBool("Go"));
    // One second is twice the length of the fade back to A, so a trigger that had not been used up
    // would have started A towards B again.
    for (int i = 0; i < 10; ++i) anim->advance(0.1f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("A"))
        << "no trigger left to go round again";
    EXPECT_FALSE(anim->IsInTransition());
}

TEST_F(AnimatorFixture, ExitTimeOfALoopingStateIsOfferedOncePerLoop) {
    AnimatorControllerDesc d =
        twoStates({"Ok", AnimatorParamType::Bool}, {{"Ok", ConditionMode::If, 0}});
    // Exit time counts in lengths of the clip, which here lasts 1 s, so the chance to leave comes
    // at 0.5, 1.5, 2.5 and so on. The condition must hold in the very step that passes such a
    // point; becoming true afterwards waits for the next loop.
    d.transitions[0].exitTime = 0.5f;
    make(build(d));
    anim->advance(0.7f);  // crossed 0.5 with the condition false
    anim->SetBool("Ok", true);
    anim->advance(0.2f);  // 0.9: no crossing in this step
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("A"));
    anim->advance(0.5f);  // 1.4
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("A"));
    anim->advance(0.2f);  // 1.6 crosses 1.5
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("B"));
}

TEST_F(AnimatorFixture, ExitTimeWithoutConditionsLeavesAOneShotAtItsEnd) {
    AnimatorControllerDesc d;
    d.states = {clipState("Wave", makeClip("w", 2.0f, false)),
                clipState("Idle", makeClip("i", 1.0f, true))};
    AnimatorTransitionDesc t;
    t.from = "Wave";
    t.to = "Idle";
    // An exit time of 1 is the end of the clip, 2 s here. At 1.9 s the state has played 1.9 / 2 =
    // 0.95 of it, and the next step, to 2.1 s, goes past the end.
    t.exitTime = 1.0f;
    d.transitions = {t};
    make(build(d));
    anim->advance(1.9f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Wave"));
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.95f, 1e-5f);
    anim->advance(0.2f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorFixture, CrossFadeSharesWeightAndClipInfoBetweenBothStates) {
    AnimatorControllerDesc d;
    d.parameters = {{"Go", AnimatorParamType::Trigger}};
    // Length and frame rate differ between the two clips, so the products checked below cannot
    // come out right if the clips are mixed up.
    d.states = {clipState("A", makeClip("a", 2.0f, true, 30.0f)),
                clipState("B", makeClip("b", 1.0f, false, 60.0f))};
    AnimatorTransitionDesc t;
    t.from = "A";
    t.to = "B";
    t.conditions = {{"Go", ConditionMode::If, 0}};
    t.durationSec = 0.4f;
    d.transitions = {t};
    make(build(d));
    anim->SetTrigger("Go");
    anim->advance(0.05f);  // the fade starts here
    anim->advance(0.1f);   // a quarter of it has run

    ASSERT_TRUE(anim->IsInTransition());
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("A"))
        << "the state being left stays current";
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo().IsName("B"));
    const auto cur = anim->GetCurrentAnimatorClipInfo();
    const auto nxt = anim->GetNextAnimatorClipInfo();
    ASSERT_EQ(cur.size(), 1u);
    ASSERT_EQ(nxt.size(), 1u);
    // The fade has run 0.1 s of 0.4, so B has weight 0.25 and A keeps the other 0.75.
    EXPECT_NEAR(cur[0].weight, 0.75f, 1e-5f);
    EXPECT_NEAR(nxt[0].weight, 0.25f, 1e-5f);
    // 0.75 x 2 s x 30 frames gives 45 for A, and 0.25 x 1 s x 60 frames gives 15 for B.
    EXPECT_NEAR(cur[0].weight * cur[0].lengthSec() * cur[0].frameRate(), 45.0f, 1e-3f);
    EXPECT_NEAR(nxt[0].weight * nxt[0].lengthSec() * nxt[0].frameRate(), 15.0f, 1e-3f);
    // The state being entered plays from the start of the fade: 0.1 s of its 1 s clip.
    EXPECT_NEAR(anim->GetNextAnimatorStateInfo().normalizedTime, 0.1f, 1e-5f);

    // The fade reaches its full 0.4 s here. B becomes current without starting over, so it stands
    // at 0.1 + 0.3 = 0.4, and there is no next state any more.
    anim->advance(0.3f);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("B"));
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f);
    EXPECT_FALSE(anim->GetNextAnimatorStateInfo().valid());
    ASSERT_EQ(anim->GetCurrentAnimatorClipInfo().size(), 1u);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorClipInfo()[0].weight, 1.0f);
}

TEST_F(AnimatorFixture, AnyStateTransitionReentersItsTargetOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "canTransitionToSelf" : "no self transition");
        AnimatorControllerDesc d;
        d.parameters = {{"Hit", AnimatorParamType::Trigger}};
        d.states = {clipState("A", makeClip("a", 1.0f, true)),
                    clipState("B", makeClip("b", 1.0f, true))};
        // With from left empty the transition can start from whichever state is current. The flag
        // decides whether that includes B itself, the state it leads to.
        AnimatorTransitionDesc t;
        t.to = "B";
        t.conditions = {{"Hit", ConditionMode::If, 0}};
        t.canTransitionToSelf = toSelf;
        d.transitions = {t};
        Engine e;
        e.registerScene("s", [&](Scene& s) {
            s.create("x").add<Animator>([&](Animator& a) { a.setController(build(d)); });
        });
        e.loadSceneNow("s");
        Animator* a = e.scene()->find("x")->get<Animator>();
        a->SetTrigger("Hit");
        a->advance(0.1f);
        ASSERT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("B"));
        a->advance(0.5f);
        a->SetTrigger("Hit");
        // B was entered at the end of the first step, so it has played 0.5 s before this one.
        // Allowed to re-enter, it goes back to 0 at the end of the step; otherwise it plays on to
        // 0.6 and the trigger stays set.
        a->advance(0.1f);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("B"));
        if (toSelf) {
            EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, 1e-6f)
                << "restarted";
            EXPECT_FALSE(a->GetBool("Hit"));
        } else {
            EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-5f);
            EXPECT_TRUE(a->GetBool("Hit")) << "not consumed by a transition that did not start";
        }
    }
}

TEST_F(AnimatorFixture, BlendWeightsSumToOneAndPeakAtEachClipsOwnPoint) {
    AnimatorControllerDesc d;
    d.parameters = {{"S", AnimatorParamType::Float},
                    {"X", AnimatorParamType::Float},
                    {"Y", AnimatorParamType::Float}};
    AnimatorStateDesc line;
    line.name = "Line";
    line.motion = MotionKind::Blend1D;
    line.blendParameterX = "S";
    // Authored out of order: thresholds are sorted when the controller is built.
    for (float th : {3.0f, 0.0f, 1.0f})
        line.children.push_back({makeClip("l" + std::to_string(th), 1.0f + th, true), th, {}});
    AnimatorStateDesc plane;
    plane.name = "Plane";
    plane.motion = MotionKind::Blend2D;
    plane.blendParameterX = "X";
    plane.blendParameterY = "Y";
    const Vec2 points[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The 2-D blend places its clips by point, so the threshold is just filled with 0.
    for (const Vec2& p : points) plane.children.push_back({makeClip("p", 1.0f, true), 0.0f, p});
    d.states = {line, plane};
    make(build(d));

    struct OneD {
        float v;
        std::vector<float> expect;  // by threshold 0, 1, 3
    };
    // Between two thresholds the weight is shared by distance: 0.25 lies a quarter of the way from
    // 0 to 1, and 2 lies half way from 1 to 3. Values below the first threshold or above the last,
    // here -1 and 9, give the end clip the full weight.
    for (const OneD& c : std::vector<OneD>{{-1, {1, 0, 0}},
                                           {0, {1, 0, 0}},
                                           {0.25f, {0.75f, 0.25f, 0}},
                                           {1, {0, 1, 0}},
                                           {2, {0, 0.5f, 0.5f}},
                                           {3, {0, 0, 1}},
                                           {9, {0, 0, 1}}}) {
        SCOPED_TRACE("1-D at " + std::to_string(c.v));
        anim->SetFloat("S", c.v);
        anim->advance(0.01f);
        // The list need not hold clips without weight, so slots that are not named in it have to
        // read 0.
        std::vector<float> w(3, 0.0f);
        float sum = 0.0f;
        for (const auto& ci : anim->GetCurrentAnimatorClipInfo()) {
            // The clips were made 1 + threshold seconds long, so lengths of 1, 2 and 4 s tell
            // which threshold a clip belongs to, whatever order the list has.
            const int slot = ci.clip->lengthSec < 1.5f ? 0 : ci.clip->lengthSec < 2.5f ? 1 : 2;
            w[static_cast<std::size_t>(slot)] = ci.weight;
            sum += ci.weight;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.expect[i], 1e-5f);
    }

    anim->Play("Plane");
    // Weights are worked out during a step, so setting X and Y has no effect on the clip info
    // until advance has run.
    auto weightsAt = [&](Vec2 v) {
        anim->SetFloat("X", v.x);
        anim->SetFloat("Y", v.y);
        anim->advance(0.01f);
        return anim->GetCurrentAnimatorClipInfo();
    };
    for (std::size_t i = 0; i < std::size(points); ++i) {
        const auto info = weightsAt(points[i]);
        ASSERT_EQ(info.size(), 1u) << "only the clip sitting at the point plays";
        // Clips are compared by address: the controller plays the clip objects of the description,
        // not copies. The children of the plane are still in the order of points, so i fits both.
        EXPECT_EQ(info[0].clip, d.states[1].children[i].clip.get());
        EXPECT_FLOAT_EQ(info[0].weight, 1.0f);
    }
    // These lie between the clips' points or, like (2, 2), beyond them. No exact share is asked
    // for there, only that no weight is negative and that they add up to 1.
    for (Vec2 v : {Vec2(0.5f, 0.5f), Vec2(-0.3f, 0.8f), Vec2(0.9f, -0.1f), Vec2(2.0f, 2.0f),
                   Vec2(0.1f, 0.0f)}) {
        float sum = 0.0f;
        for (const auto& ci : weightsAt(v)) {
            EXPECT_GE(ci.weight, 0.0f);
            sum += ci.weight;
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << v.x << "," << v.y;
    }
}

TEST_F(AnimatorFixture, EventsFireOncePerCrossingWhateverTheStep) {
    // A looping 1-s clip with events at 0, 0.25, 0.5 and 0.75 s carrying no, int, float and
    // string arguments; the step sizes land on event times, skip several, or span loops.
    auto clip = makeClip("loop", 1.0f, true, 30.0f,
                         {{"Begin", 0.0f, {}},
                          {"Quarter", 0.25f, OpArg::ofInt(7)},
                          {"Half", 0.5f, OpArg::ofFloat(2.5f)},
                          {"ThreeQ", 0.75f, OpArg::ofString("late")}});
    AnimatorControllerDesc d;
    d.states = {clipState("Loop", clip)};
    struct Case {
        float dt;
        int steps;
    };
    // All rows but the last play 3.0 or 3.1 s in total, so the same events are crossed about three
    // times with very different steps. The last row takes 50 steps of no length.
    const Case cases[] = {{0.01f, 310}, {1.0f / 60.0f, 186}, {0.25f, 12}, {0.5f, 6}, {0.31f, 10},
                          {1.0f, 3},    {1.55f, 2},          {3.1f, 1},   {0.0f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt));
        Engine e;
        EventRecorder* r = nullptr;
        QuarterOnly* q = nullptr;
        Animator* a = nullptr;
        e.registerScene("s", [&](Scene& s) {
            SceneBuilder b(s);
            auto x = b.entity("x");
            a = &x.add<Animator>([&](Animator& an) { an.setController(build(d)); });
            r = &x.add<EventRecorder>();
            q = &x.add<QuarterOnly>();
        });
        e.loadSceneNow("s");
        // advance is called directly so that the step is exactly dt, with no frame time or time
        // scale in between.
        for (int i = 0; i < c.steps; ++i) a->advance(c.dt);
        const double total = static_cast<double>(c.dt) * c.steps;
        // An event at a given time is passed once there and once more for each whole second left
        // after it. For 3.1 s, the one at 0.75 gives floor(2.35) + 1 = 3 and the one at 0 gives 4.
        // The small addition keeps a total of 3.0 from rounding down to 2.999. Steps of no length
        // are set apart, because the formula would count the event at 0 once although nothing has
        // played.
        auto expected = [&](double at) {
            return c.dt == 0.0f ? 0 : static_cast<int>(std::floor(total - at + 1e-6)) + 1;
        };
        EXPECT_EQ(r->count("Begin"), expected(0.0));
        EXPECT_EQ(r->count("Quarter"), expected(0.25));
        EXPECT_EQ(r->count("Half"), expected(0.5));
        EXPECT_EQ(r->count("ThreeQ"), expected(0.75));
        EXPECT_EQ(q->ints, r->ints) << "every component answering the name hears it";
        for (int v : r->ints) EXPECT_EQ(v, 7);
        for (float v : r->floats) EXPECT_FLOAT_EQ(v, 2.5f);
        for (const auto& v : r->strings) EXPECT_EQ(v, "late");
        // Within one long step the crossings still come in playback order.
        if (c.dt > 0.0f && c.steps <= 2) {
            ASSERT_GE(r->log.size(), 4u);
            EXPECT_EQ(r->log[0], "Begin");
            EXPECT_EQ(r->log[1], "Quarter");
            EXPECT_EQ(r->log[2], "Half");
            EXPECT_EQ(r->log[3], "ThreeQ");
        }
    }
}

TEST_F(AnimatorFixture, EventsOfAOneShotFireOnceAndOfBothStatesDuringAFade) {
    AnimatorControllerDesc d;
    d.parameters = {{"Go", AnimatorParamType::Trigger}};
    // Quarter sits exactly at the length of B, 1 s, which is where a clip that does not loop stops
    // and stays.
    d.states = {
        clipState("A", makeClip("a", 1.0f, true, 30.0f, {{"FromA", 0.5f, {}}})),
        clipState("B", makeClip("b", 1.0f, false, 30.0f,
                                {{"FromB", 0.2f, {}}, {"Quarter", 1.0f, OpArg::ofInt(1)}}))};
    AnimatorTransitionDesc t;
    t.from = "A";
    t.to = "B";
    t.conditions = {{"Go", ConditionMode::If, 0}};
    // The fade is long enough for both states to be playing still when each passes its event.
    t.durationSec = 1.0f;
    d.transitions = {t};
    make(build(d));
    anim->advance(0.1f);
    anim->SetTrigger("Go");
    anim->advance(0.1f);  // fade starts with A at 0.2
    // From here on the counts cover only what happens during and after the fade.
    rec->log.clear();
    anim->advance(0.4f);  // A crosses 0.5 and B crosses 0.2, both while fading
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(rec->count("FromA"), 1);
    EXPECT_EQ(rec->count("FromB"), 1);
    for (int i = 0; i < 20; ++i) anim->advance(0.1f);  // B ends and holds its last frame
    EXPECT_EQ(rec->count("FromB"), 1);
    EXPECT_EQ(rec->count("Quarter"), 1) << "an event at the very end of a one-shot fires once";
}

TEST_F(AnimatorFixture, CurveDrivesTheParameterOfItsNameBlendedByWeight) {
    // The curve rises from 0 to 1 at half a second and falls back to 0 at the end. Idle has no
    // such curve, and that is what the later values depend on.
    auto attack = makeClip("attack", 1.0f, false);
    std::const_pointer_cast<AnimationClip>(attack)
        ->curve("Attacking")
        .key(0, 0)
        .key(0.5f, 1)
        .key(1, 0);
    AnimatorControllerDesc d;
    d.parameters = {{"Attacking", AnimatorParamType::Float}, {"Go", AnimatorParamType::Trigger}};
    d.states = {clipState("Punch", attack), clipState("Idle", makeClip("idle", 1.0f, true))};
    AnimatorTransitionDesc t;
    t.from = "Punch";
    t.to = "Idle";
    t.conditions = {{"Go", ConditionMode::If, 0}};
    t.durationSec = 0.2f;
    d.transitions = {t};
    make(build(d));
    anim->advance(0.25f);
    EXPECT_NEAR(anim->GetFloat("Attacking"), 0.5f, 1e-5f);
    anim->SetFloat("Attacking", 9.0f);  // a driven parameter follows its curve, not the script
    // The step writes the curve's value over the 9 set just before: Punch is now at 0.5 s, the
    // peak, so the parameter reads 1.
    anim->advance(0.25f);
    EXPECT_NEAR(anim->GetFloat("Attacking"), 1.0f, 1e-5f);
    anim->SetTrigger("Go");
    anim->advance(0.01f);  // the fade starts: Punch at 0.51
    anim->advance(0.1f);   // half way: Punch at 0.61 with weight 0.5
    // At 0.61 s the curve is 0.11 / 0.5 = 0.22 below its peak, so 0.78. Idle counts as 0 in the
    // blend, which leaves half of that, 0.39.
    EXPECT_NEAR(anim->GetFloat("Attacking"), 0.5f * (1.0f - 0.22f), 1e-4f);
    // The fade has now run 0.3 s of its 0.2 and Punch no longer takes part. The parameter drops to
    // 0 and does not keep its last blended value.
    anim->advance(0.2f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Attacking"), 0.0f) << "a state without the curve reads 0";
}

TEST_F(AnimatorFixture, SwappingTheControllerRestartsWithItsDefaults) {
    // P starts at 4 and the transition wants 5, so A is left only after the script has changed the
    // parameter.
    AnimatorControllerDesc d1 =
        twoStates({"P", AnimatorParamType::Int, false, 4}, {{"P", ConditionMode::Equals, 5}});
    ControllerPtr c1 = build(d1);
    AnimatorControllerDesc d2;
    d2.parameters = {{"Q", AnimatorParamType::Bool, true}};
    d2.states = {clipState("X", makeClip("x", 1.0f, true)),
                 clipState("Y", makeClip("y", 1.0f, true))};
    d2.defaultState = "Y";
    ControllerPtr c2 = build(d2);
    make(c1);
    EXPECT_EQ(anim->GetInteger("P"), 4);
    anim->SetInteger("P", 5);
    anim->advance(0.3f);
    // The first step switches to B and this one plays 0.3 s of it, so the time of 0 after the swap
    // can only come from a restart.
    anim->advance(0.3f);
    ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("B"));

    // No step follows before the checks: state, time and parameters are already those of the new
    // controller when the call returns. It starts in Y, the named default, not in X, which is
    // listed first.
    anim->setController(c2);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Y"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(anim->GetBool("Q"));
    EXPECT_EQ(anim->GetInteger("P"), 0) << "parameters of the old controller are gone";

    anim->setController(c1);
    anim->SetInteger("P", 5);
    // This goes to B again, so finding A and the value 4 after the next call shows that giving the
    // same controller is not passed over.
    anim->advance(0.3f);
    anim->setController(c1);  // the same asset again restarts too
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("A"));
    EXPECT_EQ(anim->GetInteger("P"), 4);
}

TEST_F(AnimatorFixture, RootMotionMovesTheEntityAlongItsOwnFacing) {
    auto walk = makeClip("walk", 1.0f, true);
    // The movement is that of one whole loop, 2 units along the clip's own Z axis. Turning the
    // body by 90 degrees makes it run along world X.
    std::const_pointer_cast<AnimationClip>(walk)->rootMotionPosition = Vec3(0, 0, 2);
    std::const_pointer_cast<AnimationClip>(walk)->rootMotionYawDeg = 0.0f;
    AnimatorControllerDesc d;
    d.states = {clipState("Walk", walk)};
    make(build(d));
    body->transform().setEulerAngles(Vec3(0, 90, 0));  // facing +X
    anim->advance(0.5f);
    EXPECT_NEAR(glm::length(body->transform().position()), 0.0f, 1e-6f) << "off by default";
    anim->applyRootMotion = true;
    anim->advance(0.5f);
    // With root motion on, half a loop moves 1 unit and this full loop 2 more, across the point
    // where the clip wraps round. The first half second, played with it off, is not made up for,
    // so x is 3 and not 4.
    anim->advance(1.0f);  // a whole loop more
    const Vec3 p = body->transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(AnimatorFixture, EngineAdvancesAnimatorsAfterUpdatesByScaledTimeAndSpeed) {
    AnimatorControllerDesc d;
    // The clip lasts 10 s, so a frame of 0.1 s moves the normalised time by 0.01.
    d.states = {clipState("Loop", makeClip("l", 10.0f, true, 30.0f, {{"Begin", 0.0f, {}}}))};
    // The recorder's OnAnimatorIK is called in this pass and sets the hand goal and look-at weight
    // that are read after the frame.
    d.ikPass = true;
    make(build(d));
    auto norm = [&] { return anim->GetCurrentAnimatorStateInfo().normalizedTime; };
    engine.runFrame(0.1f);
    EXPECT_NEAR(norm(), 0.01f, 1e-6f);
    EXPECT_EQ(rec->count("Begin"), 1);
    EXPECT_EQ(rec->ikCalls, 1);
    EXPECT_FLOAT_EQ(anim->ikGoal(AvatarIKGoal::RightHand).positionWeight, 0.5f);
    EXPECT_EQ(anim->ikGoal(AvatarIKGoal::RightHand).position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(anim->lookAtWeight(), 0.3f);

    anim->speed = 2.0f;
    // At speed 2 the 0.1 s frame counts as 0.2 s, adding 0.02 to the 0.01 reached before.
    engine.runFrame(0.1f);
    EXPECT_NEAR(norm(), 0.03f, 1e-6f);
    engine.setTimeScale(0.0f);
    engine.runFrame(0.1f);
    EXPECT_NEAR(norm(), 0.03f, 1e-6f) << "paused game time freezes animators";
    engine.setTimeScale(1.0f);
    anim->setEnabled(false);
    engine.runFrame(0.1f);
    EXPECT_NEAR(norm(), 0.03f, 1e-6f) << "a disabled animator stands frozen";
    anim->setEnabled(true);
    body->SetActive(false);
    engine.runFrame(0.1f);
    EXPECT_NEAR(norm(), 0.03f, 1e-6f);
    body->SetActive(true);
    engine.runFrame(0.1f);
    // The frames spent paused, disabled and inactive are not caught up; play goes on from 0.03,
    // still at double speed.
    EXPECT_NEAR(norm(), 0.05f, 1e-6f);
    // Only the two frames before the pause and the last one count. With time stopped, or the
    // animator or its entity off, there is no IK call either.
    EXPECT_EQ(rec->ikCalls, 3);
}

TEST_F(AnimatorFixture, PoseBlendsBoneRotationsAcrossTheFade) {
    auto a = makeClip("a", 1.0f, true);
    auto b = makeClip("b", 1.0f, true);
    // A track with a single key holds that rotation for the whole clip, so the angle below depends
    // on the weights alone.
    std::const_pointer_cast<AnimationClip>(a)->track("Arm").rotationKeyDeg(0, Vec3(0, 0, 0));
    std::const_pointer_cast<AnimationClip>(b)->track("Arm").rotationKeyDeg(0, Vec3(0, 90, 0));
    std::const_pointer_cast<AnimationClip>(b)
        ->track("Hips")
        .positionKey(0, Vec3(0, 0, 0))
        .positionKey(1, Vec3(0, 1, 0));
    AnimatorControllerDesc d;
    d.states = {clipState("A", a), clipState("B", b)};
    make(build(d));
    anim->CrossFade("B", 1.0f);
    // A fade asked for by CrossFade is already running when this step begins, unlike one started
    // by a condition, so half of its 1 s has passed afterwards.
    anim->advance(0.5f);
    const AnimatorPose& pose = anim->pose();
    const Quat* arm = pose.rotationOf("Arm");
    ASSERT_NE(arm, nullptr);
    // Arm is at 0 degrees in A and 90 in B, and equal weights put it at 45.
    EXPECT_NEAR(eulerDegFromQuat(*arm).y, 45.0f, 1e-3f);
    const int hips = pose.boneIndex("Hips");
    ASSERT_GE(hips, 0);
    // Only B moves Hips, and A adds no offset for it: half way up in B is 0.5, and half the weight
    // makes 0.25.
    EXPECT_NEAR(pose.offsets[static_cast<std::size_t>(hips)].y, 0.25f, 1e-5f)
        << "B at 0.5 with half the weight";
    // Neither clip has a rotation track for Hips, and the pose must still hold a unit quaternion
    // there.
    EXPECT_FLOAT_EQ(glm::length(pose.rotations[static_cast<std::size_t>(hips)]), 1.0f);
}

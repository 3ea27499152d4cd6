// Animator cost for a crowd of fighters: 100 bodies on the 16-bone rig, each walking through a
// 2-D locomotion blend of five clips and punching often enough that cross-fades are always in
// progress somewhere.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

using namespace tb;

namespace {

constexpr int kBodies = 100;
constexpr int kBones = 16;
constexpr int kKeysPerBone = 9;
constexpr float kFrameSec = 1.0f / 60.0f;

// Builds a synthetic clip that keys all kBones bones. The first and last rotation keys lie one
// full sine period apart, so a looping clip wraps without a jump.
ClipPtr rigClip(const std::string& name, float lengthSec, bool loop, float phase) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->lengthSec = lengthSec;
    c->loop = loop;
    for (int b = 0; b < kBones; ++b) {
        BoneTrack& t = c->track("Bone" + std::to_string(b));
        for (int k = 0; k < kKeysPerBone; ++k) {
            // Dividing by 8, not 9, puts the last key exactly at lengthSec.
            const float t01 = static_cast<float>(k) / (kKeysPerBone - 1);
            // The bone index shifts the wave, so no two bones hold the same angles. With phase 0,
            // bone 0 at k = 2 gets a = 20 and the key (20, 10, 5).
            const float a = 20.0f * std::sin(6.2831853f * t01 + phase + static_cast<float>(b));
            t.rotationKeyDeg(t01 * lengthSec, Vec3(a, 0.5f * a, 0.25f * a));
        }
        // Only the first bone also moves: it bobs between 0 and 0.02. The odd key count makes both
        // the first and last key 0, which keeps the loop closed.
        if (b == 0)
            for (int k = 0; k < kKeysPerBone; ++k)
                t.positionKey(lengthSec * static_cast<float>(k) / (kKeysPerBone - 1),
                              Vec3(0, 0.02f * static_cast<float>(k % 2), 0));
    }
    c->rootMotionPosition = Vec3(0, 0, loop ? 1.2f : 0.0f);
    return c;
}

ControllerPtr locomotionController() {
    AnimatorControllerDesc d;
    d.parameters = {{"X", AnimatorParamType::Float},
                    {"Y", AnimatorParamType::Float},
                    {"Punch", AnimatorParamType::Trigger},
                    {"Attacking", AnimatorParamType::Float}};
    AnimatorStateDesc loco;
    loco.name = "Locomotion";
    loco.motion = MotionKind::Blend2D;
    loco.blendParameterX = "X";
    loco.blendParameterY = "Y";
    // Idle centre plus the four unit directions; step() keeps X and Y within -1 to 1 to match.
    const Vec2 points[] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    // Lengths run from 0.9 to 1.3 s, so the blended clips differ in duration as well as in phase.
    for (int i = 0; i < 5; ++i)
        loco.children.push_back(
            {rigClip("loco" + std::to_string(i), 0.9f + 0.1f * static_cast<float>(i), true,
                     static_cast<float>(i)),
             0.0f, points[i]});
    // rigClip made the object non-const, so casting the const away to add curves and events is
    // well defined. Do it before the controller is built.
    auto punch = std::const_pointer_cast<AnimationClip>(rigClip("punch", 0.8f, false, 2.0f));
    // The curve bears the name of the Float parameter declared above; it holds 1 from 0.2 to 0.6 s
    // and is back at 0 as the clip ends.
    punch->curve("Attacking").key(0, 0).key(0.2f, 1).key(0.6f, 1).key(0.8f, 0);
    punch->event("SetDamage", 0.05f, OpArg::ofFloat(3.0f))
        .event("HitReact", 0.35f, OpArg::ofInt(1));
    AnimatorStateDesc punchState;
    punchState.name = "Punch";
    punchState.motion = MotionKind::Clip;
    punchState.clip = punch;
    d.states = {loco, punchState};
    AnimatorTransitionDesc in;
    in.from = "Locomotion";
    in.to = "Punch";
    in.conditions = {{"Punch", ConditionMode::If, 0}};
    in.durationSec = 0.25f;
    AnimatorTransitionDesc out;
    out.from = "Punch";
    out.to = "Locomotion";
    // With no condition on this transition, the exit time alone brings a body back to walking.
    out.exitTime = 0.9f;
    out.durationSec = 0.25f;
    d.transitions = {in, out};
    return AnimatorController::build(d);
}

struct Crowd {
    Engine engine;
    // Not owned: these point at components in the engine's scene, so they hold only while that
    // scene stays loaded.
    std::vector<Animator*> bodies;
    long long frame = 0;

    Crowd() {
        ControllerPtr ctrl = locomotionController();
        // The builder captures the local ctrl by reference and appends to bodies, so it must run
        // once, inside this constructor. All bodies share the one controller.
        engine.registerScene("crowd", [&](Scene& s) {
            SceneBuilder b(s);
            for (int i = 0; i < kBodies; ++i)
                bodies.push_back(
                    &b.entity("Body" + std::to_string(i)).add<Animator>([&](Animator& a) {
                        a.setController(ctrl);
                        a.applyRootMotion = true;
                    }));
        });
        engine.loadSceneNow("crowd");
        for (int i = 0; i < 120; ++i) step();  // into the steady mix of walking, punching, fading
    }
    // What the game does to the bodies each frame, then the animator pass of the frame.
    void step() {
        ++frame;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // Each body runs one second ahead of the one before, so the crowd is spread over the
            // blend space.
            const float t = static_cast<float>(frame) * kFrameSec + static_cast<float>(i);
            bodies[i]->SetFloat("X", std::sin(t));
            bodies[i]->SetFloat("Y", std::cos(0.7f * t));
        }
        // Three neighbours punch per frame: bodies 3, 4, 5 on frame 1, then 6, 7, 8. Each body's
        // turn returns after 33 or 34 frames.
        for (int k = 0; k < 3; ++k)
            bodies[static_cast<std::size_t>((frame * 3 + k) % kBodies)]->SetTrigger("Punch");
        Scene& s = *engine.scene();
        // Calls the system directly instead of runFrame, so the rest of the engine's frame stays
        // out of the measurement.
        s.system<AnimatorSystem>().animate(s, kFrameSec);
    }
    int fading() const {
        int n = 0;
        for (auto* a : bodies) n += a->IsInTransition() ? 1 : 0;
        return n;
    }
};

void BM_AnimatorUpdate100Bodies(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.step();
    // A snapshot after the last iteration, not an average.
    state.counters["fading"] = crowd.fading();
}
BENCHMARK(BM_AnimatorUpdate100Bodies)->Unit(benchmark::kMicrosecond);

// The same frame with every body's blended pose evaluated, as the renderer asks for it.
void BM_AnimatorUpdateAndPose100Bodies(benchmark::State& state) {
    // Construction and the 120 warm-up steps happen before the timed loop.
    Crowd crowd;
    for (auto _ : state) {
        crowd.step();
        for (auto* a : crowd.bodies) benchmark::DoNotOptimize(a->pose().rotations.data());
    }
    state.counters["fading"] = crowd.fading();
}
BENCHMARK(BM_AnimatorUpdateAndPose100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Builds the animator controllers for tagging a partner and for entering the ring, from clips
 * keyed in code. Four clip makers (walk, wait, touch, climb) are reused under different names, and
 * each controller function strings their clips into states joined by bool conditions or by the end
 * of a clip. TagAssets runs those functions once in its constructor, and wireTagAndEntry then
 * hands the results to a ComboManager.
 */
#include "TagAssets.h"

#include <memory>

#include "ClipKit.h"
#include "fight/core/ComboManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Log.h"

namespace tb::content {

namespace {
using clipkit::afterPlay;
using clipkit::ClipBuild;
using clipkit::done;
using clipkit::newClip;

ControllerPtr build(const AnimatorControllerDesc& d) {
    return clipkit::buildController(d, "tag");
}

// Tests one bool: If passes while it is true, IfNot while it is false. Two of these with opposite
// values make a switch that can go back and forth, as between Ready and Walk.
AnimatorTransitionDesc onBool(const char* from, const char* to, const char* param, bool on) {
    return {from,         to,    {{param, on ? ConditionMode::If : ConditionMode::IfNot, 0.0f}},
            std::nullopt, 0.15f, false};
}

// A walk cycle: legs and arms swing in turn while the root moves on.
ClipPtr walkClip(const char* name) {
    // The cycle lasts one second, so metres per second and metres per cycle are the same number
    // here; another length would need the travel scaled with it.
    ClipBuild c = newClip(name, 1.0f, true, Vec3(0.0f, 0.0f, TagAssets::kWalkMPerSec));
    for (float t : {0.0f, 0.5f, 1.0f}) {
        // The sign flips at mid-cycle and returns at the end, so the first and last poses match
        // and the loop closes without a jump. The left thigh goes -25, 25, -25 while the right
        // does the opposite, and each arm swings against the leg on its side.
        const float s = t == 0.5f ? -1.0f : 1.0f;
        c->track("LeftUpperLeg").rotationKeyDeg(t, {-25.0f * s, 0.0f, 0.0f});
        c->track("RightUpperLeg").rotationKeyDeg(t, {25.0f * s, 0.0f, 0.0f});
        c->track("LeftUpperArm").rotationKeyDeg(t, {20.0f * s, 0.0f, 10.0f});
        c->track("RightUpperArm").rotationKeyDeg(t, {-20.0f * s, 0.0f, -10.0f});
    }
    return done(c);
}

// Guard up on the spot, breathing.
ClipPtr waitClip(const char* name) {
    ClipBuild c = newClip(name, 1.6f, true);
    // Identical keys at both ends close the loop; the breathing is the spine alone, leaning from 6
    // to 10 degrees at 0.8 s and back.
    for (float t : {0.0f, 1.6f}) {
        c->track("Spine").rotationKeyDeg(t, {6.0f, 0.0f, 0.0f});
        c->track("LeftUpperArm").rotationKeyDeg(t, {-60.0f, 0.0f, 25.0f});
        c->track("RightUpperArm").rotationKeyDeg(t, {-60.0f, 0.0f, -25.0f});
        c->track("LeftLowerArm").rotationKeyDeg(t, {-70.0f, 0.0f, 0.0f});
        c->track("RightLowerArm").rotationKeyDeg(t, {-70.0f, 0.0f, 0.0f});
    }
    c->track("Spine").rotationKeyDeg(0.8f, {10.0f, 0.0f, 0.0f});
    return done(c);
}

// The right arm reaches out over the corner and the hands meet; it stays up a moment.
ClipPtr touchClip() {
    ClipBuild c = newClip("Tag_Touch", 2.0f, false);
    // Raised by 0.6 s and held to 1.4 s: two equal keys keep the arm still between them.
    c->track("RightUpperArm")
        .rotationKeyDeg(0.0f, {-20.0f, 0.0f, -10.0f})
        .rotationKeyDeg(0.6f, {-110.0f, 0.0f, -10.0f})
        .rotationKeyDeg(1.4f, {-110.0f, 0.0f, -10.0f})
        .rotationKeyDeg(2.0f, {-30.0f, 0.0f, -10.0f});
    c->track("Spine")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.6f, {15.0f, 0.0f, 0.0f});
    c->track("Spine").rotationKeyDeg(2.0f, {0.0f, 0.0f, 0.0f});
    return done(c);
}

// Over the ropes: a knee high, a long step down, then the other leg after it.
ClipPtr climbClip(const char* name) {
    ClipBuild c = newClip(name, 1.6f, false, Vec3(0.0f, 0.0f, TagAssets::kClimbInM));
    // The hips carry just the rise and fall, 0.25 m at the top; the way forward comes from the
    // travel given to newClip.
    c->track("Hips").positionKey(0.0f, {0.0f, 0.0f, 0.0f}).positionKey(0.5f, {0.0f, 0.25f, 0.0f});
    c->track("Hips").positionKey(1.1f, {0.0f, 0.1f, 0.0f}).positionKey(1.6f, {0.0f, 0.0f, 0.0f});
    c->track("RightUpperLeg")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.5f, {-80.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.9f, {-10.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.6f, {0.0f, 0.0f, 0.0f});
    c->track("RightLowerLeg")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.5f, {70.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.9f, {0.0f, 0.0f, 0.0f});
    // Timed to follow the right leg, which peaks at 0.5 s and is nearly down by 0.9 s; the left
    // peaks at 1.2 s.
    c->track("LeftUpperLeg")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.8f, {10.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.2f, {-75.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.6f, {0.0f, 0.0f, 0.0f});
    c->track("Spine")
        .rotationKeyDeg(0.0f, {0.0f, 0.0f, 0.0f})
        .rotationKeyDeg(0.5f, {25.0f, 0.0f, 0.0f})
        .rotationKeyDeg(1.6f, {5.0f, 0.0f, 0.0f});
    for (const char* arm : {"LeftUpperArm", "RightUpperArm"})
        c->track(arm)
            .rotationKeyDeg(0.0f, {-40.0f, 0.0f, 0.0f})
            .rotationKeyDeg(0.6f, {-80.0f, 0.0f, 0.0f})
            .rotationKeyDeg(1.6f, {-20.0f, 0.0f, 0.0f});
    return done(c);
}

// The walk loops until IsReachNear is set, the touch plays through once and the partner then
// waits. No transition leaves WaitOut, so one run of this controller covers one tag.
ControllerPtr handTouch() {
    AnimatorControllerDesc d;
    d.name = "HandTouch";
    d.parameters = {{"IsReachNear", AnimatorParamType::Bool}};
    d.states = {{"WalkToCorner", MotionKind::Clip, walkClip("Tag_WalkToCorner")},
                {"Touch", MotionKind::Clip, touchClip()},
                {"WaitOut", MotionKind::Clip, waitClip("Tag_WaitOut")}};
    d.transitions = {onBool("WalkToCorner", "Touch", "IsReachNear", true),
                     afterPlay("Touch", "WaitOut")};
    return build(d);
}

// Takes no parameters: the climb leads into the walk by itself, and as the walk loops with no way
// out, whatever plays this controller has to end it.
ControllerPtr entryAfterHandTouch() {
    AnimatorControllerDesc d;
    d.name = "EntryAfterHandTouch";
    d.states = {{"ClimbIn", MotionKind::Clip, climbClip("Tag_ClimbIn")},
                {"WalkIn", MotionKind::Clip, walkClip("Tag_WalkIn")}};
    d.transitions = {afterPlay("ClimbIn", "WalkIn")};
    return build(d);
}

ControllerPtr idleState() {
    AnimatorControllerDesc d;
    d.name = "idleState";
    d.states = {{"Wait", MotionKind::Clip, waitClip("Tag_Wait")}};
    return build(d);
}

// The climb runs through without a condition. IsEnter is a bool, so if it is set during the climb
// it still holds when Ready is reached and starts the walk from there; clearing it stops the walk
// again.
ControllerPtr entry() {
    AnimatorControllerDesc d;
    d.name = "entry";
    d.parameters = {{"IsEnter", AnimatorParamType::Bool}};
    d.states = {{"ClimbIn", MotionKind::Clip, climbClip("Entry_ClimbIn")},
                {"Ready", MotionKind::Clip, waitClip("Entry_Ready")},
                {"Walk", MotionKind::Clip, walkClip("Entry_Walk")}};
    d.transitions = {afterPlay("ClimbIn", "Ready"), onBool("Ready", "Walk", "IsEnter", true),
                     onBool("Walk", "Ready", "IsEnter", false)};
    return build(d);
}

// The same Ready and Walk switch as entry, without the climb and with clips of its own names.
ControllerPtr entryRev() {
    AnimatorControllerDesc d;
    d.name = "entryRev";
    d.parameters = {{"IsEnter", AnimatorParamType::Bool}};
    d.states = {{"Ready", MotionKind::Clip, waitClip("EntryRev_Ready")},
                {"Walk", MotionKind::Clip, walkClip("EntryRev_Walk")}};
    d.transitions = {onBool("Ready", "Walk", "IsEnter", true),
                     onBool("Walk", "Ready", "IsEnter", false)};
    return build(d);
}
}  // namespace

// The content:: prefix is needed: inside the initialisers a bare handTouch would mean the member
// being built, not the function that makes it.
TagAssets::TagAssets()
    : handTouch(content::handTouch()),
      entryAfterHandTouch(content::entryAfterHandTouch()),
      idleState(content::idleState()),
      entry(content::entry()),
      entryRev(content::entryRev()) {}

// Builds nothing itself, so one TagAssets can serve several managers.
void wireTagAndEntry(ComboManager& cm, const TagAssets& assets) {
    cm.HandTouch = assets.handTouch;
    cm.EntryAfterHandTouch = assets.entryAfterHandTouch;
    cm.idleState = assets.idleState;
    cm.entry = assets.entry;
    cm.entryRev = assets.entryRev;
}

}  // namespace tb::content

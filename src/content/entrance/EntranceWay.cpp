/*
 * Builds the gate, carpet and steps from plain coloured boxes, all under one child of the given
 * parent. Places and lengths come from the header's constants, which the walk-in's markers and
 * path also use, so changing one moves the set and the walkers' way together. The boxes get a
 * Renderable and no collider.
 */
#include "content/entrance/EntranceWay.h"

#include <string>

#include "platform/scene/Renderable.h"

namespace tb::content::entrance {

namespace {
constexpr int kSteps = 3;
constexpr float kGateHeightM = 3.4f;
constexpr float kGateHalfWidthM = 1.3f;

void box(EntityBuilder parent, std::string name, Vec3 at, Vec3 size, Vec4 colour,
         bool unlit = false) {
    parent.child(std::move(name)).at(at).with<Renderable>([&](Renderable& r) {
        r.shape = Renderable::Shape::Box;
        r.size = size;
        r.color = colour;
        r.unlit = unlit;
    });
}
}  // namespace

void buildEntranceWay(EntityBuilder parent) {
    auto way = parent.child("EntranceWay");
    const Vec4 carpet{0.55f, 0.05f, 0.07f, 1.0f}, trim{0.95f, 0.72f, 0.18f, 1.0f};
    const Vec4 steel{0.16f, 0.16f, 0.19f, 1.0f}, glow{1.0f, 0.9f, 0.55f, 1.0f};
    // The carpet from the gate to the steps, a gold edge on the ring's side.
    const float from = kGate.x - 0.6f, to = kStepsFoot.x + kStepsHalfWidthM;
    // Runs from x = -5.7, behind the gate's middle, to 0.7, the steps' far edge: 6.4 m long,
    // centred on -2.5.
    const float length = to - from, mid = (from + to) * 0.5f;
    box(way, "Carpet", {mid, kFloorY + 0.006f, kLaneZ}, {length, 0.012f, 1.1f}, carpet);
    // Spans z = 4.44 to 4.50, where the carpet's own edge lies, so the two meet without
    // overlapping.
    box(way, "CarpetEdge", {mid, kFloorY + 0.008f, kLaneZ - 0.58f}, {length, 0.012f, 0.06f}, trim,
        true);
    // The gate faces the ring across the corner; its back is a dark curtain the wrestlers step
    // out of.
    auto gate = way.child("Gate").at(kGate).euler({0.0f, -135.0f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        box(gate, "Pillar", {side * kGateHalfWidthM, kGateHeightM * 0.5f, 0.0f},
            {0.3f, kGateHeightM, 0.3f}, steel);
        // The pillar's front face is at local z = -0.15; a 0.04 m strip centred on -0.16 stands
        // 0.03 m proud of it instead of being buried.
        box(gate, "PillarLight", {side * kGateHalfWidthM, kGateHeightM * 0.5f, -0.16f},
            {0.08f, kGateHeightM - 0.4f, 0.04f}, glow, true);
    }
    box(gate, "Header", {0.0f, kGateHeightM + 0.25f, 0.0f},
        {2.0f * kGateHalfWidthM + 0.5f, 0.5f, 0.4f}, steel);
    box(gate, "HeaderSign", {0.0f, kGateHeightM + 0.25f, -0.21f},
        {2.0f * kGateHalfWidthM - 0.2f, 0.3f, 0.02f}, trim, true);
    box(gate, "Curtain", {0.0f, kGateHeightM * 0.5f, 0.6f},
        {2.0f * kGateHalfWidthM, kGateHeightM, 0.05f}, {0.03f, 0.02f, 0.05f, 1.0f}, true);
    // Steps up to the apron, the top one level with the mat.
    auto steps = way.child("Steps");
    const float rise = -kFloorY / static_cast<float>(kSteps);
    const float depth = (kStepsFoot.z - kStepsTop.z) / static_cast<float>(kSteps);
    // Each step is a full block from the floor up. The first tops out at y = -0.667, centred on z
    // = 5.03; the third at 0, centred on 4.17.
    for (int i = 0; i < kSteps; ++i) {
        const float top = kFloorY + rise * static_cast<float>(i + 1);
        const float z = kStepsFoot.z - depth * (static_cast<float>(i) + 0.5f);
        box(steps, "Step" + std::to_string(i + 1), {kStepsFoot.x, (kFloorY + top) * 0.5f, z},
            {2.0f * kStepsHalfWidthM, top - kFloorY, depth}, steel);
        box(steps, "StepEdge", {kStepsFoot.x, top + 0.004f, z + depth * 0.5f - 0.03f},
            {2.0f * kStepsHalfWidthM, 0.01f, 0.05f}, trim, true);
    }
}

}  // namespace tb::content::entrance

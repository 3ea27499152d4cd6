#pragma once
// What to draw for an entity, as plain data the renderer reads: a primitive shape or a mesh the
// content registered by name, its size and colours, and how it joins a rig, shadows and crowds.
//
// Rigs: a Renderable with a bone name marks its entity as that bone's joint. The nearest
// Animator up the hierarchy poses it: the pose's rotation turns the joint on top of its own
// local rotation and the pose's offset moves it, so children (the parts hanging off the bone)
// follow. Shape::None makes a joint that draws nothing.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tb {

class Animator;
class Entity;

class Renderable : public Component {
  public:
    enum class Shape : unsigned char {
        None,
        Box,
        Sphere,
        Capsule,
        Cylinder,
        RoundedBox,
        Plane,
        Mesh
    };
    // The second colour's use: stripes across local y, a checker on x/z, or the lower half.
    enum class Pattern : unsigned char { None, Stripes, Checker, LowerHalf };

    Shape shape = Shape::Box;
    std::string mesh;  // Shape::Mesh: a name registered with MeshRegistry
    // Metres along the local axes. Box/rounded box: edges; sphere: diameters; capsule and
    // cylinder: x/z diameters and the full height along y; plane: x/z edges (y unused).
    Vec3 size{1.0f};
    float cornerRadiusM = 0.05f;         // rounded box; clamped to half the shortest edge
    Vec3 offset{0.0f};                   // of the shape's centre from the entity, local metres
    Vec4 color{0.8f, 0.8f, 0.8f, 1.0f};  // RGB 0..1, opaque; unlit with alpha < 1: light in air
    Vec4 color2{0.2f, 0.2f, 0.2f, 1.0f};
    Pattern pattern = Pattern::None;
    float patternCellM = 0.25f;  // stripe or checker cell, metres
    bool unlit = false;          // flat colour, for emissive props and backdrops
    float sheen = 0.0f;          // 0..1: how strongly the key light glints off it (oil, steel)
    std::string bone;            // joint of this bone in the nearest Animator's rig
    bool castShadow = false;
    // Renderables sharing a group name (and shape and size) draw in one instanced call.
    std::string instanceGroup;

    // The world matrix of the shape itself: posed world of the entity, then offset and size.
    Mat4 shapeMatrix() const;

    // The entity's world matrix with every bone joint on the way up posed by its animator.
    static Mat4 posedWorldMatrix(const Entity& e);
    // The Animator that poses this joint: the nearest one on the entity or above it.
    static Animator* animatorFor(const Entity& e);
};

}  // namespace tb

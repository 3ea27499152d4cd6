#pragma once
// The wrestlers' bodies as smooth generated meshes: each part is a loft of rounded cross-sections
// (a torso narrowing to the waist, limbs tapering from the joint to the next, a head with a jaw),
// built once per build of body and registered with the engine's MeshRegistry under a name that
// says the build, so the free, combo and standby bodies of one man share them and draw
// instanced. Limb ends are domes as wide as the joint they turn about, so an elbow or a knee
// bends without opening a gap. Only looks: the rig and the colliders are the fight's.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/MeshRegistry.h"

namespace tb {
class Engine;
}

namespace tb::content {

struct WrestlerLook;

// Every part a body is dressed with, one mesh each.
enum class BodyPart : unsigned char {
    Pelvis,
    Belly,
    Chest,
    Neck,
    Head,
    UpperArm,
    Forearm,
    Hand,
    Tape,
    Thigh,
    Shin,
    Kneepad,
    Boot,
    Foot,
    HairCrop,
    HairLong,
    Mohawk,
    Beard,
    Nose,
    Ear,
    Brow,
    Count
};

// The proportions a build is made of: the look's height, bulk and belly.
struct BodyBuild {
    float height = 1.0f;
    float bulk = 1.0f;
    float gutM = 0.0f;
    bool operator==(const BodyBuild&) const = default;
};

class WrestlerModel {
  public:
    // A cross-section of a loft: an ellipse of radii rx (across) and rz (front to back) at
    // height y, its centre pushed forward by cz; squareness 0 is an ellipse, towards 1 a box.
    struct Section {
        float y;
        float rx;
        float rz;
        float cz = 0.0f;
        float squareness = 0.0f;
    };
    // A closed, smooth-shaded surface through the sections (in order along y, either way),
    // each end a pole (a section of no radius). `around` vertices per section.
    static MeshData loft(const std::vector<Section>& sections, int around);

    static BodyBuild buildOf(const WrestlerLook& look);
    // The part's mesh for a build, in the joint's frame (metres). The head is centred on the
    // skull's centre, so a lower-half pattern splits it at the eyes' line.
    static MeshData part(BodyPart p, const BodyBuild& build);
    // The registered name of a build's part; registers the mesh on first use.
    static std::string mesh(Engine& engine, BodyPart p, const BodyBuild& build);
    static std::string meshName(BodyPart p, const BodyBuild& build);
    // All the parts of every roster look, as a scene does on its first body.
    static void registerRoster(Engine& engine);
    // The skull's centre above the Head joint, where the head mesh is hung.
    static Vec3 skullCentre();
};

}  // namespace tb::content

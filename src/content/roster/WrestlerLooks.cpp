#include "WrestlerLooks.h"

namespace tb::content {

namespace {
using Shape = Renderable::Shape;
using Pattern = Renderable::Pattern;

constexpr float kSegmentM = 0.44f;  // thigh and shin, at height scale 1
constexpr float kFootM = 0.09f;     // ankle joint to sole
constexpr float kHipDropM = 0.06f;  // hip joints below the Hips joint
constexpr float kCornerM = 0.04f;

Vec4 rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Skin tones, light to dark.
const Vec4 kPale = rgb(0.93f, 0.76f, 0.64f);
const Vec4 kFair = rgb(0.86f, 0.66f, 0.52f);
const Vec4 kOlive = rgb(0.74f, 0.55f, 0.38f);
const Vec4 kTan = rgb(0.62f, 0.43f, 0.29f);
const Vec4 kBrown = rgb(0.45f, 0.3f, 0.2f);
const Vec4 kDeep = rgb(0.3f, 0.2f, 0.14f);

WrestlerLook look(float height, float bulk, float gut, Vec4 skin, Vec4 trunks, Vec4 trunks2,
                  Pattern pattern, bool tights, Vec4 boots, Vec4 pads, Vec4 wraps, HeadStyle head,
                  Vec4 hair, Vec4 mask2, bool beard) {
    WrestlerLook l;
    l.heightScale = height;
    l.bulkScale = bulk;
    l.gutM = gut;
    l.skin = skin;
    l.trunks = trunks;
    l.trunks2 = trunks2;
    l.trunksPattern = pattern;
    l.tights = tights;
    l.boots = boots;
    l.kneepads = pads;
    l.wraps = wraps;
    l.head = head;
    l.hairOrMask = hair;
    l.mask2 = mask2;
    l.beard = beard;
    return l;
}

// One drawn part hanging off a joint. Rounded boxes cost 25 boxes' triangles: they are kept for
// the torso, where the corners show; small parts are boxes, cylinders and capsules.
void part(EntityBuilder joint, const std::string& name, Shape shape, Vec3 sizeM, Vec3 offsetM,
          Vec4 colour, Vec4 colour2 = Vec4(1.0f), Pattern pattern = Pattern::None,
          float cellM = 0.1f) {
    joint.child(name).with<Renderable>([&](Renderable& r) {
        r.shape = shape;
        r.size = sizeM;
        r.offset = offsetM;
        r.color = colour;
        r.color2 = colour2;
        r.pattern = pattern;
        r.patternCellM = cellM;
        r.cornerRadiusM = kCornerM;
        r.castShadow = true;
    });
}

EntityBuilder joint(EntityBuilder parent, const std::string& bone, Vec3 atM) {
    auto j = parent.child(bone).at(atM);
    j.with<Renderable>([&](Renderable& r) {
        r.shape = Shape::None;
        r.bone = bone;
    });
    return j;
}

void dressHead(EntityBuilder head, const WrestlerLook& l) {
    const Vec3 skull(0.23f, 0.26f, 0.25f);
    const Vec3 centre(0.0f, 0.17f, 0.01f);
    part(head, "Neck", Shape::Cylinder, {0.14f * l.bulkScale, 0.12f, 0.14f * l.bulkScale},
         {0.0f, 0.04f, 0.0f}, l.skin);
    switch (l.head) {
        case HeadStyle::FullMask:
            // The hood covers the skull; the eye patches face forward.
            part(head, "Mask", Shape::Sphere, skull * 1.04f, centre, l.hairOrMask, l.mask2,
                 Pattern::Stripes, 0.09f);
            break;
        case HeadStyle::HalfMask:
            // Upper face covered, mouth and jaw bare.
            part(head, "Skull", Shape::Sphere, skull, centre, l.hairOrMask, l.skin,
                 Pattern::LowerHalf);
            break;
        default:
            part(head, "Skull", Shape::Sphere, skull, centre, l.skin);
            break;
    }
    if (l.head == HeadStyle::FullMask || l.head == HeadStyle::HalfMask)
        for (float side : {-1.0f, 1.0f})
            part(head, side < 0 ? "EyeR" : "EyeL", Shape::Box, {0.07f, 0.035f, 0.02f},
                 {0.055f * side, 0.19f, 0.13f}, l.mask2);
    // A face to read in a portrait or a close-up: eyes under a brow, and a nose.
    const Vec4 dark = rgb(0.08f, 0.06f, 0.06f);
    for (float side : {-1.0f, 1.0f})
        part(head, side < 0 ? "PupilR" : "PupilL", Shape::Box, {0.03f, 0.022f, 0.02f},
             {0.052f * side, 0.19f, 0.136f}, dark);
    if (l.head != HeadStyle::FullMask) {
        const bool hair = l.head == HeadStyle::Crop || l.head == HeadStyle::LongHair ||
                          l.head == HeadStyle::Mohawk;
        part(head, "Brow", Shape::Box, {0.15f, 0.022f, 0.03f}, {0.0f, 0.218f, 0.122f},
             hair ? l.hairOrMask : rgb(0.18f, 0.12f, 0.09f));
        part(head, "Nose", Shape::Box, {0.035f, 0.055f, 0.04f}, {0.0f, 0.16f, 0.135f},
             Vec4(l.skin.x * 0.85f, l.skin.y * 0.8f, l.skin.z * 0.78f, 1.0f));
    }
    switch (l.head) {
        case HeadStyle::Crop:
            part(head, "Hair", Shape::Sphere, {0.24f, 0.17f, 0.26f}, {0.0f, 0.23f, -0.005f},
                 l.hairOrMask);
            break;
        case HeadStyle::Mohawk:
            part(head, "Hair", Shape::Box, {0.05f, 0.11f, 0.27f}, {0.0f, 0.3f, -0.01f},
                 l.hairOrMask);
            break;
        case HeadStyle::LongHair:
            part(head, "Hair", Shape::Sphere, {0.245f, 0.17f, 0.27f}, {0.0f, 0.23f, -0.01f},
                 l.hairOrMask);
            part(head, "HairBack", Shape::Box, {0.25f, 0.32f, 0.09f}, {0.0f, 0.12f, -0.11f},
                 l.hairOrMask);
            break;
        default:
            break;
    }
    if (l.beard)
        part(head, "Beard", Shape::Box, {0.17f, 0.1f, 0.08f}, {0.0f, 0.08f, 0.1f},
             l.head == HeadStyle::Bald || l.head == HeadStyle::HalfMask ? rgb(0.15f, 0.1f, 0.07f)
                                                                        : l.hairOrMask);
}

void dressArm(EntityBuilder chest, const WrestlerLook& l, bool left, float shoulderY) {
    const float h = l.heightScale, w = l.bulkScale;
    const float x = (left ? 1.0f : -1.0f) * (0.27f * w + 0.02f);
    const std::string side = left ? "Left" : "Right";
    auto upper = joint(chest, side + "UpperArm", {x, shoulderY, 0.0f});
    part(upper, "Biceps", Shape::Capsule, {0.13f * w, 0.34f * h, 0.13f * w},
         {0.0f, -0.16f * h, 0.0f}, l.skin);
    auto lower = joint(upper, side + "LowerArm", {0.0f, -0.31f * h, 0.0f});
    part(lower, "Forearm", Shape::Capsule, {0.11f * w, 0.28f * h, 0.11f * w},
         {0.0f, -0.13f * h, 0.0f}, l.skin);
    part(lower, "Wrap", Shape::Cylinder, {0.115f * w, 0.07f, 0.115f * w}, {0.0f, -0.24f * h, 0.0f},
         l.wraps);
    part(lower, "Fist", Shape::Box, {0.1f * w, 0.11f, 0.11f}, {0.0f, -0.32f * h, 0.0f}, l.wraps);
}

void dressLeg(EntityBuilder hips, const WrestlerLook& l, bool left) {
    const float h = l.heightScale, w = l.bulkScale;
    const float x = (left ? 1.0f : -1.0f) * 0.11f * w;
    const std::string side = left ? "Left" : "Right";
    const float seg = kSegmentM * h;
    const Vec4 thigh = l.tights ? l.trunks : l.skin;
    auto upper = joint(hips, side + "UpperLeg", {x, -kHipDropM, 0.0f});
    part(upper, "Thigh", Shape::Capsule, {0.17f * w, seg + 0.06f, 0.17f * w},
         {0.0f, -0.5f * seg, 0.0f}, thigh);
    auto lower = joint(upper, side + "LowerLeg", {0.0f, -seg, 0.0f});
    part(lower, "Kneepad", Shape::Box, {0.15f * w, 0.12f, 0.08f}, {0.0f, 0.0f, 0.06f}, l.kneepads);
    part(lower, "Shin", Shape::Capsule, {0.13f * w, 0.45f * seg, 0.13f * w},
         {0.0f, -0.25f * seg, 0.0f}, l.tights ? l.trunks : l.skin);
    part(lower, "Boot", Shape::Cylinder, {0.15f * w, 0.5f * seg, 0.15f * w},
         {0.0f, -0.72f * seg, 0.0f}, l.boots);
    part(lower, "Foot", Shape::Box, {0.13f * w, kFootM, 0.27f}, {0.0f, -seg - 0.045f, 0.06f},
         l.boots);
}
}  // namespace

const std::array<WrestlerLook, kLookCount>& wrestlerLooks() {
    using H = HeadStyle;
    using P = Pattern;
    const Vec4 black = rgb(0.06f, 0.06f, 0.07f), white = rgb(0.95f, 0.95f, 0.95f);
    const Vec4 gold = rgb(0.95f, 0.75f, 0.15f);
    static const std::array<WrestlerLook, kLookCount> looks = {
        // 0: big and bald, red trunks, black boots
        look(1.02f, 1.2f, 0.03f, kFair, rgb(0.85f, 0.08f, 0.08f), white, P::None, false, black,
             black, white, H::Bald, black, white, true),
        // 1: lean, long dark hair, black trunks with gold stripes, gold boots
        look(1.0f, 0.92f, 0.0f, kPale, black, gold, P::Stripes, false, gold, black, black,
             H::LongHair, rgb(0.12f, 0.08f, 0.05f), white, false),
        // 2: masked, royal blue tights and mask with silver, white boots
        look(0.98f, 1.0f, 0.0f, kOlive, rgb(0.1f, 0.25f, 0.9f), rgb(0.8f, 0.82f, 0.86f),
             P::LowerHalf, true, white, rgb(0.1f, 0.25f, 0.9f), white, H::FullMask,
             rgb(0.1f, 0.25f, 0.9f), rgb(0.85f, 0.85f, 0.9f), false),
        // 3: heavy, green trunks, blond crop
        look(1.05f, 1.35f, 0.08f, kPale, rgb(0.1f, 0.62f, 0.2f), white, P::None, false,
             rgb(0.1f, 0.4f, 0.15f), white, white, H::Crop, rgb(0.92f, 0.8f, 0.45f), white, false),
        // 4: short and quick, yellow trunks, red mohawk
        look(0.92f, 0.9f, 0.0f, kTan, rgb(0.98f, 0.85f, 0.1f), black, P::Checker, false, black,
             rgb(0.98f, 0.85f, 0.1f), black, H::Mohawk, rgb(0.85f, 0.1f, 0.05f), white, false),
        // 5: dark skin, purple trunks, white boots, shaved
        look(1.04f, 1.1f, 0.0f, kDeep, rgb(0.5f, 0.12f, 0.7f), gold, P::Stripes, false, white,
             rgb(0.5f, 0.12f, 0.7f), gold, H::Bald, black, white, false),
        // 6: half mask in orange and black, orange trunks
        look(1.0f, 1.05f, 0.0f, kBrown, rgb(1.0f, 0.45f, 0.05f), black, P::None, false, black,
             black, rgb(1.0f, 0.45f, 0.05f), H::HalfMask, rgb(1.0f, 0.45f, 0.05f), black, false),
        // 7: cyan tights, grey crop, bearded veteran
        look(0.97f, 1.15f, 0.05f, kFair, rgb(0.1f, 0.75f, 0.85f), white, P::Stripes, true,
             rgb(0.2f, 0.2f, 0.25f), white, white, H::Crop, rgb(0.55f, 0.55f, 0.55f), white, true),
        // 8: tall, white trunks with red checker, red boots, brown hair
        look(1.1f, 1.0f, 0.0f, kOlive, white, rgb(0.8f, 0.1f, 0.1f), P::Checker, false,
             rgb(0.8f, 0.1f, 0.1f), white, white, H::LongHair, rgb(0.35f, 0.2f, 0.1f), white,
             false),
        // 9: full mask in magenta with gold, magenta trunks
        look(0.95f, 0.98f, 0.0f, kTan, rgb(0.9f, 0.1f, 0.55f), gold, P::LowerHalf, false, gold,
             rgb(0.9f, 0.1f, 0.55f), gold, H::FullMask, rgb(0.9f, 0.1f, 0.55f), gold, false),
        // 10: giant, brown trunks, black mohawk, dark skin
        look(1.12f, 1.3f, 0.06f, kBrown, rgb(0.45f, 0.25f, 0.1f), black, P::None, false,
             rgb(0.45f, 0.25f, 0.1f), black, black, H::Mohawk, black, white, true),
    };
    return looks;
}

const WrestlerLook& wrestlerLook(int index) {
    const int n = static_cast<int>(wrestlerLooks().size());
    return wrestlerLooks()[static_cast<std::size_t>(((index % n) + n) % n)];
}

namespace {
// The alternate gear's colour by wrestler index, each far from his own trunks.
const std::array<Vec4, kLookCount>& alternateColours() {
    static const std::array<Vec4, kLookCount> colours = {
        rgb(0.1f, 0.35f, 0.95f), rgb(0.9f, 0.9f, 0.92f),   rgb(0.9f, 0.12f, 0.1f),
        rgb(0.55f, 0.1f, 0.65f), rgb(0.1f, 0.55f, 0.9f),   rgb(0.95f, 0.7f, 0.1f),
        rgb(0.15f, 0.7f, 0.3f),  rgb(0.85f, 0.35f, 0.05f), rgb(0.08f, 0.08f, 0.1f),
        rgb(0.1f, 0.75f, 0.7f),  rgb(0.85f, 0.85f, 0.2f),
    };
    return colours;
}
}  // namespace

WrestlerLook alternateLook(int index) {
    const int n = kLookCount;
    const int i = ((index % n) + n) % n;
    WrestlerLook l = wrestlerLook(i);
    const Vec4 from = l.trunks;
    const Vec4 to = alternateColours()[static_cast<std::size_t>(i)];
    for (Vec4* c :
         {&l.trunks, &l.trunks2, &l.boots, &l.kneepads, &l.wraps, &l.hairOrMask, &l.mask2})
        if (*c == from) *c = to;
    return l;
}

const WrestlerLook& lookFor(int index, bool alternate) {
    static const std::array<WrestlerLook, kLookCount> alternates = [] {
        std::array<WrestlerLook, kLookCount> a{};
        for (int i = 0; i < kLookCount; ++i) a[static_cast<std::size_t>(i)] = alternateLook(i);
        return a;
    }();
    const int n = kLookCount;
    const auto i = static_cast<std::size_t>(((index % n) + n) % n);
    return alternate ? alternates[i] : wrestlerLooks()[i];
}

bool isDouble(int opponent, int playerWrestler) {
    return playerWrestler >= 0 && playerWrestler < kLookCount && opponent == playerWrestler;
}

const WrestlerLook& opponentLook(int opponent, int playerWrestler) {
    return lookFor(opponent, isDouble(opponent, playerWrestler));
}

Vec4 signatureColour(const WrestlerLook& look) {
    return look.trunks;
}

Entity& dressWrestler(EntityBuilder body, const WrestlerLook& l) {
    const float h = l.heightScale, w = l.bulkScale;
    const float seg = kSegmentM * h;
    const float hipY = 2.0f * seg + kFootM + kHipDropM;
    auto hips = joint(body, "Hips", {0.0f, hipY, 0.0f});
    part(hips, "Trunks", Shape::RoundedBox, {0.37f * w + l.gutM, 0.24f, 0.25f * w + l.gutM},
         {0.0f, -0.04f, 0.0f}, l.trunks, l.trunks2, l.trunksPattern, 0.06f);
    auto spine = joint(hips, "Spine", {0.0f, 0.08f, 0.0f});
    part(spine, "Belly", Shape::RoundedBox,
         {0.34f * w + l.gutM, 0.24f * h, 0.23f * w + 1.5f * l.gutM},
         {0.0f, 0.1f * h, 0.01f + 0.5f * l.gutM}, l.skin);
    auto chest = joint(spine, "Chest", {0.0f, 0.22f * h, 0.0f});
    part(chest, "Chest", Shape::RoundedBox, {0.47f * w, 0.3f * h, 0.27f * w},
         {0.0f, 0.13f * h, 0.0f}, l.skin);
    const float shoulderY = 0.25f * h;
    auto head = joint(chest, "Head", {0.0f, 0.3f * h, 0.0f});
    dressHead(head, l);
    for (bool left : {true, false}) {
        dressArm(chest, l, left, shoulderY);
        dressLeg(hips, l, left);
    }
    return hips.entity();
}

}  // namespace tb::content

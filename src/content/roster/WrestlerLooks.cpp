/*
 * Holds the table of wrestler looks and turns a look into a body of joints and drawn parts.
 * dressWrestler sets up Hips, Spine and Chest, then hands the head, arms and legs to helpers that
 * hang their parts and further joints below the one they are given. Limb lengths follow
 * heightScale and the sideways joint offsets bulkScale, while the body meshes come from
 * WrestlerModel for the look's build. wrestlerLook and lookFor wrap their index and return
 * references into static tables; the second table has the trunks' colour swapped wherever the gear
 * repeats it.
 */
#include "WrestlerLooks.h"

#include "content/WrestlerModel.h"
#include "platform/scene/Engine.h"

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

// Arguments go by position and many share a type, so two swapped colours, say boots and pads,
// still compile. Keep the rows in wrestlerLooks in this order.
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

// One drawn part hanging off a joint: a primitive shape, or with `mesh` set one of the body's
// generated meshes (drawn at its own size).
struct Part {
    // The defaults describe an unpatterned mesh that casts a shadow, so a caller names only what
    // differs.
    Shape shape = Shape::Mesh;
    std::string mesh;
    Vec3 sizeM{1.0f};
    Vec3 offsetM{0.0f};
    Vec4 colour{1.0f};
    Vec4 colour2{1.0f};
    Pattern pattern = Pattern::None;
    float cellM = 0.1f;
    float sheen = 0.0f;
    bool shadow = true;
};

void part(EntityBuilder joint, const std::string& name, const Part& p) {
    joint.child(name).with<Renderable>([&](Renderable& r) {
        r.shape = p.shape;
        r.mesh = p.mesh;
        r.size = p.sizeM;
        r.offset = p.offsetM;
        r.color = p.colour;
        r.color2 = p.colour2;
        r.pattern = p.pattern;
        r.patternCellM = p.cellM;
        r.cornerRadiusM = kCornerM;
        r.sheen = p.sheen;
        r.castShadow = p.shadow;
    });
}

// A joint draws nothing itself. It carries the bone's name both as its entity name and in its
// Renderable, and its position is relative to the parent joint.
EntityBuilder joint(EntityBuilder parent, const std::string& bone, Vec3 atM) {
    auto j = parent.child(bone).at(atM);
    j.with<Renderable>([&](Renderable& r) {
        r.shape = Shape::None;
        r.bone = bone;
    });
    return j;
}

// Oiled skin catches the ring lights a little; boots and tape a little more.
constexpr float kSkinSheen = 0.3f;
constexpr float kGearSheen = 0.6f;

// Alpha becomes 1 whatever c had. Nothing is clamped, so k should stay between 0 and 1.
Vec4 shade(Vec4 c, float k) {
    return {c.x * k, c.y * k, c.z * k, 1.0f};
}

struct Dresser {
    // Both references are borrowed: a Dresser lives no longer than the dressWrestler call that
    // makes it. The build is worked out once there and used for each mesh lookup, so the parts of
    // one body match.
    Engine& engine;
    const WrestlerLook& l;
    BodyBuild build;
    std::string mesh(BodyPart p) const { return WrestlerModel::mesh(engine, p, build); }
};

// Every part but the neck is placed from the skull's centre, with +z towards the face. The skull
// comes first, then the face, then hair and beard; all hang straight off the head joint, so none
// depends on another.
void dressHead(EntityBuilder head, const Dresser& d) {
    const WrestlerLook& l = d.l;
    const Vec3 centre = WrestlerModel::skullCentre();
    const auto at = [&](float x, float y, float z) { return centre + Vec3(x, y, z); };
    part(head, "Neck", {.mesh = d.mesh(BodyPart::Neck), .colour = l.skin, .sheen = kSkinSheen});
    const bool fullMask = l.head == HeadStyle::FullMask;
    switch (l.head) {
        case HeadStyle::FullMask:
            // The hood covers the skull; its bands run round it.
            part(head, "Mask",
                 {.mesh = d.mesh(BodyPart::Head),
                  .offsetM = centre,
                  .colour = l.hairOrMask,
                  .colour2 = l.mask2,
                  .pattern = Pattern::Stripes,
                  .cellM = 0.09f,
                  .sheen = kGearSheen});
            break;
        case HeadStyle::HalfMask:
            // Upper face covered, mouth and jaw bare: the head splits at the eyes' line.
            part(head, "Skull",
                 {.mesh = d.mesh(BodyPart::Head),
                  .offsetM = centre,
                  .colour = l.hairOrMask,
                  .colour2 = l.skin,
                  .pattern = Pattern::LowerHalf,
                  .sheen = kGearSheen});
            break;
        // Bald, Crop, Mohawk and LongHair share the bare skull; hair is added further down.
        default:
            part(head, "Skull",
                 {.mesh = d.mesh(BodyPart::Head),
                  .offsetM = centre,
                  .colour = l.skin,
                  .sheen = kSkinSheen});
            break;
    }
    // A full hood covers the ears as well, while a half mask leaves them bare.
    const Vec4 earColour = fullMask ? l.hairOrMask : l.skin;
    // Side -1 is the wrestler's right: he faces +z, so his left is at +x.
    for (float side : {-1.0f, 1.0f})
        part(head, side < 0 ? "EarR" : "EarL",
             {.mesh = d.mesh(BodyPart::Ear),
              .offsetM = at(0.112f * side, 0.0f, -0.005f),
              .colour = shade(earColour, 0.95f),
              .shadow = false});
    // A face to read in a portrait or a close-up: eyes under a brow, a nose and a mouth.
    const Vec4 dark = rgb(0.07f, 0.05f, 0.05f), white = rgb(0.92f, 0.9f, 0.86f);
    // The mask's eye patch is wider than the eye and lies behind it: z is 0.106 for the patch,
    // 0.113 for the white and 0.121 for the pupil, so each layer sits further forward than the
    // last.
    if (l.head == HeadStyle::FullMask || l.head == HeadStyle::HalfMask)
        for (float side : {-1.0f, 1.0f})
            part(head, side < 0 ? "EyeR" : "EyeL",
                 {.shape = Shape::Sphere,
                  .sizeM = {0.075f, 0.05f, 0.03f},
                  .offsetM = at(0.047f * side, 0.017f, 0.106f),
                  .colour = l.mask2,
                  .shadow = false});
    for (float side : {-1.0f, 1.0f}) {
        part(head, side < 0 ? "EyeWhiteR" : "EyeWhiteL",
             {.shape = Shape::Sphere,
              .sizeM = {0.036f, 0.022f, 0.02f},
              .offsetM = at(0.045f * side, 0.016f, 0.113f),
              .colour = white,
              .shadow = false});
        part(head, side < 0 ? "PupilR" : "PupilL",
             {.shape = Shape::Sphere,
              .sizeM = {0.016f, 0.017f, 0.012f},
              .offsetM = at(0.043f * side, 0.016f, 0.121f),
              .colour = dark,
              .shadow = false});
    }
    // hairOrMask is a hair colour only for these three styles. The brow falls back to a fixed dark
    // brown otherwise, or a half mask would give its wearer a brow in the mask's colour.
    const bool hair =
        l.head == HeadStyle::Crop || l.head == HeadStyle::LongHair || l.head == HeadStyle::Mohawk;
    // The hood covers brow and nose, so a full mask goes without them.
    if (!fullMask) {
        part(head, "Brow",
             {.mesh = d.mesh(BodyPart::Brow),
              .offsetM = at(0.0f, 0.043f, 0.112f),
              .colour = hair ? shade(l.hairOrMask, 0.8f) : rgb(0.17f, 0.11f, 0.08f),
              .shadow = false});
        part(head, "Nose",
             {.mesh = d.mesh(BodyPart::Nose),
              .offsetM = at(0.0f, -0.005f, 0.118f),
              .colour = shade(l.skin, 0.92f),
              .sheen = kSkinSheen,
              .shadow = false});
    }
    // The beard would bury the mouth at its usual depth, so on a bearded face it moves 31 mm
    // forward.
    const float mouthZ = l.beard ? 0.142f : 0.111f;
    part(head, "Mouth",
         {.shape = Shape::Sphere,
          .sizeM = {0.05f, 0.011f, 0.016f},
          .offsetM = at(0.0f, -0.062f, mouthZ),
          .colour = fullMask ? shade(l.hairOrMask, 0.4f) : rgb(0.35f, 0.13f, 0.12f),
          .shadow = false});
    // Bald heads and both kinds of mask fall through to the default and get no hair.
    switch (l.head) {
        case HeadStyle::Crop:
            part(head, "Hair",
                 {.mesh = d.mesh(BodyPart::HairCrop),
                  .offsetM = centre,
                  .colour = l.hairOrMask,
                  .shadow = false});
            break;
        case HeadStyle::Mohawk:
            part(head, "Hair",
                 {.mesh = d.mesh(BodyPart::Mohawk),
                  .offsetM = centre,
                  .colour = l.hairOrMask,
                  .sheen = 0.3f,
                  .shadow = false});
            break;
        case HeadStyle::LongHair:
            part(head, "Hair",
                 {.mesh = d.mesh(BodyPart::HairLong),
                  .offsetM = centre,
                  .colour = l.hairOrMask,
                  .sheen = 0.3f,
                  .shadow = false});
            break;
        default:
            break;
    }
    // A bald or half-masked man has no hair colour for the beard to match, so a dark brown is
    // used. Of the bearded rows, 0 gets that brown, 7 his grey and 10 his black.
    if (l.beard)
        part(head, "Beard",
             {.mesh = d.mesh(BodyPart::Beard),
              .offsetM = centre,
              .colour = l.head == HeadStyle::Bald || l.head == HeadStyle::HalfMask
                            ? rgb(0.15f, 0.1f, 0.07f)
                            : l.hairOrMask,
              .shadow = false});
}

void dressArm(EntityBuilder chest, const Dresser& d, bool left, float shoulderY) {
    const WrestlerLook& l = d.l;
    const float h = l.heightScale, w = l.bulkScale;
    // The shoulders move out with the bulk: at bulk 1 they sit 0.29 m from the middle, at 1.35
    // about 0.38 m.
    const float x = (left ? 1.0f : -1.0f) * (0.27f * w + 0.02f);
    const std::string side = left ? "Left" : "Right";
    auto upper = joint(chest, side + "UpperArm", {x, shoulderY, 0.0f});
    part(upper, "Biceps",
         {.mesh = d.mesh(BodyPart::UpperArm), .colour = l.skin, .sheen = kSkinSheen});
    // The elbow's drop follows height alone, so bulk never lengthens an arm.
    auto lower = joint(upper, side + "LowerArm", {0.0f, -0.31f * h, 0.0f});
    part(lower, "Forearm",
         {.mesh = d.mesh(BodyPart::Forearm), .colour = l.skin, .sheen = kSkinSheen});
    part(lower, "Wrap", {.mesh = d.mesh(BodyPart::Tape), .colour = l.wraps, .sheen = kGearSheen});
    part(lower, "Fist", {.mesh = d.mesh(BodyPart::Hand), .colour = l.wraps, .sheen = kGearSheen});
}

void dressLeg(EntityBuilder hips, const Dresser& d, bool left) {
    const WrestlerLook& l = d.l;
    const float h = l.heightScale, w = l.bulkScale;
    const float x = (left ? 1.0f : -1.0f) * 0.11f * w;
    const std::string side = left ? "Left" : "Right";
    const float seg = kSegmentM * h;
    // With tights both halves of the thigh get the trunks' colour and the hem disappears; without
    // them skin starts at the hem.
    const Vec4 leg = l.tights ? l.trunks : l.skin;
    // dressWrestler adds kHipDropM to the height of the hips and this takes it off again, which
    // keeps the soles at the body's origin.
    auto upper = joint(hips, side + "UpperLeg", {x, -kHipDropM, 0.0f});
    // The thigh's mesh has the trunks' hem at its origin: trunks above, the leg below.
    part(upper, "Thigh",
         {.mesh = d.mesh(BodyPart::Thigh),
          .offsetM = {0.0f, -0.1f, 0.0f},
          .colour = l.trunks,
          .colour2 = leg,
          .pattern = Pattern::LowerHalf,
          .sheen = l.tights ? kGearSheen : kSkinSheen});
    // Thigh and shin are both seg long, the length dressWrestler counts twice in the height of the
    // hips.
    auto lower = joint(upper, side + "LowerLeg", {0.0f, -seg, 0.0f});
    part(lower, "Kneepad",
         {.mesh = d.mesh(BodyPart::Kneepad), .colour = l.kneepads, .sheen = kGearSheen});
    part(lower, "Shin", {.mesh = d.mesh(BodyPart::Shin), .colour = leg, .sheen = kSkinSheen});
    part(lower, "Boot", {.mesh = d.mesh(BodyPart::Boot), .colour = l.boots, .sheen = kGearSheen});
    // The ankle is seg below the knee. Another 0.045, half of kFootM, puts the foot midway between
    // ankle and ground, and 0.05 brings it forward.
    part(lower, "Foot",
         {.mesh = d.mesh(BodyPart::Foot),
          .offsetM = {0.0f, -seg - 0.045f, 0.05f},
          .colour = shade(l.boots, 0.85f),
          .sheen = kGearSheen});
}
}  // namespace

// Rows stand in wrestler index order and alternateColours runs parallel to them, so a row moved
// here must move there too. The array's size is fixed: with a row short, the last wrestler would
// silently get the default WrestlerLook. A bald row still has to give a hair colour, though it is
// not drawn.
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
    // In C++ the remainder keeps the sign of the index, hence the second step: with 11 looks, -1
    // stays -1, then becomes 10, while 11 gives 0.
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
    // Copied before the loop, because trunks is the first colour replaced: comparing with the live
    // field would miss every later match.
    const Vec4 from = l.trunks;
    const Vec4 to = alternateColours()[static_cast<std::size_t>(i)];
    // Rows repeat the same values where gear shares a colour, so comparing them is enough. For
    // wrestler 2 the trunks, kneepads and mask are one blue and turn red, while the silver and
    // white stay. Skin is left out of the list and can't change.
    for (Vec4* c :
         {&l.trunks, &l.trunks2, &l.boots, &l.kneepads, &l.wraps, &l.hairOrMask, &l.mask2})
        if (*c == from) *c = to;
    return l;
}

const WrestlerLook& lookFor(int index, bool alternate) {
    // All alternates are made together on the first call and kept, so both branches below can
    // return a reference that stays valid; alternateLook itself returns a copy.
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
    // The range check matters when both indices are unset: -1 equals -1, yet nobody is doubled.
    // Nothing wraps here, unlike in lookFor, so 11 does not count as 0.
    return playerWrestler >= 0 && playerWrestler < kLookCount && opponent == playerWrestler;
}

const WrestlerLook& opponentLook(int opponent, int playerWrestler) {
    // With the player as 3, opponent 3 gets his alternate gear and opponent 5 his usual one.
    return lookFor(opponent, isDouble(opponent, playerWrestler));
}

Vec4 signatureColour(const WrestlerLook& look) {
    // alternateLook always replaces the trunks' colour, so a double's signature colour is his
    // alternate one.
    return look.trunks;
}

Entity& dressWrestler(EntityBuilder body, const WrestlerLook& l) {
    const float h = l.heightScale;
    const float seg = kSegmentM * h;
    // Summed from the ground up: sole to ankle, shin, thigh, hip drop. At height scale 1 that is
    // 0.09 + 0.44 + 0.44 + 0.06 = 1.03 m. Only the leg segments grow, so at 1.1 the hips are at
    // 1.118 m.
    const float hipY = 2.0f * seg + kFootM + kHipDropM;
    const Dresser d{body.entity().engine(), l, WrestlerModel::buildOf(l)};
    auto hips = joint(body, "Hips", {0.0f, hipY, 0.0f});
    part(hips, "Trunks",
         {.mesh = d.mesh(BodyPart::Pelvis),
          .colour = l.trunks,
          .colour2 = l.trunks2,
          .pattern = l.trunksPattern,
          .cellM = 0.06f,
          .sheen = kGearSheen});
    auto spine = joint(hips, "Spine", {0.0f, 0.08f, 0.0f});
    part(spine, "Belly", {.mesh = d.mesh(BodyPart::Belly), .colour = l.skin, .sheen = kSkinSheen});
    // Offsets add up along the chain: at height scale 1 the chest joint is at 1.03 + 0.08 + 0.22 =
    // 1.33 m, the shoulders at 1.58 m and the head joint at 1.63 m.
    auto chest = joint(spine, "Chest", {0.0f, 0.22f * h, 0.0f});
    part(chest, "Chest", {.mesh = d.mesh(BodyPart::Chest), .colour = l.skin, .sheen = kSkinSheen});
    const float shoulderY = 0.25f * h;
    auto head = joint(chest, "Head", {0.0f, 0.3f * h, 0.0f});
    dressHead(head, d);
    // Arms hang from the chest and legs from the hips, so bending the spine carries the arms and
    // head along but leaves the legs where they are.
    for (bool left : {true, false}) {
        dressArm(chest, d, left, shoulderY);
        dressLeg(hips, d, left);
    }
    return hips.entity();
}

}  // namespace tb::content

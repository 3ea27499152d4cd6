#pragma once
// How each of the eleven wrestlers looks: build, skin, trunks, boots, head (hair or mask) and
// colours, one row per wrestler index, the same on the player and the opponent side. A look is
// drawn as rounded parts on joint entities named after the rig's bones, so the nearest Animator
// (the body's own) poses them.
//
// Rig, in the body's frame (+y up, +z forward, metres): Hips > Spine > Chest > Head, Chest >
// {Left,Right}UpperArm > ...LowerArm, Hips > {Left,Right}UpperLeg > ...LowerLeg. Limbs hang
// along -y. The clips swing a "Left" limb out and lift it overhead by turning it towards +x,
// so the Left limbs sit on the +x side.
#include <array>
#include <string>

#include "Roster.h"
#include "platform/core/Math.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"

namespace tb::content {

enum class HeadStyle : unsigned char { Bald, Crop, Mohawk, LongHair, FullMask, HalfMask };

struct WrestlerLook {
    float heightScale = 1.0f;  // 1 = 1.85 m tall
    float bulkScale = 1.0f;    // widths and depths of torso and limbs
    float gutM = 0.0f;         // extra belly depth and width
    Vec4 skin{0.8f, 0.6f, 0.45f, 1.0f};
    Vec4 trunks{0.1f, 0.1f, 0.6f, 1.0f};
    Vec4 trunks2{1.0f, 1.0f, 1.0f, 1.0f};  // the trunks pattern's second colour
    Renderable::Pattern trunksPattern = Renderable::Pattern::None;
    bool tights = false;  // trunks colour down the legs
    Vec4 boots{0.1f, 0.1f, 0.1f, 1.0f};
    Vec4 kneepads{0.15f, 0.15f, 0.15f, 1.0f};
    Vec4 wraps{0.95f, 0.95f, 0.95f, 1.0f};  // wrist tape and fists
    HeadStyle head = HeadStyle::Bald;
    Vec4 hairOrMask{0.1f, 0.07f, 0.05f, 1.0f};
    Vec4 mask2{1.0f, 1.0f, 1.0f, 1.0f};  // the mask's eye patches and stripes
    bool beard = false;
};

inline constexpr int kLookCount = kWrestlerCount;

// By wrestler index; an index past the end wraps (the roster never asks for one).
const std::array<WrestlerLook, kLookCount>& wrestlerLooks();
const WrestlerLook& wrestlerLook(int index);

// The wrestler's second ring gear, worn by the opponent when both sides field the same man:
// his signature colour, wherever the gear shows it, turns to his alternate colour.
WrestlerLook alternateLook(int index);
// The look a side's wrestler wears: the alternate when he also stands on the other side.
const WrestlerLook& lookFor(int index, bool alternate);
// Whether the opponent's side's wrestler `opponent` is the player's own wrestler fielded
// against him: then he is the double, and every picture of him on that side (body, portrait)
// shows his alternate gear. A player index outside the roster has no double.
bool isDouble(int opponent, int playerWrestler);
// The look of the opponent's side's wrestler `opponent` when the player fights as
// `playerWrestler`.
const WrestlerLook& opponentLook(int opponent, int playerWrestler);

// The joint entities and parts of the look under `body`, whose feet stand at its origin.
// Returns the Hips joint.
Entity& dressWrestler(EntityBuilder body, const WrestlerLook& look);

// A colour the look shows large and no other look shares: for telling the fighters apart.
Vec4 signatureColour(const WrestlerLook& look);

}  // namespace tb::content

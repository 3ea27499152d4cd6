#pragma once
// The fight scene's dressing: the crowd's and the ring mat's looks (chosen per match), the
// seated crowd members with their animations, the music drawn from the fight's loops, and the
// crowd's murmur on the scene's effects source. Plain data the art and the audio front-end
// read:
//   - MaterialLibrary (fight/combat) "crowd1", "crowd2": mainTexture = crowd look 0 or 1;
//     "ring1": mainTexture = mat look 0, 1 or 2. Set when the scene starts.
//   - "Arena" > "CrowdMembers" > "Crowd1" / "Crowd2" > "Fan<n>": one entity per seat, facing
//     the ring, drawn with material crowd1 or crowd2 by its group. Each has an Animator whose
//     state is "Idle", "Clap" or "Celebrate", with the float "animID" (0..2) naming the
//     variant.
//   - "Music": MusicMan on the music source (switched by the HUD from the "Music" setting).
#include "platform/scene/Entity.h"
#include "platform/scene/SceneBuilder.h"

namespace tb::content {

inline constexpr const char* kCrowdMembersName = "CrowdMembers";
// The shared materials the crowd's two figure groups and the ring mat are drawn with.
inline constexpr const char* kCrowdMaterialA = "crowd1";
inline constexpr const char* kCrowdMaterialB = "crowd2";
inline constexpr const char* kMatMaterial = "ring1";
inline constexpr int kDressedCrowdLooks = 2;  // values of crowd1/crowd2 mainTexture
inline constexpr int kDressedMatLooks = 3;    // values of ring1 mainTexture

// Called once while the fight scene is built. `music` carries the music AudioSource, `sound`
// the effects source the "Sound" setting switches, `arena` the root the crowd sits under.
void dressArena(SceneBuilder& b, Entity& music, Entity& sound, Entity& arena);

// Makes `fan` crowd member number `n`: the crowd controller and a CrowdState with the scene's
// fixed pattern (every third claps, every fifth celebrates, animID cycles 0..2). For seats
// built elsewhere (figures the art draws) as well as the dressing's own.
void dressCrowdMember(EntityBuilder& fan, int n);

}  // namespace tb::content

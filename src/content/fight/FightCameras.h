#pragma once
// The fight's cameras. The rig follows the fighters and turns to face the way the defender
// faces during an exchange; the pivot zooms; the holder looks a quarter turn from the rig, so
// during an exchange the camera watches the two from the side instead of over the defender's
// back; the camera tweens at the round's end inside a space of its own. The rig starts a
// quarter turn back, so the opening view is along +z with the fighters side by side.
//
// The framing, which sets the lens where it shows both fighters from inside the cage, and the
// sightline, which clears the view the camera ends on, come last of all the scene's movers of
// the camera, so their shot is the one shown. Before them wait, inactive, the two last shots the
// framing eases into at the match's end: the pin count's side view and the orbit behind the
// end panel.
#include "content/RingArt.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
class CameraRig;
}

namespace tb::content {
class FightAssets;
}

namespace tb::content::fight {

struct FightCameraRig {
    Entity* rig = nullptr;
    Entity* pivot = nullptr;
    Entity* holder = nullptr;
    Entity* endShotSpace = nullptr;
    Entity* camera = nullptr;  // "Main Camera"
    CameraRig* script = nullptr;
};

FightCameraRig buildCameraRig(SceneBuilder& b, Entity& root, const FightAssets& assets);

// Last in the scene.
void buildCameraFinish(SceneBuilder& b, Entity& root, const FightCameraRig& rig,
                       const RingArtParts& ringArt);

}  // namespace tb::content::fight

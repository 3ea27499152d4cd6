#pragma once
// The car and walk-in entrances of the versus scene, built in code like the rest of its art:
// each root (inactive) carries its controller, its own wrestler models of both sides, markers,
// cameras and the overlay with the skip control, the side's name and the fade.
#include "content/versus/VersusParts.h"
#include "platform/scene/SceneBuilder.h"

namespace tb {
struct AudioClip;
}

namespace tb::content::entrance {

struct EntranceSounds {
    const AudioClip* music = nullptr;  // on the root: the entrance's music
    const AudioClip* cheer = nullptr;  // the crowd, as each side comes on
};

// Root carrying CutSceneManager; the car with its path, the riders and the ring's opponents.
Entity& carStage(SceneBuilder& b, const versus::Match& match, const EntranceSounds& sounds);
// Root carrying ThirdCutManager; the walkers with their Victory, the walk's volumes.
Entity& walkInStage(SceneBuilder& b, const versus::Match& match, const EntranceSounds& sounds);

// Parts the two share.
namespace detail {
struct Overlay {
    Entity* canvas = nullptr;
    Entity* fade = nullptr;
};
// The overlay over `root`: follows it, skip anywhere, the side's name, "tap to skip", fade.
Overlay overlay(SceneBuilder& b, Entity& root, const versus::Match& match,
                const std::vector<Entity*>& opponents, const EntranceSounds& sounds);
}  // namespace detail

}  // namespace tb::content::entrance

/*
 * Pins each boarded rider to his place's position and rotation every frame, late so that the car's
 * movement in Update is already in.
 */
#include "content/entrance/CarRide.h"

#include "platform/scene/Entity.h"

namespace tb::content {

void CarRide::LateUpdate() {
    boarded_.resize(places.size(), nullptr);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Entity* place = places[i];
        if (!place) continue;
        Entity*& rider = boarded_[i];
        // A hidden rider gives up his place, and another may board in the same frame.
        if (rider && !rider->activeSelf()) rider = nullptr;
        // If several are near enough, the last in the list boards.
        if (!rider)
            for (Entity* r : riders)
                if (r && r->activeSelf() &&
                    distance(r->transform().position(), place->transform().position()) <
                        kBoardWithinM)
                    rider = r;
        if (!rider) continue;
        rider->transform().setPosition(place->transform().position());
        rider->transform().setRotation(place->transform().rotation());
    }
}

}  // namespace tb::content

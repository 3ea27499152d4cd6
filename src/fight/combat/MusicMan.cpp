#include "fight/combat/MusicMan.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tb {

void MusicMan::Awake() {
    AS = entity().get<AudioSource>();
    ID = engine().random().rangeInclusive(0, static_cast<int>(MusicList.size()) - 1);
}

void MusicMan::Start() {
    // An empty list (or an ID the scene pushed out of range) plays nothing rather than crash.
    if (!AS || ID < 0 || ID >= static_cast<int>(MusicList.size())) return;
    AS->clip = MusicList[static_cast<std::size_t>(ID)];
    AS->Play();
}

}  // namespace tb

#pragma once
// Plays one music clip drawn at random from a list on the audio source of its entity. Whether
// music is heard at all is the source's switch, which the fight HUD sets from the "Music"
// setting.
#include <vector>

#include "platform/scene/Component.h"

namespace tb {

class AudioSource;
struct AudioClip;

class MusicMan : public Component {
  public:
    AudioSource* AS = nullptr;  // on the same entity, looked up when created
    std::vector<const AudioClip*> MusicList;
    int ID = 0;  // the chosen clip, drawn when created

    void Awake() override;
    void Start() override;
};

}  // namespace tb

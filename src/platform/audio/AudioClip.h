#pragma once
// A sound as the game declares it: its name, its length, whether it repeats, and how it is
// made. The content declares each sound once; the model needs only how long a play lasts,
// and a backend makes the samples from the recipe.
#include <string>

#include "platform/audio/AudioRecipe.h"

namespace tb {

struct AudioClip {
    std::string name;
    float lengthSec = 0.0f;
    bool loops = false;  // made to repeat seamlessly
    AudioRecipe recipe;  // no sound (monostate) for a clip known only by name and length
};

}  // namespace tb

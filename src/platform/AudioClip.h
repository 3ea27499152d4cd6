#pragma once
// A sound as the game sees it: a name and a length. The samples belong to the backend
// (synthesized by the content at start-up); the model needs only how long a play lasts.
#include <string>

namespace tb {

struct AudioClip {
    std::string name;
    float lengthSec = 0.0f;
};

}  // namespace tb

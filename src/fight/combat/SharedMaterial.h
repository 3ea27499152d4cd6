#pragma once
// A material shared by every object drawn with it, as the arena's looks need: changing its
// texture changes them all at once. The texture is the index of a look the art draws; what a
// look is (colours, pattern) is the art's business.
#include <string>

namespace tb {

struct SharedMaterial {
    std::string name;
    int mainTexture = 0;  // look index, >= 0
};

}  // namespace tb

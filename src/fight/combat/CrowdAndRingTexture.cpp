#include "fight/combat/CrowdAndRingTexture.h"

#include "platform/scene/Engine.h"

namespace tb {

namespace {
// A material left empty in the scene takes no look; the others still change.
void lend(SharedMaterial* to, const SharedMaterial* from) {
    if (to && from) to->mainTexture = from->mainTexture;
}
}  // namespace

void CrowdAndRingTexture::Start() {
    // Both draws come first, so the mat's draw never depends on which materials are present.
    const int a = engine().random().rangeInclusive(0, 1);
    const int b = engine().random().rangeInclusive(0, 2);
    if (a == 0) {
        lend(crowd1, crowd3);
        lend(crowd2, crowd4);
    } else {
        lend(crowd1, crowd5);
        lend(crowd2, crowd6);
    }
    const SharedMaterial* mats[] = {ring2, ring3, ring4};
    lend(ring1, mats[b]);
}

}  // namespace tb

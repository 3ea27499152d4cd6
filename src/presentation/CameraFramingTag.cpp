// The fight camera during a tag. The roster still names the outgoing wrestler while his partner
// walks in, so the pair to frame comes from the tag itself: whoever of the tagging side is on
// his way, and the other side's wrestler waiting on his combo body. The shot is solved as any
// exchange's, so the lens stays inside the cage with both in the picture.
#include "CameraFraming.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"

namespace tb {

bool CameraFraming::frameTag() {
    const ComboManager* cm = ComboManager::cm_Instance.get();
    const LevelManager* lm = LevelManager::level_Manager.get();
    if (!cm || !lm || !cm->tagRunning()) return false;
    Entity* walker = cm->tagWalker();
    if (!walker || !walker->activeInHierarchy()) return false;
    const bool playerTags = cm->tagSide() == "Player";
    Entity* other = playerTags ? lm->enemyComboBody() : lm->playerComboBody();
    if (!other || !other->activeInHierarchy())
        other = playerTags ? lm->enemyBody() : lm->playerBody();
    Fighters f;
    f.a = playerTags ? walker : other;
    f.b = playerTags ? other : walker;
    frameFight(f, true);
    return true;
}

}  // namespace tb

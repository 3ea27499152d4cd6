/*
 * Copies the roster's current wrestler on each side into the HUD's labels and portraits, once per
 * frame in LateUpdate. The builder copies the widget pointers out of FightHud, so the HUD's names,
 * banners and portraits must be built before it runs. Names come from the body in the ring, while
 * portraits are looked up by roster index.
 */
#include "content/fight/HudSideFighters.h"

#include <cctype>

#include "content/fight/FightHud.h"
#include "fight/core/ComboManager.h"
#include "fight/core/LevelManager.h"
#include "fight/freefight/AIControlInput.h"
#include "fight/freefight/FKManage.h"
#include "menus/LevelSelection.h"
#include "platform/scene/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "state/PrefKeys.h"

namespace tb::content::fight {

namespace {
std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // unsigned cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void write(UiText* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void paint(UiImage* image, const std::vector<std::string>& sprites, int index) {
    // An index outside the list, such as partnerOf's -1, leaves the image's present sprite in
    // place.
    if (image && index >= 0 && index < static_cast<int>(sprites.size()))
        image->sprite = sprites[static_cast<std::size_t>(index)];
}

// The side's wrestler waiting outside: the one the next tag calls in. After a tag the roster's
// partner index still names the wrestler now in the ring, so the pair noted at set-up decides.
int partnerOf(int active, int partner, int first, int second) {
    // With the pair 3 and 5, a tag that leaves both active and partner at 5 falls through to the
    // second match and gives 3.
    if (partner != active) return partner;
    if (active == first) return second;
    if (active == second) return first;
    return -1;
}
}  // namespace

std::string SideFighterCards::spacedLabel(const std::string& name, bool steeredByLogic) {
    std::string s = FKManage::spaced(name);
    // Added after the spacing, so the suffix itself stays unspaced.
    if (steeredByLogic) s += "(AI)";
    return upper(s);
}

std::string SideFighterCards::plainLabel(const std::string& name) {
    return upper(name);
}

void SideFighterCards::showSide(const Side& s, bool playerSide) {
    const LevelManager* lm = LevelManager::level_Manager.get();
    const ComboManager* cm = ComboManager::cm_Instance.get();
    if (!lm) return;
    const int active = playerSide ? lm->playerRand : lm->enemyRand_1;
    const Entity* body = playerSide ? lm->playerBody() : lm->enemyBody();
    if (body) {
        write(s.spaced, spacedLabel(body->name(), body->get<AIControlInput>() != nullptr));
        write(s.plain, plainLabel(body->name()));
        const int side = playerSide ? 0 : 1;
        // The banner is the walk-in's: it names whoever comes out first, and a later tag names
        // the new man should it still be up.
        if (s.banner && shownActive_[side] != active) write(s.banner, body->name());
        // Recorded only once a body was found, so a side whose body comes late still gets its
        // banner. The initial -1 makes the first valid index count as a change.
        shownActive_[side] = active;
    }
    if (!portraits) return;
    const std::vector<std::string>& sprites =
        playerSide ? portraits->playerImages : portraits->enemyImages;
    paint(s.fighter, sprites, active);
    // Tested after the fighter is painted, so only the partner's portrait depends on ComboManager
    // and on a player count of 2.
    if (!cm || state::get(engine().module<Preferences>(), state::kPlayers) != 2) return;
    const int partner =
        playerSide
            ? partnerOf(active, lm->s_playerRand, cm->TempValue1st, cm->TempValuse2nd)
            : partnerOf(active, lm->s_enemyRand, cm->TempValue1st_E, cm->TempValuse2nd_E);
    paint(s.partner, sprites, partner);
}

void SideFighterCards::LateUpdate() {
    showSide(player, true);
    showSide(enemy, false);
}

void buildSideFighterCards(EntityBuilder canvas, FightHud& hud) {
    canvas.with<SideFighterCards>([&](SideFighterCards& c) {
        c.player = {hud.playerName, hud.playerName2, hud.playerBanner, hud.portraitP1,
                    hud.portraitP2};
        c.enemy = {hud.enemyName, hud.enemyName2, hud.enemyBanner, hud.portraitE1, hud.portraitE2};
        c.portraits = hud.portraits;
    });
}

}  // namespace tb::content::fight

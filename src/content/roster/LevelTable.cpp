#include "LevelTable.h"

#include "state/PrefKeys.h"

namespace tb::content {

namespace {
constexpr int kSolo = -1;
// By mode, level 1 first. Each mode's levels get harder one by one and its last is the hardest,
// yet still won now and then. The order follows the autoplay's win rate per level
// (scripts/difficulty-curve.sh) rather than the ratings alone: the slow Gus Tanner goes down
// sooner than lighter men and the quick Ike Stone later than heavier ones, and the man matters
// more than the level's attack pause, so the quick-striking late Hard levels bring men a player
// can still beat. A tag-team level is fought by two of the strongest men: the player's partner
// comes in fresh as a second life, and the opponent's pair has to outweigh him.
constexpr LevelOpponents kLevels[3][kLevelsPerMode] = {
    // Easy. From the seventh level on the opponent strikes again as soon as he may (the level
    // table lists no pause there), so lighter men come back.
    {{0, kSolo},
     {1, kSolo},
     {2, kSolo},
     {4, kSolo},
     {9, 6},
     {5, kSolo},
     {1, kSolo},
     {4, kSolo},
     {3, kSolo},
     {6, 9}},
    // Medium
    {{1, kSolo},
     {4, kSolo},
     {2, kSolo},
     {3, kSolo},
     {6, 9},
     {2, kSolo},
     {5, kSolo},
     {7, kSolo},
     {8, kSolo},
     {9, 10}},
    // Hard
    {{4, kSolo},
     {1, kSolo},
     {2, kSolo},
     {3, kSolo},
     {6, 10},
     {7, kSolo},
     {3, kSolo},
     {7, kSolo},
     {8, kSolo},
     {9, 10}},
};
}  // namespace

std::optional<LevelOpponents> levelOpponents(int mode, int levelNumber) {
    if (mode < state::kModeEasy || mode > state::kModeHard || levelNumber < 1 ||
        levelNumber > kLevelsPerMode)
        return std::nullopt;
    return kLevels[mode - 1][levelNumber - 1];
}

std::string opponentId(int wrestlerIndex) {
    std::string id("E");
    id += std::to_string(wrestlerIndex + 1);
    return id;
}

std::string enemy1Of(const LevelOpponents& l) {
    return opponentId(l.opponent);
}

std::string enemy2Of(const LevelOpponents& l) {
    return l.tagTeam() ? opponentId(l.partner) : std::string(state::kNoEnemy);
}

int playersOf(const LevelOpponents& l) {
    return l.tagTeam() ? 2 : 1;
}

}  // namespace tb::content

#include "LevelTable.h"

#include "state/PrefKeys.h"

namespace tb::content {

namespace {
constexpr int kSolo = -1;
// By mode, level 1 first. The opponents climb the roster's power and speed within a mode and
// from one mode to the next; every fifth and tenth level is a tag-team match with a weaker
// partner waiting outside.
constexpr LevelOpponents kLevels[3][kLevelsPerMode] = {
    // Easy. From the seventh level on the opponent strikes again as soon as he may (the level
    // table lists no pause there), so lighter men come back.
    {{0, kSolo},
     {1, kSolo},
     {2, kSolo},
     {4, kSolo},
     {3, 0},
     {5, kSolo},
     {1, kSolo},
     {4, kSolo},
     {2, kSolo},
     {3, 1}},
    // Medium
    {{1, kSolo},
     {2, kSolo},
     {4, kSolo},
     {3, kSolo},
     {5, 1},
     {6, kSolo},
     {7, kSolo},
     {8, kSolo},
     {9, kSolo},
     {9, 4}},
    // Hard
    {{5, kSolo},
     {6, kSolo},
     {6, kSolo},
     {7, kSolo},
     {7, 3},
     {8, kSolo},
     {8, kSolo},
     {9, kSolo},
     {10, kSolo},
     {10, 7}},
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

#pragma once
// Who each of the thirty levels brings: the opponent and, on a tag-team level, his partner.
// The identifiers are the opponent entities' and portrait sprites' names ("E1".."E11"); a
// one-on-one level's partner is "No_Enemy". The level screen builds its buttons from this.
#include <optional>
#include <string>

namespace tb::content {

inline constexpr int kLevelsPerMode = 10;

struct LevelOpponents {
    int opponent = 0;  // wrestler index
    int partner = -1;  // wrestler index, or -1 on a one-on-one level
    bool tagTeam() const { return partner >= 0; }
};

// Mode 1 to 3 and level number 1 to 10; nothing outside.
std::optional<LevelOpponents> levelOpponents(int mode, int levelNumber);

// "E1".."E11" for a wrestler index.
std::string opponentId(int wrestlerIndex);
// What the level stores under Enemy1 and Enemy2, and Players (1 or 2).
std::string enemy1Of(const LevelOpponents& l);
std::string enemy2Of(const LevelOpponents& l);
int playersOf(const LevelOpponents& l);

}  // namespace tb::content

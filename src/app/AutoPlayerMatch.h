#pragma once
// One whole match played by the autoplay inside this process, from a chosen mode, level and
// opponent to its end panel: what the soak tests and the match benchmark run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tb::app {

struct MatchChoice {
    int mode = 1;   // 1 Easy, 2 Medium, 3 Hard
    int level = 0;  // level index 0..9
    std::string enemy = "E3";
    std::uint64_t seed = 1;
    double gameTimeCapSec = 360.0;                 // the run gives up after this much game time
    std::optional<std::filesystem::path> dataDir;  // the preference store's folder; memory without
    // A tag-team match: the player's partner (a wrestler index) and the opponent's partner.
    bool tagTeam = false;
    int partner = 1;
    std::string enemy2 = "E5";
};

struct MatchRecord {
    bool panel = false;  // an end panel opened and the scene froze
    std::string panelName;
    std::string winner;     // of the last round end
    double matchSec = 0.0;  // game time from the fight's start to the panel (or to the cap)
    long long frames = 0;
    int roundEnds = 0;
    int combos[2] = {0, 0};       // started by the player, by the opponent
    int combosAfterRoundEnd = 0;  // set-ups that went on after the first round end
    int exchangeTimeouts = 0;     // scripted exchanges the watchdog had to end
    // Weapon attacks started, by the player and by the opponent.
    int hammerAttacks[2] = {0, 0};
    int propThrows[2] = {0, 0};
    // What a weapon attack left behind at the end: thrown props still in the scene and the
    // combo controller's weapon flags still set (their names, comma-separated).
    int propsInFlight = 0;
    std::string weaponFlagsLeft;
    // Tag team, by side (player, opponent): tags asked for and started, hand-overs made (the
    // partner climbing in), tags finished; ring entries made by each side's wrestler.
    int tags[2] = {0, 0};
    int tagHandOvers[2] = {0, 0};
    int tagsDone[2] = {0, 0};
    int ringEntries[2] = {0, 0};
    // Frames after which a side showed no wrestler in the ring, or more than one (free-fight and
    // combo bodies together), and the first such frame.
    long long framesWithoutOneFighter = 0;
    long long firstFrameWithoutOneFighter = -1;
    int reward = 0;  // paid by the win panel
    int coinsBefore = 0, coinsAfter = 0;
    int unlockedBefore = 0, unlockedAfter = 0;  // levels unlocked in the match's mode
};

MatchRecord playAutoplayedMatch(const MatchChoice& choice);

}  // namespace tb::app

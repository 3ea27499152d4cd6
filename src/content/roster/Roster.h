#pragma once
// The eleven wrestlers: who they are, what they cost and how they fight. One row per wrestler
// index (0 to 10; the character screen counts 1 to 11). The four ratings are the source of
// everything else: the character screen's bars show them, and the fight values below are
// worked out from them, so what a bar promises is what the ring delivers.
#include <array>
#include <string>

namespace tb::content {

inline constexpr int kWrestlerCount = 11;

// Each 0 to 1. Health has no bar on the character screen.
struct WrestlerRatings {
    float power = 0.0f;
    float speed = 0.0f;
    float health = 0.0f;
    float strength = 0.0f;
};

struct Wrestler {
    std::string displayName;  // on the HUD and the banners
    std::string portrait;     // the player-side portrait sprite
    int price = 0;            // coins; 0 = owned from the start
    WrestlerRatings ratings;
};

const std::array<Wrestler, kWrestlerCount>& roster();
// The wrestler at an index, or null outside 0 to 10.
const Wrestler* wrestlerAt(int index);

// What the ratings make of a wrestler in the ring.
struct FightValues {
    float strikePower = 1.0f;  // times every strike's base damage (power)
    float pace = 1.0f;         // times the playback speed of everything his body does (speed)
    int comboPool = 24;        // hit points of his combo pool (health)
    float reachM = 1.3f;       // how close a swing must be to land (strength)
};
FightValues fightValues(const WrestlerRatings& r);
FightValues fightValues(int index);

// The fill targets of the character screen's bars (power, speed, strength, and the stored but
// unshown health) for a wrestler index: his ratings. Zeros outside 0 to 10.
WrestlerRatings statBars(int index);

// Whether a combo pool of this size always empties to 0 under every blow the level table and
// the props can deal, never stranding at 1, where no combo may start.
bool poolEmptiesCleanly(int pool);

}  // namespace tb::content

#include "Roster.h"

#include <algorithm>

#include "fight/combat/HealthManagerAccordingLevel.h"

namespace tb::content {

namespace {
// The ratings climb with the price, so a wrestler who costs more fights better.
const std::array<Wrestler, kWrestlerCount> kRoster = {{
    {"Bram Holt", "Portrait01", 0, {0.2f, 0.25f, 0.25f, 0.3f}},
    {"Cyrus Vane", "Portrait02", 800, {0.25f, 0.4f, 0.3f, 0.35f}},
    {"Duke Marrow", "Portrait03", 1200, {0.3f, 0.35f, 0.55f, 0.4f}},
    {"Ezra Flint", "Portrait04", 1400, {0.6f, 0.45f, 0.45f, 0.5f}},
    {"Gus Tanner", "Portrait05", 2000, {0.45f, 0.2f, 0.5f, 0.55f}},
    {"Hal Ridge", "Portrait06", 2400, {0.5f, 0.6f, 0.4f, 0.65f}},
    {"Ike Stone", "Portrait07", 2800, {0.6f, 0.65f, 0.85f, 0.7f}},
    {"Jax Rook", "Portrait08", 3200, {0.7f, 0.35f, 0.75f, 0.8f}},
    {"Lou Brenner", "Portrait09", 3600, {0.8f, 0.45f, 0.85f, 0.7f}},
    {"Moe Castor", "Portrait10", 4000, {0.85f, 0.8f, 0.9f, 0.85f}},
    {"Nate Quill", "Portrait11", 4500, {0.9f, 0.95f, 0.95f, 1.0f}},
}};

// The first wrestler's ratings fight at the game's plain values (base damage, playback speed,
// a 24-point pool, 1.3 reach); every step up a bar adds this much.
constexpr WrestlerRatings kPlain{0.2f, 0.25f, 0.25f, 0.3f};
constexpr float kPowerGain = 1.2f;  // strike power per point of power
constexpr float kSpeedGain = 0.8f;  // pace per point of speed
constexpr float kPoolGain = 24.0f;  // combo points per point of health
constexpr float kReachGain = 0.2f;  // metres of reach per point of strength
constexpr int kPlainPool = 24;
constexpr float kPlainReachM = 1.3f;

// Every blow a combo pool takes: the level table's combo and prop columns, a combo on the
// player in Easy (three less), and the props' blow before any table row is read.
bool emptiesUnder(int pool, int blow) {
    return blow <= 1 || pool % blow != 1;
}
}  // namespace

const std::array<Wrestler, kWrestlerCount>& roster() {
    return kRoster;
}

const Wrestler* wrestlerAt(int index) {
    return index >= 0 && index < kWrestlerCount ? &kRoster[static_cast<std::size_t>(index)]
                                                : nullptr;
}

bool poolEmptiesCleanly(int pool) {
    if (pool < 2) return false;
    constexpr int kPropStartBlow = 5;  // the level table's start value for props
    if (!emptiesUnder(pool, kPropStartBlow)) return false;
    for (int mode = 1; mode <= 3; ++mode)
        for (int level = 0;; ++level) {
            const HealthManagerAccordingLevel::Row* r =
                HealthManagerAccordingLevel::row(mode, level);
            if (!r) break;
            for (int blow : {r->comboPowerLess, r->comboPowerLess - 3, r->chairPowerLess})
                if (!emptiesUnder(pool, blow)) return false;
        }
    return true;
}

FightValues fightValues(const WrestlerRatings& r) {
    FightValues v;
    v.strikePower = 1.0f + kPowerGain * (r.power - kPlain.power);
    v.pace = 1.0f + kSpeedGain * (r.speed - kPlain.speed);
    // The nearest pool at or above the health's share that still empties cleanly.
    int pool = std::max(2, kPlainPool + static_cast<int>(kPoolGain * (r.health - kPlain.health)));
    while (!poolEmptiesCleanly(pool)) ++pool;
    v.comboPool = pool;
    v.reachM = kPlainReachM + kReachGain * (r.strength - kPlain.strength);
    return v;
}

FightValues fightValues(int index) {
    const Wrestler* w = wrestlerAt(index);
    return fightValues(w ? w->ratings : kPlain);
}

WrestlerRatings statBars(int index) {
    const Wrestler* w = wrestlerAt(index);
    return w ? w->ratings : WrestlerRatings{};
}

}  // namespace tb::content

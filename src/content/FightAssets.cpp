#include "FightAssets.h"

#include "platform/core/AssetRoot.h"

namespace tb::content {

FightAssets::FightAssets() : FightAssets(assetRoot() / "animation" / "fight") {}

FightAssets::FightAssets(std::filesystem::path root) : files_(std::move(root)) {
    load();
}

std::string FightAssets::attackerName(int pair) {
    return "Combo" + std::to_string(pair + 1) + "_Attacker";
}

std::string FightAssets::receiverName(int pair) {
    return "Combo" + std::to_string(pair + 1) + "_Receiver";
}

void FightAssets::load() {
    freeFight = files_.controller("FreeFight");
    for (int i = 0; i < kComboPairCount; ++i) {
        ControllerPtr a = files_.controller(attackerName(i));
        ControllerPtr r = files_.controller(receiverName(i));
        // The combo controller indexes both arrays with one counter: a pair goes in whole or
        // not at all.
        if (!a || !r) continue;
        comboAttackers.push_back(std::move(a));
        comboReceivers.push_back(std::move(r));
    }
    winner = files_.controller("RoundEnd_Winner");
    loser = files_.controller("RoundEnd_Loser");
    standby = files_.controller("Standby");
    cameraPivot = files_.controller("CameraPivot");
    // Only what the fight uses was loaded, so every refusal is something it lacks (a refused
    // clip refuses the controller that plays it too).
    faults_ = files_.problems();
}

}  // namespace tb::content

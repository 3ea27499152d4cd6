#pragma once
// The fight scene's animation controllers, loaded once per engine from
// assets/animation/fight (written by scripts/gen_fight_animation.py) and shared by every
// wrestler. A missing or refused file leaves its slot empty and is listed in faults(), with
// its path and what is wrong: the fight cannot run without any of them, so a run refuses to
// start a fight while the list is not empty.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Engine.h"

namespace tb::content {

class FightAssets : public EngineModule {
  public:
    static constexpr int kComboPairCount = 7;

    FightAssets();
    explicit FightAssets(std::filesystem::path root);

    ControllerPtr freeFight;
    std::vector<ControllerPtr> comboAttackers;  // attacker half of combo i
    std::vector<ControllerPtr> comboReceivers;  // receiver half of combo i
    ControllerPtr winner;
    ControllerPtr loser;
    ControllerPtr standby;  // a tag partner outside the ropes: stands, nothing more
    ControllerPtr cameraPivot;

    AnimationAssets& files() { return files_; }
    // One line per file the fight needed and did not get, as the loader reported it.
    const std::vector<std::string>& faults() const { return faults_; }

    // "Combo3_Attacker" and the like: the file names of pair i (0-based).
    static std::string attackerName(int pair);
    static std::string receiverName(int pair);

  private:
    void load();

    AnimationAssets files_;
    std::vector<std::string> faults_;
};

}  // namespace tb::content

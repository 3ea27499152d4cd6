// The fight's animation files: every one loads without a fault, and each names what the fight
// code sets, tests and answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/FightAssets.h"
#include "content/TauntRelay.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

using namespace tb;
using tb::content::FightAssets;

namespace {

FightAssets& assets() {
    static FightAssets a;
    return a;
}

bool hasParam(const ControllerPtr& c, const std::string& name, AnimatorParamType type) {
    const int i = c->parameterIndex(name);
    return i >= 0 && c->parameters()[static_cast<std::size_t>(i)].type == type;
}

std::set<std::string> eventsOfState(const ControllerPtr& c, const std::string& state) {
    std::set<std::string> out;
    const int s = c->stateIndex(state);
    if (s < 0) return out;
    for (const auto& child : c->states()[static_cast<std::size_t>(s)].children)
        for (const auto& e : child.clip->events) out.insert(e.name);
    return out;
}

}  // namespace

TEST(FightAssets, EveryFileLoadsWithoutAFault) {
    FightAssets fresh;
    EXPECT_EQ(fresh.files().loadAll(), 0);
    for (const std::string& p : fresh.files().problems()) ADD_FAILURE() << p;
    EXPECT_TRUE(fresh.freeFight && fresh.winner && fresh.loser && fresh.cameraPivot &&
                fresh.standby);
    // The combo controller picks attacker and receiver with one index: pair i must be the two
    // halves written as pair i, none missing (a gap would shift every later pair).
    ASSERT_EQ(fresh.comboAttackers.size(), fresh.comboReceivers.size());
    EXPECT_EQ(static_cast<int>(fresh.comboAttackers.size()), FightAssets::kComboPairCount);
    for (std::size_t i = 0; i < fresh.comboAttackers.size(); ++i) {
        const int pair = static_cast<int>(i);
        EXPECT_EQ(fresh.comboAttackers[i]->name(), FightAssets::attackerName(pair));
        EXPECT_EQ(fresh.comboReceivers[i]->name(), FightAssets::receiverName(pair));
    }
}

// A tag partner waits outside the ropes: he stands and breathes, and his clips ask nothing of
// a body that carries none of the fighters' components.
TEST(FightAssets, StandbyControllerOnlyStands) {
    const ControllerPtr& c = assets().standby;
    ASSERT_TRUE(c);
    ASSERT_EQ(c->states().size(), 1u);
    EXPECT_TRUE(c->states()[0].loop);
    EXPECT_TRUE(c->transitions().empty());
    for (const auto& child : c->states()[0].children) EXPECT_TRUE(child.clip->events.empty());
}

TEST(FightAssets, FreeFightControllerCarriesTheFightsParametersAndStates) {
    const ControllerPtr& c = assets().freeFight;
    ASSERT_TRUE(c);
    using T = AnimatorParamType;
    const std::pair<const char*, T> params[] = {
        {"X", T::Float},         {"Y", T::Float},       {"Punch", T::Bool},
        {"Kick", T::Bool},       {"Dodge", T::Bool},    {"Style", T::Float},
        {"Attacking", T::Float}, {"HitID", T::Float},   {"Hit", T::Trigger},
        {"Busy", T::Float},      {"Reset", T::Trigger}, {"PlayerTaunt", T::Int},
        {"EnemyTaunt", T::Int},  {"Intro", T::Trigger}, {"Intro2", T::Trigger}};
    for (const auto& [name, type] : params) EXPECT_TRUE(hasParam(c, name, type)) << name;
    for (const char* s :
         {"Locomotion", "Fall", "GetUpSupine", "GetUpProne", "PlayerTaunt", "EnemyTaunt", "Block",
          "Dodge", "Intro", "Intro2", "HitReaction1", "HitReaction2", "HitReaction3"})
        EXPECT_GE(c->stateIndex(s), 0) << s;
    EXPECT_EQ(c->states()[static_cast<std::size_t>(c->defaultState())].name, "Locomotion");
    EXPECT_EQ(c->states()[static_cast<std::size_t>(c->stateIndex("Locomotion"))].motion,
              MotionKind::Blend2D);
    // Every strike style has the four events of a swing and an "Attacking" window.
    for (const char* kind : {"Punch", "Kick"})
        for (int style = 0; style < 5; ++style) {
            const std::string name = kind + std::to_string(style);
            const int s = c->stateIndex(name);
            ASSERT_GE(s, 0) << name;
            const AnimationClip& clip =
                *c->states()[static_cast<std::size_t>(s)].children.at(0).clip;
            std::set<std::string> seen;
            float impact = -1, particle = -1;
            for (const auto& e : clip.events) {
                seen.insert(e.name);
                if (e.name == "HitReact") impact = e.timeSec;
                if (e.name == "InitiationOfParticle") particle = e.timeSec;
            }
            for (const char* e : {"SetDamage", "HitReact", "InitiationOfParticle", "TakeStamina"})
                EXPECT_TRUE(seen.count(e)) << name << " lacks " << e;
            EXPECT_LT(impact, particle) << name << ": the effect follows the test of the hit";
            bool curve = false;
            for (const auto& cv : clip.curves)
                if (cv.name == "Attacking")
                    curve = cv.evaluate(impact) == 1.0f && cv.evaluate(clip.lengthSec) == 0.0f;
            EXPECT_TRUE(curve) << name << ": attacking at the impact, not at the end";
        }
}

// The receiver reaches one of the three receiving states with a clip long enough to deal the
// damage, and its clip ends the move; the attacker's clip asks for the taunt first.
TEST(FightAssets, ComboPairsReachAReceivingStateAndReportTheirEnd) {
    const struct {
        const char* state;
        int minFrames;
    } receiving[] = {{"JPBOM_Y", 71}, {"FLANK_Y", 71}, {"HOLD_LALI_Y", 66}};
    std::set<std::string> used;
    for (std::size_t i = 0; i < assets().comboReceivers.size(); ++i) {
        const ControllerPtr& r = assets().comboReceivers[i];
        const ControllerPtr& a = assets().comboAttackers[i];
        EXPECT_TRUE(hasParam(r, "enemyCombo", AnimatorParamType::Bool));
        EXPECT_TRUE(hasParam(a, "playerCombo", AnimatorParamType::Bool));
        EXPECT_TRUE(hasParam(a, "Taunt", AnimatorParamType::Int));
        int found = 0;
        for (const auto& rs : receiving) {
            const int s = r->stateIndex(rs.state);
            if (s < 0) continue;
            ++found;
            used.insert(rs.state);
            const AnimationClip& clip =
                *r->states()[static_cast<std::size_t>(s)].children.at(0).clip;
            EXPECT_GE(static_cast<int>(clip.lengthSec * clip.frameRate), rs.minFrames) << i;
            float complete = -1;
            for (const auto& e : clip.events)
                if (e.name == "OnComboComplete") complete = e.timeSec;
            EXPECT_GT(complete, 0.0f) << "pair " << i << " never ends";
        }
        // The grab's sound and the thud of the mat come from the receiver's move, before
        // or in his receiving state.
        int sounds = 0, thuds = 0;
        for (const auto& st : r->states()) {
            sounds += static_cast<int>(eventsOfState(r, st.name).count("soundEffects"));
            thuds += static_cast<int>(eventsOfState(r, st.name).count("OnComboAttack"));
        }
        EXPECT_EQ(sounds, 1) << "pair " << i;
        EXPECT_EQ(thuds, 1) << "pair " << i;
        EXPECT_EQ(found, 1) << "pair " << i;
        const std::string move = "Combo" + std::to_string(i + 1);
        EXPECT_EQ(eventsOfState(a, move).count("Taunt"), 1u) << move;
        EXPECT_EQ(eventsOfState(a, move).count("OnComboComplete"), 0u)
            << "completion once, on the receiver";
    }
    EXPECT_EQ(used.size(), 3u) << "all three receiving states are played";
}

// A taunt int nobody resets must not keep the body taunting: the clip clears it at its end.
TEST(FightAssets, TauntsPlayOnceAndReturnToLocomotion) {
    Engine engine;
    Animator* anim = nullptr;
    engine.registerScene("t", [&](Scene& s) {
        Entity& body = s.create("Body");
        anim = &body.add<Animator>([](Animator& a) { a.setController(assets().freeFight); });
        body.add<tb::content::TauntRelay>();
    });
    engine.loadSceneNow("t");
    ASSERT_TRUE(anim);
    for (const char* which : {"PlayerTaunt", "EnemyTaunt"}) {
        anim->SetInteger(which, 2);
        int tauntFrames = 0;
        for (int i = 0; i < 600; ++i) {
            engine.runFrame(1.0f / 60.0f);
            if (anim->GetCurrentAnimatorStateInfo().IsName(which)) ++tauntFrames;
        }
        EXPECT_GT(tauntFrames, 60) << which;
        EXPECT_LT(tauntFrames, 120) << which << " taunts again and again";
        EXPECT_EQ(anim->GetInteger(which), 0);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Locomotion")) << which;
    }
}

// The game's files with a few of them broken the ways a hand edit or a bad generator run
// breaks them: each refusal is a fault the fight cannot run with, named by file and fault.
TEST(FightAssets, BrokenOrMissingFilesAreFaultsNamingTheFileAndWhatIsWrong) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::path(TB_TEST_BINARY_DIR) / "tmp" / ("fight-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(TB_ASSET_DIR) / "animation" / "fight", root, fs::copy_options::recursive);
    auto edit = [&](const fs::path& file, auto change) {
        nlohmann::json j;
        std::ifstream(root / file) >> j;
        change(j);
        std::ofstream(root / file, std::ios::trunc) << j.dump();
    };
    // The receiver of pair 3 lost its transitions: it would never reach its receiving state.
    edit("controllers/Combo3_Receiver.json", [](nlohmann::json& j) { j.erase("transitions"); });
    // A strike clip of no length refuses the free-fight controller that plays it.
    edit("clips/FF_Kick2.json", [](nlohmann::json& j) { j["length"] = 0; });
    fs::remove(root / "controllers" / "CameraPivot.json");

    std::vector<std::string> logged;
    LogSink previous = setLogSink([&](LogLevel, const std::string& t) { logged.push_back(t); });
    FightAssets broken(root);
    setLogSink(previous);

    const std::vector<std::string>& faults = broken.faults();
    const struct {
        const char* file;
        const char* fault;
    } expected[] = {{"Combo3_Receiver.json", "'transitions': is missing"},
                    {"FF_Kick2.json", "is not positive"},
                    {"FreeFight.json", "clip 'FF_Kick2' is missing or refused"},
                    {"CameraPivot.json", "not found"}};
    EXPECT_EQ(faults.size(), std::size(expected));
    for (const auto& e : expected) {
        bool found = false;
        for (const std::string& f : faults)
            found = found ||
                    (f.find(e.file) != std::string::npos && f.find(e.fault) != std::string::npos);
        EXPECT_TRUE(found) << e.file << ": " << e.fault;
    }
    EXPECT_EQ(logged.size(), faults.size()) << "each said once as it was refused";
    EXPECT_FALSE(broken.freeFight);
    EXPECT_FALSE(broken.cameraPivot);
    EXPECT_EQ(broken.comboReceivers.size(), 6u) << "pair 3 is out whole";
    EXPECT_TRUE(FightAssets().faults().empty()) << "the game's own files lack nothing";
    fs::remove_all(root);
}

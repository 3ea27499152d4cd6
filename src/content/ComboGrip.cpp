/*
 * Loads the grip windows from a JSON file and, while a combo clip that has windows is playing,
 * steers the attacker's hands by IK onto the receiver's posed joints. Start hands the animator its
 * arm chains and hips scale; from then on LateUpdate finds the playing clip, looks up its windows
 * by clip name, and turns each into a world point and a weight. When the clip, the receiver or the
 * roster is lacking, release lets the hands go.
 */
#include "ComboGrip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fight/core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"

namespace tb::content {

ComboGrips::ComboGrips()
    : ComboGrips((assetRoot() / "animation" / "fight" / "grips.json").string()) {}

// Any failure leaves clips_ empty and the reason in fault_, so each lookup then returns null and
// no body grips.
ComboGrips::ComboGrips(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fault_ = path + ": cannot be read";
        return;
    }
    std::stringstream file;
    file << in.rdbuf();
    // With exceptions switched off, parse returns a discarded value on bad syntax, which the next
    // test catches.
    const nlohmann::json j = nlohmann::json::parse(file.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fault_ = path + ": not a JSON object";
        return;
    }
    // Read without exceptions (the page builds without them): a malformed entry is skipped.
    const auto number = [](const nlohmann::json& v) { return v.is_number() ? v.get<float>() : 0.0f; };
    const auto text = [](const nlohmann::json& o, const char* k) {
        const auto it = o.find(k);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    for (const auto& [clip, list] : j.items()) {
        if (!list.is_array()) continue;
        std::vector<ComboGripWindow> windows;
        for (const auto& g : list) {
            if (!g.is_object()) continue;
            const auto p = g.find("point"), from = g.find("from"), to = g.find("to");
            if (p == g.end() || !p->is_array() || p->size() != 3 || from == g.end() ||
                to == g.end())
                continue;
            ComboGripWindow w;
            w.fromSec = number(*from);
            w.toSec = number(*to);
            // Anything but "Left", a missing hand included, means the right hand.
            w.left = text(g, "hand") == "Left";
            w.joint = text(g, "joint");
            w.point = Vec3(number((*p)[0]), number((*p)[1]), number((*p)[2]));
            windows.push_back(std::move(w));
        }
        clips_[clip] = std::move(windows);
    }
}

// Null means the clip is not in the file. A listed clip whose entries were all skipped gives an
// empty list instead, which still counts as an attacking clip.
const std::vector<ComboGripWindow>* ComboGrips::of(const std::string& clip) const {
    const auto it = clips_.find(clip);
    return it == clips_.end() ? nullptr : &it->second;
}

Vec3 ComboGrip::pointOnBuild(const std::string& joint, const Vec3& average, const BodyBuild& b) {
    Vec3 p(average.x * b.bulk, average.y * b.height, average.z * b.bulk);
    if (joint == "Hips" || joint == "Spine") {
        // The belly is deepest in front; behind, the back stays where the bulk puts it.
        const float out = 0.5f * b.gutM;
        // Distance from the joint's axis, taken before p moves so that x and z grow in proportion.
        // With z 0.1, bulk 1.2 and gutM 0.1, z becomes 0.12 and then 0.17.
        const float across = std::sqrt(p.x * p.x + p.z * p.z);
        // The first test avoids dividing by zero on the axis; the second admits directions up to
        // 120 degrees from the front.
        if (across > 1e-4f && p.z > -0.5f * across) {
            p.x += p.x / across * out;
            p.z += p.z / across * out;
        }
    }
    return p;
}

namespace {

// 1 inside the window, ramping to 0 over kRampSec on either side.
float windowWeight(const ComboGripWindow& w, float t) {
    // For a window from 1.0 s, t = 0.94 gives 1 - 0.06 / 0.15 = 0.6.
    const float r = ComboGrip::kRampSec;
    if (t < w.fromSec) return std::max(0.0f, 1.0f - (w.fromSec - t) / r);
    if (t > w.toSec) return std::max(0.0f, 1.0f - (t - w.toSec) / r);
    return 1.0f;
}

// The grips and the clip time of the state playing an attacking clip, current or next.
const std::vector<ComboGripWindow>* playing(const Animator& a, const ComboGrips& grips,
                                            float& clipSec) {
    // The current state is tried first, so in a transition between two attacking clips the
    // outgoing one keeps the hands.
    for (bool next : {false, true}) {
        const auto clips = next ? a.GetNextAnimatorClipInfo() : a.GetCurrentAnimatorClipInfo();
        const AnimatorStateInfo info =
            next ? a.GetNextAnimatorStateInfo() : a.GetCurrentAnimatorStateInfo();
        if (clips.size() != 1 || !clips.front().clip || !info.valid()) continue;
        const auto* windows = grips.of(clips.front().clip->name);
        if (!windows) continue;
        // Capped at the clip's end: normalizedTime 1.25 on a 2 s clip reads as 2 s, not 2.5 s.
        clipSec = std::min(info.normalizedTime, 1.0f) * clips.front().lengthSec();
        return windows;
    }
    return nullptr;
}

}  // namespace

// build must be set before this runs, since the fist offset is computed from its height only here.
void ComboGrip::Start() {
    if (Animator* a = entity().get<Animator>()) {
        if (const Entity* hips = entity().findDeep("Hips"))
            a->rigScale = hips->transform().localPosition.y / kClipHipsM;
        const Vec3 fist(0.0f, -kFistBelowElbow * build.height, 0.0f);
        a->setIkChain(AvatarIKGoal::LeftHand, {"LeftUpperArm", "LeftLowerArm", fist});
        a->setIkChain(AvatarIKGoal::RightHand, {"RightUpperArm", "RightLowerArm", fist});
    }
}

void ComboGrip::release() {
    // The weights are zeroed once per hold, so a body that is not holding leaves its IK weights
    // untouched.
    if (!holding_) return;
    holding_ = false;
    if (Animator* a = entity().get<Animator>()) {
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.0f);
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    }
}

void ComboGrip::LateUpdate() {
    Animator* a = entity().get<Animator>();
    LevelManager* lm = LevelManager::level_Manager.get();
    if (!a || !lm) return release();
    float t = 0.0f;
    const auto* windows = playing(*a, engine().module<ComboGrips>(), t);
    Entity* receiver = entity().compareTag("Player") ? lm->enemyComboBody() : lm->playerComboBody();
    if (!windows || !receiver || receiver == &entity() || !receiver->activeInHierarchy())
        return release();
    const ComboGrip* theirs = receiver->get<ComboGrip>();
    const BodyBuild theirBuild = theirs ? theirs->build : BodyBuild{};
    for (bool left : {true, false}) {
        // Windows of one hand may overlap in their ramps: the target slides between them.
        float most = 0.0f, sum = 0.0f;
        Vec3 aim(0.0f);
        for (const ComboGripWindow& w : *windows) {
            if (w.left != left) continue;
            const float k = windowWeight(w, t);
            if (k <= 0.0f) continue;
            Entity* joint = receiver->findDeep(w.joint);
            if (!joint) continue;
            const Vec3 p = pointOnBuild(w.joint, w.point, theirBuild);
            aim += Vec3(Renderable::posedWorldMatrix(*joint) * Vec4(p, 1.0f)) * k;
            sum += k;
            // The strongest window sets the weight, not the sum, so overlapping ramps cannot
            // exceed 1. Weights 0.6 and 0.2 aim at (0.6 A + 0.2 B) / 0.8 with weight 0.6.
            most = std::max(most, k);
        }
        const AvatarIKGoal goal = left ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand;
        if (sum > 0.0f) a->SetIKPosition(goal, aim / sum);
        a->SetIKPositionWeight(goal, most);
    }
    holding_ = true;
}

}  // namespace tb::content

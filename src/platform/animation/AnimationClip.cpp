/*
 * Stores keys as parallel vectors of times and values and turns them into a rotation, position or
 * float at a requested time. The builder calls append keys as they come, so sortKeys() has to run
 * before sampling, because findSpan searches the times by bisection. The samplers get two key
 * indices and a blend factor from findSpan and mix the values themselves. validate() checks
 * lengths, counts and events but not key order, so it does not replace sortKeys().
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tb {
namespace {

// Index of the last key at or before t, and the blend factor towards the next one; keys hold
// outside their range.
struct KeySpan {
    std::size_t a = 0, b = 0;
    float t = 0.0f;
};

// Needs ascending times. For times 0, 1, 3 and a request of 1.5 the upper bound is index 2, so a =
// 1, b = 2 and t = 0.25. An empty list also gives a = b = 0, so callers test for emptiness before
// indexing.
KeySpan findSpan(const std::vector<float>& times, float timeSec) {
    KeySpan s;
    const std::size_t n = times.size();
    if (n <= 1 || timeSec <= times.front()) return s;
    if (timeSec >= times.back()) {
        s.a = s.b = n - 1;
        return s;
    }
    // The early returns leave a time strictly inside the range, which keeps both b and b - 1
    // valid. Of several keys at the same time, the last becomes a.
    const auto it = std::upper_bound(times.begin(), times.end(), timeSec);
    s.b = static_cast<std::size_t>(it - times.begin());
    s.a = s.b - 1;
    const float span = times[s.b] - times[s.a];
    s.t = span > 0.0f ? (timeSec - times[s.a]) / span : 0.0f;
    return s;
}

template <class T>
void sortTogether(std::vector<float>& times, std::vector<T>& values) {
    if (std::is_sorted(times.begin(), times.end())) return;
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices lets one order apply to both vectors, and the stable sort keeps keys of
    // equal time as they were added. Each time needs a value at the same index.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return times[x] < times[y]; });
    std::vector<float> t2;
    std::vector<T> v2;
    for (std::size_t i : order) {
        t2.push_back(times[i]);
        v2.push_back(values[i]);
    }
    times = std::move(t2);
    values = std::move(v2);
}

bool finite(float v) {
    return std::isfinite(v);
}

}  // namespace

BoneTrack& BoneTrack::rotationKey(float timeSec, const Quat& q) {
    rotationTimesSec.push_back(timeSec);
    // sampleRotation returns a held key without normalizing it again, so unit length has to be
    // ensured here.
    rotations.push_back(glm::normalize(q));
    return *this;
}

BoneTrack& BoneTrack::rotationKeyDeg(float timeSec, const Vec3& eulerDeg) {
    return rotationKey(timeSec, quatFromEulerDeg(eulerDeg));
}

BoneTrack& BoneTrack::positionKey(float timeSec, const Vec3& offset) {
    positionTimesSec.push_back(timeSec);
    positions.push_back(offset);
    return *this;
}

Quat BoneTrack::sampleRotation(float timeSec) const {
    if (rotations.empty()) return identityQuat();
    const KeySpan s = findSpan(rotationTimesSec, timeSec);
    if (s.a == s.b) return rotations[s.a];
    const Quat& q0 = rotations[s.a];
    Quat q1 = rotations[s.b];
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter arc.
    if (glm::dot(q0, q1) < 0.0f) q1 = -q1;
    return glm::normalize(q0 * (1.0f - s.t) + q1 * s.t);
}

Vec3 BoneTrack::samplePosition(float timeSec) const {
    if (positions.empty()) return Vec3(0.0f);
    const KeySpan s = findSpan(positionTimesSec, timeSec);
    return positions[s.a] + (positions[s.b] - positions[s.a]) * s.t;
}

FloatCurve& FloatCurve::key(float timeSec, float value) {
    timesSec.push_back(timeSec);
    values.push_back(value);
    return *this;
}

float FloatCurve::evaluate(float timeSec) const {
    if (values.empty()) return 0.0f;
    const KeySpan s = findSpan(timesSec, timeSec);
    return values[s.a] + (values[s.b] - values[s.a]) * s.t;
}

BoneTrack& AnimationClip::track(const std::string& bone) {
    for (auto& t : tracks)
        if (t.bone == bone) return t;
    // The returned reference points into the vector, so adding another bone can invalidate it.
    // Finish one track's keys before asking for the next.
    tracks.push_back(BoneTrack{bone, {}, {}, {}, {}});
    return tracks.back();
}

FloatCurve& AnimationClip::curve(const std::string& curveName) {
    for (auto& c : curves)
        if (c.name == curveName) return c;
    curves.push_back(FloatCurve{curveName, {}, {}});
    return curves.back();
}

AnimationClip& AnimationClip::event(std::string eventName, float timeSec, OpArg arg) {
    events.push_back(AnimationEvent{std::move(eventName), timeSec, std::move(arg)});
    return *this;
}

void AnimationClip::sortKeys() {
    for (auto& t : tracks) {
        sortTogether(t.rotationTimesSec, t.rotations);
        sortTogether(t.positionTimesSec, t.positions);
    }
    for (auto& c : curves) sortTogether(c.timesSec, c.values);
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.timeSec < b.timeSec; });
}

std::string AnimationClip::validate() const {
    // NaN compares false with <= 0, so the finite test is what rejects it.
    if (!finite(lengthSec) || lengthSec <= 0.0f)
        return "clip length " + std::to_string(lengthSec) + " s is not positive";
    if (!finite(frameRate) || frameRate <= 0.0f)
        return "frame rate " + std::to_string(frameRate) + " is not positive";
    for (const auto& t : tracks) {
        if (t.rotationTimesSec.size() != t.rotations.size() ||
            t.positionTimesSec.size() != t.positions.size())
            return "bone '" + t.bone + "' has key times and values of different counts";
    }
    for (const auto& c : curves)
        if (c.timesSec.size() != c.values.size())
            return "curve '" + c.name + "' has key times and values of different counts";
    for (const auto& e : events) {
        if (e.name.empty()) return "an event has no name";
        if (!finite(e.timeSec) || e.timeSec < 0.0f || e.timeSec > lengthSec)
            return "event '" + e.name + "' at " + std::to_string(e.timeSec) +
                   " s lies outside the clip (0 to " + std::to_string(lengthSec) + " s)";
    }
    return {};
}

}  // namespace tb

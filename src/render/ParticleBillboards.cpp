/*
 * Computes where each live particle is, how large and what colour, as a pure function of the
 * effect's elapsed time, the entity's transform and hashed random numbers. build walks the active
 * entities with a playing effect and appends one Billboard per living particle; hashName turns the
 * entity's name into a salt and hash01 turns index and salt into that particle's fixed random
 * values.
 */
#include "ParticleBillboards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene/Entity.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/ParticleVisual.h"

namespace tb::render {

// Unsigned overflow wraps by definition, so the result is the same on every platform. Only 24 bits
// are kept because a float holds them exactly; both 0 and 1 can come out.
float hash01(std::uint32_t i, std::uint32_t salt) {
    std::uint32_t h = i * 0x9E3779B1u ^ (salt + 0x7F4A7C15u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Order matters, since each character is mixed in before the multiplication. The cast to unsigned
// char keeps the result independent of whether char is signed.
std::uint32_t hashName(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void ParticleBillboards::build(const Scene& scene, std::vector<Billboard>& out) {
    out.clear();
    static const ParticleVisual kDefaults;
    for (const auto& up : scene.entities()) {
        const Entity& e = *up;
        if (!e.activeInHierarchy()) continue;
        const ParticleEffect* fx = e.get<ParticleEffect>();
        if (!fx || !fx->enabled() || !fx->isPlaying()) continue;
        const ParticleVisual* pv = e.get<ParticleVisual>();
        const ParticleVisual& v = pv ? *pv : kDefaults;
        const float duration = std::max(fx->durationSec, 0.01f);
        const Vec3 origin = e.transform().position();
        const Quat rot = e.transform().rotation();
        // Entities with the same name share a salt, so with equal settings their particles fly in
        // the same pattern, each from its own origin.
        const std::uint32_t salt = hashName(e.name());
        for (int i = 0; i < v.count; ++i) {
            const auto n = static_cast<std::uint32_t>(i);
            float age = fx->elapsedSec();
            // With a duration of 2 s, 4 particles and 0.5 s elapsed, the ages are 0.5, 1.0, 1.5
            // and 0. The loop doesn't run for a count of zero, so the division is never by zero.
            if (fx->loop)
                age = std::fmod(
                    age + duration * static_cast<float>(i) / static_cast<float>(v.count), duration);
            if (age > duration) continue;
            const float life = age / duration;
            // The square root spreads particles about evenly over the cone's cross-section;
            // without it they would crowd round the axis. The salts +0, +1 and +2 keep angle, turn
            // and speed independent of each other.
            const float cone = v.spreadDeg * kDegToRad * std::sqrt(hash01(n, salt));
            const float around = 2.0f * kPi * hash01(n, salt + 1);
            const Vec3 dir = rot * Vec3(std::sin(cone) * std::cos(around), std::cos(cone),
                                        std::sin(cone) * std::sin(around));
            const float speed = v.speedMPerSec * (0.5f + hash01(n, salt + 2));
            // Gravity is added along world y after the rotation, so it ignores how the emitter is
            // turned; a negative value pulls down. The origin is the entity's current position, so
            // particles already in flight move along with it.
            const Vec3 p =
                origin + dir * speed * age + Vec3(0, 0.5f * v.gravityMPerSec2 * age * age, 0);
            out.push_back(
                {Vec4(p, v.sizeM * (1.0f - 0.5f * life)), glm::mix(v.color, v.endColor, life)});
        }
    }
}

}  // namespace tb::render

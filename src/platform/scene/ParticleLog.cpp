/*
 * Keeps effect records in the order they arrive and returns copies filtered by kind and entity
 * name.
 */
#include "platform/scene/ParticleLog.h"

namespace tb {

void ParticleLog::record(Engine& e, ParticleRecord r) {
    // Overwrites the caller's time and frame with the engine's current ones.
    r.gameTimeSec = e.time().time;
    r.frame = e.time().frameCount;
    records_.push_back(std::move(r));
}

std::vector<ParticleRecord> ParticleLog::of(ParticleRecord::Kind kind,
                                            std::string_view entityName) const {
    std::vector<ParticleRecord> out;
    for (const auto& r : records_)
        if (r.kind == kind && (entityName.empty() || r.entityName == entityName)) out.push_back(r);
    return out;
}

}  // namespace tb

#pragma once
// Record of the particle effects started and stopped, with where they were, so tests can
// assert what a player would have seen.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"

namespace tb {

struct ParticleRecord {
    enum class Kind : unsigned char { Play, Restart, Stop };
    Kind kind = Kind::Play;
    double gameTimeSec = 0.0;
    long long frame = 0;
    std::string entityName;
    Vec3 position{0.0f};  // world position of the effect's entity
};

class ParticleLog : public EngineModule {
  public:
    void record(Engine& e, ParticleRecord r);
    const std::vector<ParticleRecord>& records() const { return records_; }
    std::vector<ParticleRecord> of(ParticleRecord::Kind kind,
                                   std::string_view entityName = {}) const;
    void clear() { records_.clear(); }

  private:
    std::vector<ParticleRecord> records_;
};

}  // namespace tb

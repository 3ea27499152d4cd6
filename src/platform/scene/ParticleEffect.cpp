/*
 * Turns play, stop and restart into a flag and a start time, computes the elapsed time from the
 * game clock on demand, and logs each start and stop.
 */
#include "platform/scene/ParticleEffect.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/ParticleLog.h"

namespace tb {

void ParticleEffect::OnEnable() {
    if (playOnAwake) start(false);
}

// Deactivating an effect's entity clears it, as the effects are reused by moving them.
void ParticleEffect::OnDisable() {
    // Unlike Stop(), this leaves no record in the log.
    playing_ = false;
}

void ParticleEffect::Play() {
    // A one-shot effect that ran out still has playing_ set; isPlaying() also checks the duration,
    // so Play() can start it again.
    if (isPlaying()) return;
    start(false);
}

void ParticleEffect::Restart() {
    start(true);
}

void ParticleEffect::Stop() {
    if (!playing_) return;
    playing_ = false;
    engine().module<ParticleLog>().record(
        engine(),
        {ParticleRecord::Kind::Stop, 0.0, 0, entity().name(), entity().transform().position()});
}

void ParticleEffect::start(bool restart) {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAtSec_ = engine().time().time;
    engine().module<ParticleLog>().record(
        engine(), {restart ? ParticleRecord::Kind::Restart : ParticleRecord::Kind::Play, 0.0, 0,
                   entity().name(), entity().transform().position()});
}

bool ParticleEffect::isPlaying() const {
    if (!playing_ || !isActiveAndEnabled()) return false;
    return loop || elapsedSec() < durationSec;
}

float ParticleEffect::elapsedSec() const {
    return playing_ ? static_cast<float>(engine().time().time - startedAtSec_) : 0.0f;
}

}  // namespace tb

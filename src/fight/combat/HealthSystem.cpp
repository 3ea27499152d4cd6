/*
 * Keeps integer hit points between 0 and MaxHp and tells one listener list, shared by all
 * instances, about the start and each SubstractHealth call. Reaching zero sends "Death" at once on
 * an active entity; otherwise OnEnable sends it later, if the points are still zero.
 */
#include "HealthSystem.h"

#include <algorithm>
#include <map>

namespace tb {

namespace {
// Built on first use, so subscribing works even during static initialisation.
std::map<int, HealthSystem::ChangeListener>& listeners() {
    static std::map<int, HealthSystem::ChangeListener> l;
    return l;
}
int gNextListener = 1;
}  // namespace

int HealthSystem::subscribe(ChangeListener fn) {
    const int id = gNextListener++;
    listeners()[id] = std::move(fn);
    return id;
}

void HealthSystem::unsubscribe(int id) {
    listeners().erase(id);
}

std::size_t HealthSystem::listenerCount() {
    return listeners().size();
}

float HealthSystem::fraction() const {
    return MaxHp != 0 ? static_cast<float>(CurrentHp) / static_cast<float>(MaxHp) : 0.0f;
}

void HealthSystem::notifyChange() {
    // A listener may unsubscribe while it runs: walk a copy.
    const auto snapshot = listeners();
    for (const auto& [id, fn] : snapshot) fn(fraction(), entity());
}

void HealthSystem::Start() {
    notifyChange();
}

void HealthSystem::OnEnable() {
    if (!deathPending_) return;
    deathPending_ = false;
    // Healed while away: nobody died.
    if (CurrentHp == 0) entity().SendMessage("Death");
}

void HealthSystem::SubstractHealth(int damage) {
    if (!invulnerable) {
        CurrentHp -= damage;
        // Negative damage heals, but not past MaxHp: 90 of 100 with -20 ends at 100.
        CurrentHp = CurrentHp < 0 ? 0 : std::min(CurrentHp, MaxHp);
        if (CurrentHp == 0) {
            if (entity().activeInHierarchy())
                entity().SendMessage("Death");
            else
                deathPending_ = true;
        }
    }
    // Listeners are called even when invulnerability left the points unchanged.
    notifyChange();
}

}  // namespace tb

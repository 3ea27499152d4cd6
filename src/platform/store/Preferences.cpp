/*
 * Setters change memory at once and mark the store dirty only when a value really changed. The end
 * of a frame, Save and shutdown then share one save routine, which clears the mark on success; on
 * failure the mark stays, so only the frame-end attempt is held back.
 */
#include "platform/store/Preferences.h"

#include <nlohmann/json.hpp>

namespace tb {

Engine* Preferences::engine() {
    if (Engine* e = Engine::current()) return e;
    return engine_;
}

bool Preferences::open(const std::filesystem::path& dir) {
    const bool ok = store_.open(dir);
    dirty_ = false;
    autosaveHeld_ = false;
    recoveryEventPending_ = store_.loadStatus().recovered();
    flushRecoveryEvent();
    return ok;
}

void Preferences::flushRecoveryEvent() {
    // With no engine known yet the event stays pending and beginFrame tries again; clearing the
    // flag before the emit keeps it to one event per open.
    if (!recoveryEventPending_) return;
    Engine* e = engine();
    if (!e) return;
    recoveryEventPending_ = false;
    const PrefLoadStatus& st = store_.loadStatus();
    e->emit("store_recovered",
            {{"outcome", st.outcome == PrefLoadOutcome::FromBackup ? "backup" : "fresh"},
             {"fault", st.fault},
             {"keptAs", st.keptAsName}});
}

void Preferences::markDirty() {
    dirty_ = true;
    autosaveHeld_ = false;
}

void Preferences::SetInt(std::string_view key, int v) {
    if (store_.setInt(key, v)) markDirty();
    // Emitted even when the value is unchanged, unlike the dirty mark.
    if (Engine* e = engine()) e->emit("pref_write", {{"key", key}, {"value", v}});
}

void Preferences::SetString(std::string_view key, std::string v) {
    // Built before the move below, which may leave v empty.
    nlohmann::json fields = {{"key", key}, {"value", v}};
    if (store_.setString(key, std::move(v))) markDirty();
    if (Engine* e = engine()) e->emit("pref_write", fields);
}

void Preferences::saveNow() {
    if (!store_.isOpen()) return;  // in memory only
    if (store_.save()) {
        dirty_ = false;
        ++savesDone_;
        if (onSaved_) onSaved_();
    } else {
        autosaveHeld_ = true;
    }
}

void Preferences::Save() {
    if (dirty_) saveNow();
}

void Preferences::beginFrame(Engine& e) {
    engine_ = &e;
    flushRecoveryEvent();
}

void Preferences::endFrame(Engine& e) {
    engine_ = &e;
    if (dirty_ && !autosaveHeld_) saveNow();
}

void Preferences::shutdown(Engine& e) {
    engine_ = &e;
    if (dirty_) saveNow();
}

}  // namespace tb

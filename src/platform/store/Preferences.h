#pragma once
// The game's preference store as an engine module: reads and writes are immediate in memory;
// a write reaches the disk at the end of the frame that made it (one save a frame at most),
// at once on Save(), and in shutdown() before the program exits.
//
// Events go to the engine whose frame is running (Engine::current()); outside a frame, to
// the engine last seen in a hook or given to attach(). Before open() the store lives in
// memory only (tests).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/store/PrefStore.h"

namespace tb {

class Preferences : public EngineModule {
  public:
    Preferences() = default;
    explicit Preferences(std::shared_ptr<FileOps> ops) : store_(std::move(ops)) {}

    // Creates the directory and loads the store found there. A damaged store is recovered
    // (see PrefStore) and reported once, also as a "store_recovered" event.
    bool open(const std::filesystem::path& dir);
    void attach(Engine& e) { engine_ = &e; }
    void onInstall(Engine& e) override { engine_ = &e; }

    int GetInt(std::string_view key) const { return store_.getInt(key); }
    int GetInt(std::string_view key, int def) const { return store_.getInt(key, def); }
    void SetInt(std::string_view key, int v);
    std::string GetString(std::string_view key) const { return store_.getString(key); }
    void SetString(std::string_view key, std::string v);
    // Writes to disk now; a failed save is retried by the next write, Save or shutdown.
    void Save();

    // Called after each save that reached the store's file, so a front-end whose files live
    // in memory (the browser's) can copy them to lasting storage then.
    void setOnSaved(std::function<void()> hook) { onSaved_ = std::move(hook); }

    bool dirty() const { return dirty_; }
    int savesDone() const { return savesDone_; }
    const PrefStore& store() const { return store_; }

    void beginFrame(Engine& e) override;
    void endFrame(Engine& e) override;
    void shutdown(Engine& e) override;

  private:
    Engine* engine();
    void markDirty();
    void flushRecoveryEvent();
    void saveNow();

    PrefStore store_;
    Engine* engine_ = nullptr;
    bool dirty_ = false;
    // After a failed save the frame-end save waits for the next write, so a read-only disk is
    // not hammered every frame.
    bool autosaveHeld_ = false;
    bool recoveryEventPending_ = false;
    int savesDone_ = 0;
    std::function<void()> onSaved_;
};

}  // namespace tb

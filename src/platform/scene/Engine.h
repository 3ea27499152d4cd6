#pragma once
// The engine instance: clock, scheduler, random numbers, event log, engine-wide modules
// (input, preference store, services, audio backend) and the scene registry. One runFrame()
// drives a frame for every front-end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/EventLog.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace tb {

class Engine;

// Engine-wide machinery that outlives scenes. Hooks run in the order the modules were made.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void beginFrame(Engine&) {}  // before any game code sees the frame (input)
    virtual void endFrame(Engine&) {}    // after destruction, before a scene load (saves)
    virtual void shutdown(Engine&) {}    // before the process exits
    virtual void onInstall(Engine&) {}   // once, when the engine takes the module
};

using SceneBuildFn = std::function<void(Scene&)>;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scenes -------------------------------------------------------------------------
    // Registration order is the build order; index 0 is the start-up scene.
    void registerScene(std::string name, SceneBuildFn build);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Replaces the current scene at the end of this frame. An unknown name or index is
    // reported and refused (false).
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Loads at once; for start-up and tests, never from inside a frame.
    bool loadSceneNow(std::string_view name);
    Scene* scene() const { return scene_.get(); }
    void unloadScene();

    // --- frame --------------------------------------------------------------------------
    // input → fixed steps → updates → animators → delayed calls and sequences → late
    // updates → render hook → end of frame (destruction, saves, scene load).
    void runFrame(float unscaledDeltaSec);
    void setRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }

    const Time& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    void setTimeScale(float s) { time_.timeScale = s < 0.0f ? 0.0f : s; }

    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    EventLog& events() { return events_; }
    void emit(const std::string& event, const nlohmann::json& fields);
    void emit(const std::string& event);

    template <class T>
    T& module() {
        for (auto& m : modules_)
            if (m.type == std::type_index(typeid(T))) return static_cast<T&>(*m.ptr);
        modules_.push_back({std::type_index(typeid(T)), std::make_unique<T>()});
        modules_.back().ptr->onInstall(*this);
        return static_cast<T&>(*modules_.back().ptr);
    }
    template <class T>
    T* findModule() const {
        for (auto& m : modules_)
            if (m.type == std::type_index(typeid(T))) return static_cast<T*>(m.ptr.get());
        return nullptr;
    }
    // Installs a module instance made elsewhere (a backend chosen by the front-end).
    template <class T>
    T& installModule(std::unique_ptr<T> m) {
        for (auto& slot : modules_)
            if (slot.type == std::type_index(typeid(T))) {
                slot.ptr = std::move(m);
                slot.ptr->onInstall(*this);
                return static_cast<T&>(*slot.ptr);
            }
        modules_.push_back({std::type_index(typeid(T)), std::move(m)});
        modules_.back().ptr->onInstall(*this);
        return static_cast<T&>(*modules_.back().ptr);
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // For a front-end that cannot exit (a browser page) and starts over instead.
    void clearQuitRequest() { quitRequested_ = false; }
    // Flushes what must reach the disk; the front-ends call it before the process exits.
    void shutdown();

    // The engine whose frame is running (one per process in the game, several in tests).
    static Engine* current();

  private:
    struct ModuleSlot {
        std::type_index type;
        std::unique_ptr<EngineModule> ptr;
    };
    struct SceneEntry {
        std::string name;
        SceneBuildFn build;
    };
    void switchScene(int index);
    int indexOf(std::string_view name) const;

    Time time_;
    double fixedAccumulator_ = 0.0;
    Scheduler scheduler_;
    Random random_;
    EventLog events_;
    std::vector<ModuleSlot> modules_;
    std::vector<SceneEntry> sceneTable_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pendingLoad_;
    std::function<void(Engine&)> renderHook_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
};

}  // namespace tb

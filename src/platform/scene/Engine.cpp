/*
 * Runs the frame over the engine's modules, its current scene and its scheduler, and swaps scenes.
 * A load asked for during a frame only stores a build index in pendingLoad_, which runFrame() acts
 * on as its last step; outside a frame the switch happens at once. Frames, scene switches,
 * unloading and shutdown hold a CurrentGuard, so callbacks they run can find this engine through
 * current().
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace tb {
namespace {
thread_local Engine* gCurrent = nullptr;

// Puts back the previous pointer rather than null, so guards nest: runFrame() can end in
// switchScene() and still have its engine current afterwards.
struct CurrentGuard {
    Engine* previous;
    explicit CurrentGuard(Engine* e) : previous(gCurrent) { gCurrent = e; }
    ~CurrentGuard() { gCurrent = previous; }
};
}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    CurrentGuard guard(this);
    // The scene goes first, so whatever its teardown calls still finds the scheduler and the
    // modules.
    scene_.reset();
    scheduler_.clear();
    modules_.clear();
}

Engine* Engine::current() {
    return gCurrent;
}

void Engine::registerScene(std::string name, SceneBuildFn build) {
    for (auto& s : sceneTable_)
        if (s.name == name) {
            // The entry keeps its place, so build indices already in use still mean the same
            // scene.
            s.build = std::move(build);
            return;
        }
    sceneTable_.push_back({std::move(name), std::move(build)});
}

bool Engine::hasScene(std::string_view name) const {
    return indexOf(name) >= 0;
}

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (auto& s : sceneTable_) out.push_back(s.name);
    return out;
}

int Engine::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < sceneTable_.size(); ++i)
        if (sceneTable_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Engine::loadScene(std::string_view name) {
    const int i = indexOf(name);
    if (i < 0) {
        logError("scene '" + std::string(name) + "' is not registered; load refused");
        return false;
    }
    // A later request in the same frame overwrites this one; only the last is loaded.
    pendingLoad_ = i;
    if (!inFrame_) switchScene(i);
    return true;
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneTable_.size())) {
        logError("scene build index " + std::to_string(buildIndex) +
                 " does not exist; load refused");
        return false;
    }
    pendingLoad_ = buildIndex;
    if (!inFrame_) switchScene(buildIndex);
    return true;
}

bool Engine::loadSceneNow(std::string_view name) {
    const int i = indexOf(name);
    if (i < 0) {
        logError("scene '" + std::string(name) + "' is not registered; load refused");
        return false;
    }
    switchScene(i);
    return true;
}

void Engine::unloadScene() {
    CurrentGuard guard(this);
    scene_.reset();
    scheduler_.clear();
}

void Engine::switchScene(int index) {
    CurrentGuard guard(this);
    // The index came in by value, so emptying the optional it was read from is harmless, and the
    // next frame does not load again.
    pendingLoad_.reset();
    // Everything pending dies with the old scene.
    scene_.reset();
    scheduler_.clear();
    fixedAccumulator_ = 0.0;
    const SceneEntry& entry = sceneTable_[static_cast<std::size_t>(index)];
    emit("scene_load", {{"scene", entry.name}, {"index", index}});
    scene_ = std::make_unique<Scene>(*this, entry.name, index);
    // While the batch is open, Entity::refreshActive() sets flags but wakes and disables nothing,
    // so the builder can arrange parents and active states freely.
    scene_->beginBatch();
    entry.build(*scene_);
    scene_->endBatch();
}

void Engine::emit(const std::string& event, const nlohmann::json& fields) {
    events_.emit(event, fields, time_.frameCount, time_.time);
}

void Engine::emit(const std::string& event) {
    events_.emit(event, time_.frameCount, time_.time);
}

void Engine::runFrame(float unscaledDeltaSec) {
    CurrentGuard guard(this);
    inFrame_ = true;
    const float raw = std::clamp(unscaledDeltaSec, 0.0f, kMaxFrameDeltaSec);
    ++time_.frameCount;
    time_.unscaledDeltaTime = raw;
    time_.deltaTime = raw * time_.timeScale;
    time_.unscaledTime += raw;
    time_.time += time_.deltaTime;
    time_.fixedDeltaTime = kFixedStepSec;

    // Index loop: a hook may call module(), which can grow the vector and would invalidate
    // iterators.
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].ptr->beginFrame(*this);

    if (Scene* s = scene_.get()) {
        s->runSystems(&SceneSystem::input);
        s->flushStarts();

        fixedAccumulator_ += time_.deltaTime;
        const float frameDelta = time_.deltaTime;
        // With a step of 0.02 and a scaled delta of 0.05, two steps run and 0.01 waits for the
        // next frame. The small tolerance keeps rounding from postponing a step that is due.
        while (fixedAccumulator_ >= kFixedStepSec - 1e-9) {
            fixedAccumulator_ -= kFixedStepSec;
            time_.inFixedStep = true;
            // Code reading deltaTime inside a step sees the step length; the frame's own value
            // returns before the updates.
            time_.deltaTime = kFixedStepSec;
            s->runFixedUpdate();
            s->runSystems(&SceneSystem::fixedStep, kFixedStepSec);
            time_.inFixedStep = false;
            time_.deltaTime = frameDelta;
            s->flushStarts();
        }

        s->runUpdate();
        s->runSystems(&SceneSystem::animate, time_.deltaTime);
        scheduler_.run(time_.time, time_.unscaledTime, time_.frameCount);
        s->runLateUpdate();
        s->runSystems(&SceneSystem::lateUpdate);
    }
    if (renderHook_) renderHook_(*this);
    // Looked up again instead of using s, since the render hook may have unloaded the scene.
    if (scene_) scene_->flushDestroyed();
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].ptr->endFrame(*this);
    inFrame_ = false;
    if (pendingLoad_) switchScene(*pendingLoad_);
}

void Engine::shutdown() {
    CurrentGuard guard(this);
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i].ptr->shutdown(*this);
}

}  // namespace tb

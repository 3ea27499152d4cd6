#pragma once
// One loaded scene: owns its entities and the per-scene systems (physics, animators, UI).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/Entity.h"

namespace tb {

class Engine;
class Scene;

// Per-scene engine machinery with hooks at fixed points of the frame (see Engine::runFrame).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void input(Scene&) {}
    virtual void fixedStep(Scene&, float /*dt*/) {}
    virtual void animate(Scene&, float /*dt*/) {}
    virtual void lateUpdate(Scene&) {}
};

// A template entity: a function that builds it. Instantiating runs it as a batch, so its
// components awake after all their field values are set.
using Prefab = std::function<Entity&(Scene&)>;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Different for every scene the process ever loads, even one at a freed scene's address:
    // for caches that must not carry one scene's state into the next.
    std::uint64_t serial() const { return serial_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }

    Entity& create(std::string name, Entity* parent = nullptr);
    Entity& instantiate(const Prefab& prefab, const Vec3& pos, const Quat& rot,
                        Entity* parent = nullptr);
    // Deferred to the end of the frame, with the entity's whole subtree.
    void destroy(Entity& e);
    void destroy(Component& c);

    // Active entities only, as a running game looks them up.
    Entity* findWithTag(std::string_view tag) const;
    std::vector<Entity*> findAllWithTag(std::string_view tag) const;
    Entity* find(std::string_view name) const;
    // Inactive ones too: content wiring.
    Entity* findAny(std::string_view name) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& e : entities_)
            if (includeInactive || e->activeInHierarchy())
                if (T* t = e->get<T>()) return t;
        return nullptr;
    }

    template <class T>
    T& system() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.ptr);
        systems_.push_back({std::type_index(typeid(T)), std::make_unique<T>()});
        return static_cast<T&>(*systems_.back().ptr);
    }
    template <class T>
    T* findSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }

    // While a batch is open, components wait with Awake/OnEnable until it closes.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    std::size_t entityCount() const { return entities_.size(); }
    std::size_t componentCount() const { return components_.size(); }
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }

    // Frame phases, called by the engine.
    void flushStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runSystems(void (SceneSystem::*hook)(Scene&));
    void runSystems(void (SceneSystem::*hook)(Scene&, float), float dt);
    void flushDestroyed();
    void unloadAll();

  private:
    friend class Entity;
    friend class Component;
    void registerComponent(Component& c);
    void wake(Component& c);
    void queueStart(Component& c);
    void destroyNow(Entity& e);
    template <void (Component::*Hook)(), unsigned char IdleBit>
    void runPass(std::vector<Component*>& pass);
    // Puts a component that may have come live back into the passes it left.
    void relist(Component& c);
    void relistInto(std::vector<Component*>& pass, Component& c, unsigned char bit);

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<SceneSystem> ptr;
    };

    Engine* engine_;
    std::string name_;
    std::uint64_t serial_ = 0;
    int buildIndex_;
    int batchDepth_ = 0;
    bool unloading_ = false;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Component*> components_;  // creation order: the order of every pass
    // The same order, less the components whose hook of that pass turned out to be the base's
    // no-op (most of a scene's components never update), and less those found inactive or
    // disabled, which come back when they are live again: most of a fight's bodies wait
    // inactive. Every live component with a hook of its own is in its pass's list.
    std::vector<Component*> fixedPass_, updatePass_, latePass_;
    std::uint64_t nextSeq_ = 0;
    std::vector<Component*>* passRunning_ = nullptr;
    std::size_t passCursor_ = 0;
    std::vector<Component*> batchPending_;
    std::vector<Component*> startQueue_;
    std::vector<Entity*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<SystemSlot> systems_;
};

}  // namespace tb

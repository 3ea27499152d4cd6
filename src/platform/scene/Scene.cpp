/*
 * Takes entities and components from creation to freeing, using flags on each object and queues
 * held by the scene. A registered component joins the three pass lists and is woken at once, or
 * when the outermost batch closes. Waking queues it for flushStarts, and the passes step over it
 * until it has started. Destroying only marks and queues; flushDestroyed later makes the callbacks
 * and frees the memory. The pass lists stay sorted by seq_, which the early stop in runPass and
 * the binary search in relistInto depend on.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Engine.h"

namespace tb {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {
    static std::uint64_t scenesMade = 0;
    serial_ = ++scenesMade;
}

Scene::~Scene() {
    unloadAll();
}

Entity& Scene::create(std::string name, Entity* parent) {
    // Entities sit on the heap behind unique_ptr, so the returned reference stays valid when
    // entities_ grows.
    entities_.push_back(std::make_unique<Entity>(*this, std::move(name)));
    Entity& e = *entities_.back();
    if (parent) e.setParent(parent);
    return e;
}

Entity& Scene::instantiate(const Prefab& prefab, const Vec3& pos, const Quat& rot, Entity* parent) {
    beginBatch();
    Entity& e = prefab(*this);
    // Parent and pose are set before the batch closes, so Awake already sees them. Inside an outer
    // batch, endBatch here only lowers the depth and the components wait for the outer one.
    if (parent) e.setParent(parent);
    e.transform().setPosition(pos);
    e.transform().setRotation(rot);
    endBatch();
    return e;
}

void Scene::registerComponent(Component& c) {
    components_.push_back(&c);
    c.seq_ = nextSeq_++;
    c.listed_ = Component::kIdleFixedUpdate | Component::kIdleUpdate | Component::kIdleLateUpdate;
    fixedPass_.push_back(&c);
    updatePass_.push_back(&c);
    latePass_.push_back(&c);
    if (inBatch())
        batchPending_.push_back(&c);
    else
        wake(c);
}

// Awake on first activation, then OnEnable; Start waits for the next pass of flushStarts.
void Scene::wake(Component& c) {
    if (!c.entity_->activeInHierarchy() || c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled, deactivated or destroyed the component, so its state is tested
    // again before OnEnable.
    if (c.enabled_ && c.entity_->activeInHierarchy() && !c.destroyPending_) {
        c.OnEnable();
        queueStart(c);
    }
}

void Scene::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Scene::endBatch() {
    assert(batchDepth_ > 0 && "endBatch without beginBatch");
    if (--batchDepth_ > 0) return;
    std::vector<Component*> pending;
    // Swapped out first because Awake and OnEnable may add components: at depth 0 those wake at
    // once, and a batch opened by a callback fills the emptied member, not the list being walked.
    pending.swap(batchPending_);
    for (Component* c : pending) wake(*c);
}

void Scene::flushStarts() {
    // Start may create components that queue more starts; they run in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->started_ || c->destroyPending_) {
            c->startQueued_ = false;
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            // Stays unstarted; OnEnable queues it again.
            c->startQueued_ = false;
            continue;
        }
        // Set before the call, so queueStart turns the component away if Start leads back to it.
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
    startQueue_.clear();
}

// Index loops over the count at the start of the pass: components made during a pass get
// their first update in the next one.
template <void (Component::*Hook)(), unsigned char IdleBit>
void Scene::runPass(std::vector<Component*>& pass) {
    // Components made during the pass (seq past the limit) wait for the next one. Components
    // that come live during it are slotted in by relistInto, which keeps the cursor on the
    // one being run.
    const std::uint64_t limit = nextSeq_;
    bool dropFound = false;
    passRunning_ = &pass;
    for (passCursor_ = 0; passCursor_ < pass.size(); ++passCursor_) {
        Component* c = pass[passCursor_];
        if (c->seq_ >= limit) break;
        if (c->destroyPending_ || !c->enabled_ || !c->entity_->activeInHierarchy_) {
            dropFound = true;
            continue;
        }
        // Live but not yet started: skipped without being dropped, so it is still listed once
        // flushStarts has run its Start.
        if (!c->started_) continue;
        (c->*Hook)();
        dropFound = dropFound || (c->idleHooks_ & IdleBit);
    }
    passRunning_ = nullptr;
    if (!dropFound) return;
    // State is read afresh, so a component disabled after its turn leaves too, and one enabled
    // again since it was skipped stays. Clearing the listed_ bit lets relistInto put it back
    // later, unless its idle bit is set.
    std::erase_if(pass, [](Component* c) {
        const bool drop = (c->idleHooks_ & IdleBit) || c->destroyPending_ || !c->enabled_ ||
                          !c->entity_->activeInHierarchy_;
        if (drop) c->listed_ &= static_cast<unsigned char>(~IdleBit);
        return drop;
    });
}

void Scene::relistInto(std::vector<Component*>& pass, Component& c, unsigned char bit) {
    if ((c.listed_ & bit) || (c.idleHooks_ & bit)) return;
    c.listed_ |= bit;
    const auto at =
        std::lower_bound(pass.begin(), pass.end(), c.seq_,
                         [](const Component* x, std::uint64_t seq) { return x->seq_ < seq; });
    const auto pos = static_cast<std::size_t>(at - pass.begin());
    pass.insert(at, &c);
    // With seqs 2, 5, 9 and the cursor at 1 (seq 5), inserting 3 lands at 1 and pushes 5 to 2; the
    // cursor follows, or 5 would run twice. Inserting 7 lands at 2, past the cursor, and is
    // reached in this same pass.
    if (&pass == passRunning_ && pos <= passCursor_) ++passCursor_;
}

void Scene::relist(Component& c) {
    relistInto(fixedPass_, c, Component::kIdleFixedUpdate);
    relistInto(updatePass_, c, Component::kIdleUpdate);
    relistInto(latePass_, c, Component::kIdleLateUpdate);
}

void Scene::runFixedUpdate() {
    runPass<&Component::FixedUpdate, Component::kIdleFixedUpdate>(fixedPass_);
}

void Scene::runUpdate() {
    runPass<&Component::Update, Component::kIdleUpdate>(updatePass_);
}

void Scene::runLateUpdate() {
    runPass<&Component::LateUpdate, Component::kIdleLateUpdate>(latePass_);
}

void Scene::runSystems(void (SceneSystem::*hook)(Scene&)) {
    // By index, because a hook may ask for a new system and grow systems_; one added that way is
    // reached in the same round.
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].ptr.get()->*hook)(*this);
}

void Scene::runSystems(void (SceneSystem::*hook)(Scene&, float), float dt) {
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].ptr.get()->*hook)(*this, dt);
}

void Scene::destroy(Entity& e) {
    if (e.destroyPending_) return;
    e.destroyPending_ = true;
    for (auto& c : e.components_) c->destroyPending_ = true;
    destroyQueue_.push_back(&e);
    // Descendants are queued one by one, so each gets its own callbacks; one already pending
    // returns at the top and is not queued twice.
    for (Entity* ch : e.children_) destroy(*ch);
}

void Scene::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponentQueue_.push_back(&c);
}

void Scene::destroyNow(Entity& e) {
    for (auto& c : e.components_) {
        // A component that never awoke gets neither callback; one that awoke but is disabled or
        // inactive gets OnDestroy alone.
        if (e.activeInHierarchy_ && c->awoken_ && c->enabled_) c->OnDisable();
        if (c->awoken_) c->OnDestroy();
    }
}

void Scene::flushDestroyed() {
    // Callbacks may queue more destruction: loop until the queues stay empty. Only what a
    // round has called back is removed in that round.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponentQueue_);
        std::vector<Entity*> ents;
        ents.swap(destroyQueue_);
        for (Component* c : comps) {
            if (c->entity_->destroyPending_) continue;  // goes with its entity
            if (c->entity_->activeInHierarchy_ && c->awoken_ && c->enabled_) c->OnDisable();
            if (c->awoken_) c->OnDestroy();
            c->gone_ = true;
        }
        for (Entity* e : ents) {
            destroyNow(*e);
            e->gone_ = true;
            for (auto& c : e->components_) c->gone_ = true;
        }
        // The scene's raw pointers to gone components are dropped before the erasures further down
        // free those objects, since the tests here still read gone_.
        std::erase_if(components_, [](Component* c) { return c->gone_; });
        for (auto* pass : {&fixedPass_, &updatePass_, &latePass_})
            std::erase_if(*pass, [](Component* c) { return c->gone_; });
        std::erase_if(startQueue_, [](Component* c) { return c->gone_; });
        std::erase_if(batchPending_, [](Component* c) { return c->gone_; });
        for (Component* c : comps) {
            Entity& owner = *c->entity_;
            if (owner.gone_) continue;
            std::erase_if(owner.components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (Entity* e : ents) {
            if (e->parent_ && !e->parent_->gone_) std::erase(e->parent_->children_, e);
            for (Entity* ch : e->children_)
                if (!ch->gone_) ch->parent_ = nullptr;  // queued for a later round
        }
        std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->gone_; });
    }
}

void Scene::unloadAll() {
    if (unloading_) return;
    // Not reset afterwards, so the destructor's call does nothing after an explicit unload.
    unloading_ = true;
    for (auto& e : entities_)
        if (!e->destroyPending_) {
            e->destroyPending_ = true;
            for (auto& c : e->components_) c->destroyPending_ = true;
            destroyQueue_.push_back(e.get());
        }
    flushDestroyed();
    components_.clear();
    fixedPass_.clear();
    updatePass_.clear();
    latePass_.clear();
    startQueue_.clear();
    // Systems outlast flushDestroyed, so OnDisable and OnDestroy can still reach them.
    systems_.clear();
    entities_.clear();
}

Entity* Scene::findWithTag(std::string_view tag) const {
    // Goes in creation order and the first match wins. An entity already marked for destruction is
    // passed over, though it exists until flushDestroyed.
    for (auto& e : entities_)
        if (e->activeInHierarchy_ && !e->destroyPending_ && e->tag_ == tag) return e.get();
    return nullptr;
}

std::vector<Entity*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (auto& e : entities_)
        if (e->activeInHierarchy_ && !e->destroyPending_ && e->tag_ == tag) out.push_back(e.get());
    return out;
}

Entity* Scene::find(std::string_view name) const {
    for (auto& e : entities_)
        if (e->activeInHierarchy_ && !e->destroyPending_ && e->name_ == name) return e.get();
    return nullptr;
}

Entity* Scene::findAny(std::string_view name) const {
    for (auto& e : entities_)
        if (!e->destroyPending_ && e->name_ == name) return e.get();
    return nullptr;
}

}  // namespace tb

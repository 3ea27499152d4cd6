#pragma once
// Base of every game component. The engine calls the lifecycle hooks in the frame order of
// Engine::runFrame; operations reachable by name are declared with TB_OPS.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Co.h"
#include "platform/core/Op.h"
#include "platform/core/Ref.h"
#include "platform/scene/BoundName.h"

namespace tb {

class Entity;
class Scene;
class Engine;
struct Time;

class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks do nothing; the first call says so, and the scene drops the component
    // from that pass for good.
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks run inside the fixed step.
    virtual void OnTriggerEnter(Entity& /*other*/) {}
    virtual void OnTriggerExit(Entity& /*other*/) {}
    virtual void OnCollisionEnter(Entity& /*other*/) {}

    static const OpTable& opTable();
    virtual const OpTable* ops() const { return &opTable(); }
    // Calls an operation of this component by name; false when it has none of that name.
    bool call(std::string_view op, const OpArg& arg = {});
    bool answers(std::string_view op) const;
    // The names this component binds for content (wired calls, clip events, waypoint
    // messages) with the entity each must reach, so a check over a scene can find every name
    // that nothing answers.
    virtual void boundNames(BoundNames& /*out*/) const {}

    Entity& entity() const { return *entity_; }
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Delayed calls of this component's own operations, in game time.
    void Invoke(std::string_view op, float delaySec);
    void InvokeRepeating(std::string_view op, float delaySec, float repeatSec);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();
    bool IsInvoking(std::string_view op) const;

    // Starts a waiting sequence; it runs at once up to its first wait. Refused (empty handle)
    // while the entity is inactive.
    CoHandle StartCoroutine(Co co);
    void StopCoroutine(const CoHandle& h);
    void StopAllCoroutines();
    std::size_t runningCoroutines() const;

    template <class T>
    Ref<T> refAs() {
        return Ref<T>(static_cast<T*>(this), life_);
    }
    const LifeToken& lifeToken() const { return life_; }

  private:
    friend class Entity;
    friend class Scene;
    friend class Scheduler;
    void pruneFinishedCoroutines();

    static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;

    Entity* entity_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool gone_ = false;
    unsigned char idleHooks_ = 0;  // kIdle* bits: base hooks that have run and did nothing
    unsigned char listed_ = 0;     // kIdle* bits: the passes whose lists hold this component
    std::uint64_t seq_ = 0;        // creation order within the scene
    std::vector<std::shared_ptr<CoFrame>> coroutines_;
};

}  // namespace tb

namespace tb {

namespace detail {
template <class A>
decltype(auto) opArgAs(const OpArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return a.asInt();
    else if constexpr (std::is_same_v<D, float>)
        return a.asFloat();
    else {
        static_assert(std::is_same_v<D, std::string>,
                      "operations take no argument, int, float or string");
        return a.asString();
    }
}
template <class A>
constexpr OpArg::Kind opKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return OpArg::Kind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return OpArg::Kind::Float;
    else
        return OpArg::Kind::String;
}
}  // namespace detail

template <class T, class... A>
OpTable& OpTable::add(std::string name, Co (T::*m)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OpArg::Kind kind = OpArg::Kind::None;
    if constexpr (sizeof...(A) == 1) kind = (detail::opKindOf<A>(), ...);
    return put(std::move(name), kind, [m](Component& c, const OpArg& a) {
        T& self = static_cast<T&>(c);
        (void)a;
        c.StartCoroutine((self.*m)(detail::opArgAs<A>(a)...));
    });
}

}  // namespace tb

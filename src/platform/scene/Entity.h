#pragma once
// A scene-graph node: name, tag, active flag, parent and children, transform, components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {

class Scene;
class Engine;
class Entity;

enum class Space : unsigned char { Self, World };

class Transform {
  public:
    explicit Transform(Entity& owner) : owner_(&owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation = identityQuat();
    Vec3 localScale{1.0f};

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerDegFromQuat(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(quatFromEulerDeg(deg)); }
    Vec3 localEulerAngles() const { return eulerDegFromQuat(localRotation); }
    void setLocalEulerAngles(const Vec3& deg) { localRotation = quatFromEulerDeg(deg); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    void lookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void translate(const Vec3& delta, Space space = Space::Self);

  private:
    Entity* owner_;
};

class Entity {
  public:
    Entity(Scene& scene, std::string name);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: OnEnable/OnDisable run before this returns.
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Entity* parent() const { return parent_; }
    const std::vector<Entity*>& children() const { return children_; }
    void setParent(Entity* p, bool keepWorldPose = false);
    // Direct child by name, or a path of names separated by '/'.
    Entity* find(std::string_view path) const;
    // Any descendant (depth first) with that name.
    Entity* findDeep(std::string_view name) const;

    // Adds a component; `configure` runs before Awake, as a scene editor's field values would.
    template <class T, class Fn>
    T& add(Fn&& configure) {
        auto owned = std::make_unique<T>();
        T& c = *owned;
        configure(c);
        attach(std::move(owned));
        return c;
    }
    template <class T>
    T& add() {
        return add<T>([](T&) {});
    }

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // This entity first, then its descendants depth first; inactive ones too when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (Entity* ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls `op` on every component of this entity that answers it; returns how many did.
    // Nothing happens on an inactive entity. A broadcast: nobody answering is no fault here;
    // the callers that deliver a name content bound report it (UnansweredNames).
    int SendMessage(std::string_view op, const OpArg& arg = {});
    // Whether some component of this entity, active or not, has an operation of that name.
    bool answers(std::string_view op) const;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Ref<Entity> ref() { return Ref<Entity>(this, life_); }
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    friend class Component;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getAll<T>()) out.push_back(t);
        for (Entity* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool gone_ = false;  // called back, removed at the end of this destruction round
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    LifeToken life_;
};

}  // namespace tb

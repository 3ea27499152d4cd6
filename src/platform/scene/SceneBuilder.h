#pragma once
// Assembles scenes in code, as a scene editor's data would hold them: entities with names,
// tags, parents, poses and components with their field values. While a builder lives the
// scene is in a batch, so components awake only after every field of the scene is set.
#include <string>
#include <utility>

#include "platform/scene/Scene.h"

namespace tb {

class SceneBuilder;

class EntityBuilder {
  public:
    EntityBuilder(SceneBuilder& b, Entity& e) : builder_(&b), e_(&e) {}

    EntityBuilder& tag(std::string t) {
        e_->setTag(std::move(t));
        return *this;
    }
    EntityBuilder& active(bool on) {
        e_->SetActive(on);
        return *this;
    }
    EntityBuilder& at(const Vec3& localPos) {
        e_->transform().localPosition = localPos;
        return *this;
    }
    EntityBuilder& euler(const Vec3& localDeg) {
        e_->transform().setLocalEulerAngles(localDeg);
        return *this;
    }
    EntityBuilder& scale(const Vec3& s) {
        e_->transform().localScale = s;
        return *this;
    }
    template <class T, class Fn>
    EntityBuilder& with(Fn&& configure) {
        e_->add<T>(std::forward<Fn>(configure));
        return *this;
    }
    template <class T>
    EntityBuilder& with() {
        e_->add<T>();
        return *this;
    }
    // Adds and returns the component, for wiring references between components.
    template <class T, class Fn>
    T& add(Fn&& configure) {
        return e_->add<T>(std::forward<Fn>(configure));
    }
    template <class T>
    T& add() {
        return e_->add<T>();
    }
    EntityBuilder child(std::string name);

    Entity& entity() const { return *e_; }
    operator Entity&() const { return *e_; }

  private:
    SceneBuilder* builder_;
    Entity* e_;
};

class SceneBuilder {
  public:
    explicit SceneBuilder(Scene& s) : scene_(&s) { s.beginBatch(); }
    ~SceneBuilder() { scene_->endBatch(); }
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    EntityBuilder entity(std::string name, Entity* parent = nullptr) {
        return EntityBuilder(*this, scene_->create(std::move(name), parent));
    }
    Scene& scene() const { return *scene_; }

  private:
    Scene* scene_;
};

inline EntityBuilder EntityBuilder::child(std::string name) {
    return builder_->entity(std::move(name), e_);
}

}  // namespace tb

#pragma once
// The fight scene's start switch: opens straight on the fight, switches the scene's spare
// camera off, shows the cage except in Medium, and re-draws the tag partner before the
// roster reads it.
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tb {

class Entity;

class OnStart : public Component {
  public:
    Entity* cutScene = nullptr;  // the scene's own cut-scene root; nothing here shows it
    Entity* gameplay = nullptr;  // root of the fight's entities
    Entity* camera = nullptr;    // switched off at start
    Entity* cage = nullptr;
    int rand = 0;  // last drawn partner index

    static Ref<OnStart> _Start;

    void Awake() override;
    void Start() override;
    // Called through _Start when a cut-scene of this scene ends.
    void OnSkip();

    TB_OPS(Component, OnStart, t.add("OnSkip", &Self::OnSkip);)
};

}  // namespace tb

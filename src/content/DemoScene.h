#pragma once
// A small scene that stands at build index 0 until the game's screens exist: a metronome
// that keeps delayed calls and a waiting sequence going, a seeded drift, a counter kept in
// the preference store and one analytics event, so a headless run has something to show.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace tb::content {

class DemoMetronome : public Component {
  public:
    float beatSec = 0.5f;
    int beats = 0;

    void Start() override;
    void Beat();
    Co Drift();

    TB_OPS(Component, DemoMetronome, t.add("Beat", &Self::Beat); t.add("Drift", &Self::Drift);)
};

// Answers the wave clip's event, so the run shows animation events reaching components.
class DemoWaveCounter : public Component {
  public:
    int waves = 0;
    void OnWave(int hand);
    TB_OPS(Component, DemoWaveCounter, t.add("OnWave", &Self::OnWave);)
};

void buildDemoScene(Scene& scene);

}  // namespace tb::content

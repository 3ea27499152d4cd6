/*
 * Builds a small self-running scene and the two components that drive it. At start the metronome
 * counts the run, then sets two things going side by side: a repeating beat, which updates the
 * label and sets off the ball's wave, and an endless drift that moves the ball about the floor.
 * The parts find each other by entity name, so "Ball", "Hud" and "Label" must match between the
 * builder and the lookups. Beats, arrivals and waves are also emitted as engine events.
 */
#include "DemoScene.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/Analytics.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace tb::content {

namespace {
constexpr const char* kDemoRunsKey = "DemoRuns";
}

void DemoMetronome::Start() {
    Preferences& prefs = engine().module<Preferences>();
    prefs.SetInt(kDemoRunsKey, prefs.GetInt(kDemoRunsKey) + 1);
    // Read back after the write, so the event includes this run: a stored 4 becomes 5 and 5 is
    // reported.
    engine().module<Analytics>().CustomEvent("DemoStart", "Runs", prefs.GetInt(kDemoRunsKey));
    InvokeRepeating("Beat", beatSec, beatSec);
    StartCoroutine(Drift());
}

void DemoMetronome::Beat() {
    ++beats;
    // Beats 4, 8, 12 and so on ask for a wave; the count is raised first, so the first beat is 1.
    if (beats % 4 == 0)
        if (Animator* a = entity().find("Ball")->get<Animator>()) a->SetTrigger("Wave");
    // A missing label only skips the text; the beat event below still goes out.
    if (Entity* label = scene().find("Hud")) {
        if (Entity* text = label->find("Label"))
            if (UiText* t = text->get<UiText>()) t->text = "Demo  beat " + std::to_string(beats);
    }
    // The roll draws from the same generator as the drift's targets, so adding or dropping a draw
    // here changes where the ball goes.
    engine().emit("demo_beat", {{"beat", beats}, {"roll", engine().random().rangeInclusive(1, 6)}});
}

// Never finishes by itself, and keeps its reference to the ball across every wait, so the ball
// must exist at the start and outlive the sequence.
Co DemoMetronome::Drift() {
    Entity& ball = *entity().find("Ball");
    for (;;) {
        const Vec3 target(engine().random().range(-2.0f, 2.0f), 0.0f,
                          engine().random().range(-2.0f, 2.0f));
        const Vec3 from = ball.transform().localPosition;
        // A leg takes about 1.5 s whatever its length, so longer legs move faster: a 0.3 s frame
        // advances t by 0.2.
        for (float t = 0.0f; t < 1.0f; t += time().deltaTime / 1.5f) {
            ball.transform().localPosition = from + (target - from) * t;
            co_await NextFrame{};
        }
        // The loop ends once t reaches 1 without placing the ball there, so this closes the last
        // gap and the next leg starts exactly on the target.
        ball.transform().localPosition = target;
        engine().emit("demo_arrived", {{"x", target.x}, {"z", target.z}});
    }
}

void DemoWaveCounter::OnWave(int hand) {
    ++waves;
    engine().emit("demo_wave", {{"wave", waves}, {"hand", hand}});
}

void buildDemoScene(Scene& scene) {
    ControllerPtr demo = scene.engine().module<AnimationAssets>().controller("Demo");
    SceneBuilder b(scene);
    b.entity("Main Camera")
        .tag(Camera::kMainCameraTag)
        .at({0.0f, 4.5f, -7.5f})
        .euler({28.0f, 0.0f, 0.0f})
        .with<Camera>([](Camera& c) { c.fieldOfViewDeg = 50.0f; });
    b.entity("Floor").with<Renderable>([](Renderable& r) {
        r.shape = Renderable::Shape::Plane;
        r.size = {9.0f, 0.0f, 9.0f};
        r.color = {0.75f, 0.72f, 0.65f, 1.0f};
        r.color2 = {0.32f, 0.36f, 0.45f, 1.0f};
        r.pattern = Renderable::Pattern::Checker;
        r.patternCellM = 1.0f;
    });
    auto root = b.entity("Metronome");
    root.with<DemoMetronome>();
    // The body stands outside the square the ball drifts in (±2 m).
    root.child("Body").at({3.2f, 0.0f, 3.2f}).with<Renderable>([](Renderable& r) {
        r.shape = Renderable::Shape::RoundedBox;
        r.size = {0.7f, 1.4f, 0.5f};
        // Half the 1.4 m height, which puts the box's underside on the floor.
        r.offset = {0.0f, 0.7f, 0.0f};
        r.cornerRadiusM = 0.12f;
        r.color = {0.55f, 0.32f, 0.18f, 1.0f};
        r.castShadow = true;
    });
    // The ball's origin rests on the floor (the drift moves it at y = 0); the sphere sits on it.
    auto ball = root.child("Ball");
    ball.with<Animator>([&](Animator& a) { a.setController(demo); });
    // Sits on the animator's own entity, where the wave clip's event can reach it.
    ball.with<DemoWaveCounter>();
    ball.with<Renderable>([](Renderable& r) {
        r.shape = Renderable::Shape::Sphere;
        r.offset = {0.0f, 0.5f, 0.0f};
        r.color = {0.85f, 0.18f, 0.15f, 1.0f};
        r.color2 = {0.95f, 0.9f, 0.85f, 1.0f};
        r.pattern = Renderable::Pattern::Stripes;
        r.patternCellM = 0.2f;
        r.castShadow = true;
    });
    // An arm on the wave clip's bone, so the wave shows.
    ball.child("RightUpperArm").at({0.5f, 0.6f, 0.0f}).with<Renderable>([](Renderable& r) {
        r.shape = Renderable::Shape::Capsule;
        r.bone = "RightUpperArm";
        r.size = {0.16f, 0.55f, 0.16f};
        // Hangs the capsule below the joint, so a turn of the bone swings it from near its top
        // rather than about its middle.
        r.offset = {0.0f, -0.22f, 0.0f};
        r.color = {0.95f, 0.85f, 0.3f, 1.0f};
    });

    auto hud = b.entity("Hud");
    hud.with<UiCanvas>();
    hud.child("Banner")
        .with<UiRect>([](UiRect& r) {
            r.anchorMin = {0.0f, 1.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.pivot = {0.5f, 1.0f};
            r.sizeDelta = {0.0f, 120.0f};
        })
        .with<UiImage>([](UiImage& i) {
            i.color = {0.05f, 0.06f, 0.1f, 0.7f};
            i.raycastTarget = false;
        });
    hud.child("Label")
        .with<UiRect>([](UiRect& r) {
            r.anchorMin = {0.0f, 1.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.pivot = {0.5f, 1.0f};
            // Same anchors, pivot and height as the banner but 80 narrower, which keeps the text
            // in from the banner's ends.
            r.sizeDelta = {-80.0f, 120.0f};
        })
        .with<UiText>([](UiText& t) {
            t.text = "Demo";
            t.fontSize = 64;
            t.alignment = UiText::Alignment::MiddleLeft;
            t.color = {1.0f, 0.92f, 0.55f, 1.0f};
            t.raycastTarget = false;
        });
}

}  // namespace tb::content

// The HUD at the knock-out: the controls go deaf at once and fade away, the "K.O." banner
// slams in and clears again, and it all happens once.
#include <gtest/gtest.h>

#include "fight/combat/KnockOutHud.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace tb;

namespace {
// The pointers are filled in while the scene is built and point at objects in the engine's scene,
// so they are good only while that scene is loaded. The scene callback captures this, so a fixture
// must stay where it was constructed.
struct KnockOutScene {
    Engine engine;
    KnockOutHud* ko = nullptr;
    Entity* controls = nullptr;
    UiButton* button = nullptr;
    UiEventTrigger* hold = nullptr;
    UiImage* holdImage = nullptr;
    UiText* banner = nullptr;
    Entity* bannerRoot = nullptr;

    KnockOutScene() {
        engine.registerScene("t", [this](Scene& s) {
            SceneBuilder b(s);
            auto canvas = b.entity("HUD");
            auto c = canvas.child("Controls");
            auto combo = c.child("Combo");
            combo.with<UiImage>();
            button = &combo.add<UiButton>();
            // Punch sits one level deeper than Combo and takes input through an event trigger
            // instead of a button, so Play() has to reach nested controls of both kinds.
            auto punch = c.child("Group").child("Punch");
            holdImage = &punch.add<UiImage>([](UiImage& i) { i.color.w = 0.8f; });
            hold = &punch.add<UiEventTrigger>();
            controls = &c.entity();
            auto root = canvas.child("Banner");
            UiImage& band = root.add<UiImage>([](UiImage& i) { i.color.w = 0.5f; });
            banner = &root.child("Text").add<UiText>([](UiText& t) {
                t.text = "K.O.";
                t.fontSize = 200;
            });
            bannerRoot = &root.entity();
            ko = &canvas.add<KnockOutHud>([&](KnockOutHud& k) {
                k.banner = banner;
                k.band = &band;
                k.bannerRoot = bannerRoot;
                k.controls = controls;
            });
        });
        engine.loadSceneNow("t");
        // Nothing in the setup hides the banner root. The HUD must have done so by the end of this
        // first frame, as the first test asserts.
        engine.runFrame(kHeadlessFrameSec);
    }
    // Counts 60 frames to the second. The added half rounds to the nearest frame, so 0.25 s gives
    // 15.5, cut to 15, and a product just below a whole number loses no frame.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            engine.runFrame(kHeadlessFrameSec);
    }
};
}  // namespace

TEST(KnockOutHud, ControlsGoDeafAtOnceAndFadeAway) {
    KnockOutScene k;
    ASSERT_FALSE(k.bannerRoot->activeSelf()) << "no banner before the knock-out";
    k.ko->Play();
    // No frame runs between Play() and these checks, so input must be cut inside the call itself
    // and not on the next update.
    EXPECT_FALSE(k.button->interactable);
    EXPECT_FALSE(k.button->enabled());
    EXPECT_FALSE(k.hold->enabled()) << "a held punch stops reaching the fight too";
    EXPECT_TRUE(k.controls->activeSelf()) << "still fading";
    k.seconds(0.25f);
    // The image starts at alpha 0.8, not 1. After 15 frames it must be visibly fainter but not yet
    // gone, and 0.3 s later the whole group is inactive.
    EXPECT_GT(k.holdImage->color.w, 0.2f);
    EXPECT_LT(k.holdImage->color.w, 0.6f);
    k.seconds(0.3f);
    EXPECT_FALSE(k.controls->activeSelf());
}

TEST(KnockOutHud, BannerSlamsInHoldsAndClearsOnce) {
    KnockOutScene k;
    k.ko->Play();
    EXPECT_TRUE(k.bannerRoot->activeSelf());
    EXPECT_GE(k.banner->fontSize, 400) << "starts oversized";
    EXPECT_LT(k.banner->color.w, 0.2f) << "and clear";
    k.seconds(0.2f);
    const int midSize = k.banner->fontSize;
    EXPECT_LT(midSize, 400);
    EXPECT_GT(midSize, 200);
    k.seconds(0.3f);
    // Half a second in, the size must be back at exactly the 200 set in the scene, not merely near
    // it.
    EXPECT_EQ(k.banner->fontSize, 200);
    EXPECT_FLOAT_EQ(k.banner->color.w, 1.0f);
    k.seconds(2.0f);
    EXPECT_TRUE(k.bannerRoot->activeSelf()) << "held while the fighters are staged";
    k.seconds(1.0f);
    EXPECT_FALSE(k.bannerRoot->activeSelf());
    k.ko->Play();  // the end handler's own call, 10 s after the knock-out
    EXPECT_FALSE(k.bannerRoot->activeSelf()) << "shown once a match";
}

/*
 * Builds the loading screen in one pass: the backdrop, two audio sources, then the canvas with its
 * band, words, bar, sign and tip. The controllers entity is made early but gets its MainMenu near
 * the end, because that component is handed pointers to the words, the bar's fill, the sign and
 * both sound entities, and those have to exist first.
 */
#include "content/loading/LoadingScene.h"

#include "content/FightSounds.h"
#include "content/ui/ArenaBackdrop.h"
#include "content/ui/Bar.h"
#include "content/ui/Icon.h"
#include "content/ui/Label.h"
#include "content/ui/Panel.h"
#include "menus/ExitOut.h"
#include "menus/MainMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"
#include "state/PrefRules.h"

namespace tb::content {

namespace {
using namespace ui;
constexpr float kBarWidthRef = 1100.0f;
constexpr float kBarHeightRef = 60.0f;
}  // namespace

void buildLoadingScene(Scene& scene) {
    const FightSounds& sounds = FightSounds::of(scene.engine());
    const int wrestler =
        state::wrestlerIndex(scene.engine().module<Preferences>(), state::kPlayerID);
    SceneBuilder b(scene);
    // The player's own wrestler waits in the ring for the bell.
    arenaBackdrop(b, {wrestler, 0.0f});
    auto controllers = b.entity("Controllers");
    auto music = controllers.child("Music");
    music.with<AudioSource>([&](AudioSource& s) {
        // The second track of the list plays here when there is one; a list of one or none falls
        // back to the single music clip, so index 1 is never read out of range.
        s.clip = sounds.musicList.size() > 1 ? sounds.musicList[1] : sounds.music;
        s.loop = true;
        s.playOnAwake = true;
        s.bus = AudioBus::Music;
        s.volume = 0.6f;
    });
    auto sound = controllers.child("Sound");
    sound.with<AudioSource>([&](AudioSource& s) {
        s.clip = sounds.bell;
        s.playOnAwake = true;  // the bell rings the fight in
    });

    auto ui = canvas(b, "Canvas");
    // A dark band along the bottom holds the bar and the words.
    rectOn(ui, "Band", {Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 170.0f), Vec2(0.0f, 340.0f)})
        .with<UiImage>([](UiImage& i) {
            i.color = Vec4(0.0f, 0.0f, 0.03f, 0.72f);
            i.raycastTarget = false;
        });
    UiText& words =
        label(ui, "LoadingText", Spot::at({0.5f, 0.0f}, {0.0f, 250.0f}, {1400.0f, 100.0f}),
              "GET READY TO RUMBLE", {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    UiImage& fill =
        bar(ui, "LoadingBar", Spot::at({0.5f, 0.0f}, {0.0f, 140.0f}, {kBarWidthRef, kBarHeightRef}),
            kGold, "LOADING");
    // The sign's place is worked out from the bar: half of 1100 is 550, and 70 more puts the sign
    // at 620, past the bar's right end. A change to the bar's width moves the sign along with it.
    auto sign = rectOn(ui, "LoadingSign",
                       Spot::at({0.5f, 0.0f}, {kBarWidthRef * 0.5f + 70.0f, 140.0f}, Vec2(80.0f)));
    icon(sign, Icon::Coin, Spot::fill(), kGold);
    label(ui, "Tip", Spot::at({0.5f, 0.0f}, {0.0f, 60.0f}, {1600.0f, 60.0f}),
          "TIP: fill the combo meter, then press COMBO for a move that hurts.",
          {kSmallFont, kInkDim});
    controllers.with<MainMenu>([&](MainMenu& m) {
        m.LoadingText = &words;
        m.loadingSign = &sign.entity();
        m.fillImage = &fill;
        m.music = &music.entity();
        m.sound = &sound.entity();
    });
    controllers.with<ExitOut>();
}

}  // namespace tb::content

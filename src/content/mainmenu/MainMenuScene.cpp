/*
 * Builds the main menu's scene: the arena backdrop, one controllers entity holding the menu's
 * logic, and a canvas of buttons that call operations on it by name. The controllers and their
 * click sound come first, because every button made afterwards takes both through the Menu struct.
 * Display objects the logic needs, such as the coin display, the exit question and the focus ring,
 * are handed back to it as they are built. Settings with several states are drawn as stacked tiles
 * on one spot, with a component on the controllers holding each stack.
 */
#include "content/mainmenu/MainMenuScene.h"

#include "content/FightSounds.h"
#include "content/PortraitStudio.h"
#include "content/mainmenu/QualitySwitch.h"
#include "content/ui/AdvertReadyLook.h"
#include "content/ui/ArenaBackdrop.h"
#include "content/ui/Button.h"
#include "content/ui/CoinCounter.h"
#include "content/ui/CoinsCorner.h"
#include "content/ui/FocusRing.h"
#include "content/ui/HouseAdvertCard.h"
#include "content/ui/Label.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/MenuSound.h"
#include "content/ui/Panel.h"
#include "content/ui/SwitchLook.h"
#include "menus/ExitOut.h"
#include "menus/MainMenus.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"

namespace tb::content {

namespace {
using namespace ui;

constexpr float kColumnInsetRef = 80.0f;
constexpr Vec2 kPlaySize{600.0f, 170.0f};
constexpr Vec2 kRouteSize{600.0f, 136.0f};
constexpr float kColumnTopRef = 340.0f;  // below the title
constexpr float kTileRef = 150.0f;       // the square switches and links
constexpr int kTileFont = 34;
constexpr std::size_t kTilesPerRow = 4;
// Index into the roster; 0 is the wrestler owned from the start.
constexpr int kBackdropWrestler = 0;

// What every button here shares: the entity its operation is called on and the sound of its press.
// Both pointers are borrowed from the scene.
struct Menu {
    Entity* controllers = nullptr;
    AudioSource* click = nullptr;
};

// A dark wash down the left, so the routes read over the crowd. It fades out in side-by-side
// bands rather than stacked layers: the same picture, but each pixel is blended once, which
// keeps the menu's fill cost low on software rasterisers.
void leftWash(EntityBuilder ui) {
    constexpr int kSteps = 8;
    constexpr float kLayerAlpha = 0.11f;  // the darkening of one step
    for (int i = 0; i < kSteps; ++i) {
        // Band i ends at exactly the value where band i + 1 begins, so no column is blended twice
        // or left bare. With 8 steps a band is 0.0525 of the width, and the last runs from 0.3675
        // to 0.42.
        const float x0 = 0.42f * static_cast<float>(i) / kSteps;
        const float x1 = 0.42f * static_cast<float>(i + 1) / kSteps;
        // Band i is as dark as the (kSteps - i) steps that reach it, laid over each other.
        float clear = 1.0f;
        // Each step lets 0.89 of the picture through, so the product is what n steps leave. Band 0
        // takes eight, 0.89^8 = 0.39, for an alpha of about 0.61; band 7 takes one, for 0.11.
        for (int k = i; k < kSteps; ++k) clear *= 1.0f - kLayerAlpha;
        const float alpha = 1.0f - clear;
        rectOn(ui, "Wash", {Vec2(x0, 0.0f), Vec2(x1, 1.0f), Vec2(0.0f), Vec2(0.0f)})
            .with<UiImage>([&](UiImage& im) {
                im.color = Vec4(0.0f, 0.0f, 0.03f, alpha);
                // The wash covers the whole height of the left side, so it must not catch presses.
                im.raycastTarget = false;
            });
    }
}

// Stacks the routes downwards, each placed below the height of the one before: PLAY covers 340 to
// 510 and WRESTLERS starts one gap under that. Changing a size or adding a row moves the rest by
// itself.
void routes(EntityBuilder ui, const Menu& m) {
    float top = kColumnTopRef;
    const struct {
        const char* name;
        const char* op;
        const char* text;
        Icon icon;
        Vec4 tint;
        Vec2 size;
    } list[] = {{"PlayButton", "Play", "PLAY", Icon::Play, kGo, kPlaySize},
                {"CharactersButton", "Car_Selecion", "WRESTLERS", Icon::Grid, kPlain, kRouteSize},
                {"ModesButton", "ModeSelecion", "MODES", Icon::Shield, kPlain, kRouteSize},
                {"CombosButton", "ComboSelection", "COMBOS", Icon::Heart, kPlain, kRouteSize}};
    for (const auto& r : list) {
        button(ui, {.name = r.name,
                    .at = Spot::topLeft({kColumnInsetRef, top}, r.size),
                    .target = m.controllers,
                    .op = r.op,
                    .text = r.text,
                    .icon = r.icon,
                    .tint = r.tint,
                    .fontPx = r.size.y > kRouteSize.y ? kButtonFont + 12 : kButtonFont,
                    .clickSound = m.click});
        top += r.size.y + kGapRef;
    }
}

// The switches and links in two rows at the bottom right, right to left from the corner, which
// keeps them clear of the routes down the left on a 4:3 screen too.
void tiles(EntityBuilder ui, const Menu& m) {
    struct Tile {
        const char* name;
        const char* op;
        const char* text;
        Icon icon;
        bool struck;
    };
    // One entry per place on screen, the first in the corner. An entry with several tiles stacks
    // them on the same spot: a switch lists its on look first and then its off look, and quality
    // goes low, medium, high, since the code below picks them out by position. A tile's operation
    // names what the press changes to, so the look for sound on calls SoundOff.
    std::vector<std::vector<Tile>> slots = {
        {{"ExitButton", "onClickExit", "EXIT", Icon::Power, false}},
        {{"PrivacyButton", "Privacy", "PRIVACY", Icon::Shield, false}},
        {{"ShareButton", "Share", "SHARE", Icon::Share, false}},
        {{"MoreGamesButton", "MoreGames", "MORE", Icon::Grid, false}},
        {{"RateButton", "RateUs", "RATE", Icon::Heart, false}},
        {{"SoundOnButton", "SoundOff", "SOUND", Icon::Speaker, false},
         {"SoundOffButton", "SoundOn", "SOUND", Icon::Speaker, true}},
        {{"MusicOnButton", "MusicOff", "MUSIC", Icon::Music, false},
         {"MusicOffButton", "MusicOn", "MUSIC", Icon::Music, true}},
        // Each look's press moves to the next level.
        {{"QualityLowButton", "QualityMedium", "LOW", Icon::Grid, false},
         {"QualityMediumButton", "QualityHigh", "MEDIUM", Icon::Grid, false},
         {"QualityHighButton", "QualityLow", "HIGH", Icon::Grid, false}},
    };
    // Counted from the end: with eight entries this is 6, the music pair. An entry added after the
    // music pair would shift it, and the pairs would then be given the wrong setting.
    const std::size_t musicSlot = slots.size() - 2;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Columns count leftwards from the right edge and rows upwards from the bottom. Entry 5,
        // the sound pair, lands in column 1 of row 1, above PRIVACY.
        const float column = static_cast<float>(i % kTilesPerRow);
        const float row = static_cast<float>(i / kTilesPerRow);
        const Spot at = Spot::bottomRight(
            {kEdgeRef + column * (kTileRef + kGapRef), kEdgeRef + row * (kTileRef + kGapRef)},
            Vec2(kTileRef));
        std::vector<Entity*> made;
        for (const Tile& t : slots[i]) {
            UiButton& b = button(ui, {.name = t.name,
                                      .at = at,
                                      .target = m.controllers,
                                      .op = t.op,
                                      .text = t.text,
                                      .icon = t.icon,
                                      .iconPlace = IconPlace::Above,
                                      .tint = t.name == std::string("ExitButton") ? kWarm : kPlain,
                                      .iconStruck = t.struck,
                                      .fontPx = kTileFont,
                                      .clickSound = m.click});
            made.push_back(&b.entity());
        }
        // Two tiles mean an on/off switch. Every pair other than the music one is tied to the
        // sound setting, so a third switch needs its own key here.
        if (made.size() == 2)
            m.controllers->add<SwitchLook>([&](SwitchLook& s) {
                s.key = std::string(i == musicSlot ? state::kMusic.name : state::kSound.name);
                s.whenOn = made[0];
                s.whenOff = made[1];
            });
        // Three tiles mean the quality setting. The component goes on the same entity the tiles
        // target, since it registers the QualityLow, QualityMedium and QualityHigh operations they
        // name.
        if (made.size() == 3)
            m.controllers->add<QualitySwitch>([&](QualitySwitch& q) {
                q.looks = {made[0], made[1], made[2]};
            });
    }
}

// Returns the modal's root rather than its body, so that the menu logic holds the whole question.
// The two buttons sit 440 apart and are 380 wide, leaving 60 between them.
Entity& exitQuestion(EntityBuilder ui, const Menu& m) {
    auto [root, body] = modal(ui, "ExitPanel", {1100.0f, 600.0f});
    label(body, "Question", Spot::at({0.5f, 1.0f}, {0.0f, -140.0f}, {1000.0f, 120.0f}),
          "LEAVING THE RING?", {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    label(body, "Detail", Spot::centre({0.0f, 30.0f}, {1000.0f, 80.0f}),
          "Your coins and progress are kept.", {kBodyFont, kInkDim});
    button(body, {.name = "NoButton",
                  .at = Spot::at({0.5f, 0.0f}, {-220.0f, 130.0f}, {380.0f, 140.0f}),
                  .target = m.controllers,
                  .op = "onClickNo",
                  .text = "STAY",
                  .tint = kGo,
                  .clickSound = m.click});
    button(body, {.name = "YesButton",
                  .at = Spot::at({0.5f, 0.0f}, {220.0f, 130.0f}, {380.0f, 140.0f}),
                  .target = m.controllers,
                  .op = "onClickYes",
                  .text = "QUIT",
                  .tint = kWarm,
                  .clickSound = m.click});
    return root.entity();
}

}  // namespace

void buildMainMenuScene(Scene& scene) {
    const FightSounds& sounds = FightSounds::of(scene.engine());
    SceneBuilder b(scene);
    arenaBackdrop(b, {kBackdropWrestler});
    buildPortraitStudio(b);  // the house advert's wrestlers
    auto controllers = b.entity("Controllers");
    auto music = controllers.child("Music");
    // The second track of the list is the menu's; with fewer than two tracks the single music
    // entry stands in.
    ui::menuSound(music, sounds.musicList.size() > 1 ? sounds.musicList[1] : sounds.music, true);
    auto sound = controllers.child("Sound");
    Menu m{&controllers.entity(), &ui::menuSound(sound, sounds.swish, false)};
    // The reference is kept because the coin display and the exit panel do not exist yet; both are
    // filled in below once the canvas has them.
    MainMenus& menus = controllers.add<MainMenus>([&](MainMenus& mm) {
        mm.music = &music.entity();
        mm.sound = &sound.entity();
        mm.storePageUrl = kStorePageUrl;
        mm.moreGamesUrl = kMoreGamesUrl;
        mm.privacyUrl = kPrivacyPageUrl;
        mm.shareUrl = kSharePageUrl;
    });
    controllers.with<ExitOut>();

    auto ui = canvas(b, "Canvas");
    // Laid before the title and the routes, which have to read on top of it.
    leftWash(ui);
    // Ends at 320, leaving 20 above the first route at 340; a taller title needs kColumnTopRef
    // moved too.
    titleArt(ui, Spot::topLeft({kColumnInsetRef - 20.0f, 10.0f}, {960.0f, 310.0f}));
    routes(ui, m);
    menus.coin = &ui::coinsCorner(ui, *m.controllers, m.click);
    tiles(ui, m);
    menus.exitPanel = &exitQuestion(ui, m);
    houseAdvertCard(ui);
    Entity& ring = focusRing(ui);
    controllers.with<MenuFocus>([&](MenuFocus& f) { f.ring = &ring; });
}

}  // namespace tb::content

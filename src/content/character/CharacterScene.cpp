/*
 * Builds the character selection screen in one pass and wires it to its controllers. One
 * "Controllers" entity carries CharacterSelection, ExitOut, WrestlerCard and MenuFocus, and the
 * buttons made here send their ops to it. The helpers each build one region and store pointers to
 * what they made in CharacterSelection, which is why it is created before them. WrestlerCard is
 * likewise added before the strip, which fills its button list. Arrays are indexed from 0, while
 * ops, tags and entity names count wrestlers from 1.
 */
#include "content/character/CharacterScene.h"

#include <string>

#include "content/FightSounds.h"
#include "content/PortraitStudio.h"
#include "content/character/Turntable.h"
#include "content/character/WrestlerCard.h"
#include "content/roster/Roster.h"
#include "content/roster/WrestlerLooks.h"
#include "content/ui/AdvertReadyLook.h"
#include "content/ui/ArenaBackdrop.h"
#include "content/ui/Bar.h"
#include "content/ui/Button.h"
#include "content/ui/ButtonLook.h"
#include "content/ui/CarouselStrip.h"
#include "content/ui/CoinCounter.h"
#include "content/ui/CoinsCorner.h"
#include "content/ui/FocusRing.h"
#include "content/ui/Label.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/MenuSound.h"
#include "content/ui/Panel.h"
#include "menus/CharacterSelection.h"
#include "menus/DistanceFinderCharacterSelection.h"
#include "menus/ExitOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollbar.h"

namespace tb::content {

namespace {
using namespace ui;

// The view: close to the wrestler and low, so he stands tall in the middle of the screen.
constexpr float kCameraBackM = 4.3f;
constexpr float kCameraUpM = 1.25f;
constexpr float kCameraPitchDeg = 7.0f;
constexpr float kStageZ = 0.0f;

constexpr Vec2 kCardSize{210.0f, 230.0f};
constexpr float kCardGapRef = 24.0f;
// Leaves 40 units over the 230 of a card's height.
constexpr float kStripHeightRef = 270.0f;
// The strip counts the distance to its middle in units of a sixth of a card's spacing, so the
// near distance (3) holds exactly one card: the one nearest the middle.
constexpr float kRefPerNearUnit = (kCardSize.x + kCardGapRef) / 6.0f;
// Going from the first card to the last takes one step fewer than there are cards, so eleven cards
// span ten places.
constexpr float kStripValueAtEnd =
    DistanceFinderCharacterSelection::kValuePerPlace * (kCharacterCount - 1);

constexpr Vec2 kStatsSize{560.0f, 420.0f};
constexpr Vec2 kActionSize{460.0f, 150.0f};
constexpr float kMiddleUpRef = 110.0f;  // the panels' centres above the screen's middle

// What the button-building helpers share: the entity that receives the ops, and the source that
// plays the click. Both must be set before a helper runs, since the buttons copy these pointers.
struct Screen {
    Entity* controllers = nullptr;
    AudioSource* click = nullptr;
};

// Sets up the ring view and one posed body per wrestler, all under a single stand. The bodies
// start inactive and are handed to CharacterSelection by index. The turntable sits on the stand,
// not on the bodies, so whichever body is shown takes up the swing where it stands instead of
// starting it afresh.
void stage(SceneBuilder& b, CharacterSelection& cs) {
    arenaBackdrop(b, {.wrestler = std::nullopt,
                      .cameraBackM = kCameraBackM,
                      .cameraUpM = kCameraUpM,
                      .cameraPitchDeg = kCameraPitchDeg});
    auto stand = b.entity("Stage").at({0.0f, 0.0f, kStageZ}).with<Turntable>();
    for (int i = 0; i < kCharacterCount; ++i) {
        auto body = stand.child("Character" + std::to_string(i + 1)).active(false);
        dressWrestler(body, wrestlerLook(i));
        flexPose(body.entity());
        cs.Characters[static_cast<std::size_t>(i)] = &body.entity();
    }
}

// Builds three captioned bars from a table. Each row names the CharacterSelection field its bar is
// stored in through a pointer to member, so a new bar needs only a row here, a field there and
// room on the panel.
void statsPanel(EntityBuilder ui, CharacterSelection& cs) {
    auto face =
        card(ui, "StatsPanel",
             Spot::at({0.0f, 0.5f}, {kEdgeRef + kStatsSize.x * 0.5f, kMiddleUpRef}, kStatsSize));
    const struct {
        const char* name;
        const char* caption;
        Vec4 colour;
        UiImage* CharacterSelection::*bar;
    } rows[] = {{"PowerBar", "POWER", kWarm, &CharacterSelection::power},
                {"SpeedBar", "SPEED", Vec4(0.2f, 0.7f, 1.0f, 1.0f), &CharacterSelection::speed},
                {"StrengthBar", "STRENGTH", kGold, &CharacterSelection::strength}};
    // Rows start 126 apart, at 40, 166 and 292. A bar sits 56 below its caption's top and is 50
    // high, so the last one ends at 398, inside the panel's 420; a fourth row would need a taller
    // panel.
    float top = 40.0f;
    for (const auto& r : rows) {
        label(face, std::string(r.name) + "Caption",
              Spot::topLeft({40.0f, top}, {kStatsSize.x - 80.0f, 50.0f}), r.caption,
              {kBodyFont, kInk, UiText::Alignment::MiddleLeft, true});
        cs.*r.bar =
            &bar(face, r.name, Spot::topLeft({40.0f, top + 56.0f}, {kStatsSize.x - 80.0f, 50.0f}),
                 r.colour);
        top += 126.0f;
    }
}

// Builds Select and Buy over the same place at the right edge, so that the controller can show one
// or the other. Half the button's width is taken off x because the spot gives the centre, which
// leaves the outer side kEdgeRef from the screen's edge.
void actions(EntityBuilder ui, const Screen& s, CharacterSelection& cs) {
    const float x = -kEdgeRef - kActionSize.x * 0.5f;
    UiButton& select = button(ui, {.name = "SelectButton",
                                   .at = Spot::at({1.0f, 0.5f}, {x, kMiddleUpRef}, kActionSize),
                                   .target = s.controllers,
                                   .op = "OnSelect",
                                   .text = "SELECT",
                                   .icon = Icon::Play,
                                   .tint = kGo,
                                   .fontPx = kButtonFont + 8,
                                   .clickSound = s.click});
    cs.SelectButton = &select.entity();
    // Buy where Select would be and its price under it, clear of the coins corner above.
    auto buy = rectOn(
        ui, "BuyGroup",
        Spot::at({1.0f, 0.5f}, {x, kMiddleUpRef - 60.0f}, {kActionSize.x, kActionSize.y + 120.0f}));
    // The group is 270 high and centred at 50 above the middle, so its top is at 185, the same as
    // Select's (110 + 75). Buy hangs from that top and lands exactly where Select is; the price
    // stands on the bottom, 20 below the button.
    auto price = card(buy, "Price", Spot::at({0.5f, 0.0f}, {0.0f, 50.0f}, {kActionSize.x, 100.0f}));
    cs.buyCoin = &label(price, "Figure", Spot::fill(Vec2(30.0f, 0.0f)), " 0",
                        {kHeadingFont - 12, kGold, UiText::Alignment::MiddleCenter, true});
    button(buy, {.name = "BuyButton",
                 .at = Spot::at({0.5f, 1.0f}, {0.0f, -kActionSize.y * 0.5f}, kActionSize),
                 .target = s.controllers,
                 .op = "OnBuyChar",
                 .text = "BUY",
                 .icon = Icon::Coin,
                 .tint = kGoldDeep,
                 .fontPx = kButtonFont + 8,
                 .clickSound = s.click});
    // The whole group is stored, not the button alone, so hiding it takes the price away with it.
    cs.BuyButton = &buy.entity();
}

// Builds the scrolling strip and gives every card its distance finder. The fill callback runs once
// per card index and records the card and its button look; the loop at the end dereferences all
// the recorded cards, so the strip must have filled every slot before then.
void strip(SceneBuilder& sb, EntityBuilder ui, const Screen& s, CharacterSelection& cs,
           WrestlerCard& looks) {
    CarouselStrip& carousel = carouselStrip(
        ui, {.name = "CharacterStrip",
             .at = {{0.0f, 0.0f},
                    {1.0f, 0.0f},
                    {0.0f, kEdgeRef + kStripHeightRef * 0.5f},
                    {-2.0f * kEdgeRef, kStripHeightRef}},
             .cards = kCharacterCount,
             .cardSize = kCardSize,
             .gapRef = kCardGapRef,
             .centreEnds = true,
             .valueAtEnd = kStripValueAtEnd,
             .fill = [&](EntityBuilder c, int i) {
                 const std::size_t at = static_cast<std::size_t>(i);
                 // The highlight is the card's first child: the controller shows it on the
                 // wrestler on show only.
                 rectOn(c, "Highlight", Spot::fill(Vec2(-16.0f)))
                     .active(false)
                     .with<UiImage>([](UiImage& im) {
                         im.color = kFocus;
                         // The picture must not catch the pointer, or it would keep presses from
                         // the card's button.
                         im.raycastTarget = false;
                     });
                 const Wrestler& w = roster()[at];
                 UiButton& b = button(c, {.name = "Wrestler" + std::to_string(i + 1),
                                          .at = Spot::fill(),
                                          .target = s.controllers,
                                          .op = "SelectedPlayer",
                                          .arg = OpArg::ofInt(i + 1),
                                          .clickSound = s.click});
                 // Only the first word of the name fits under a portrait. A name without a space
                 // is kept whole, since find then gives npos and substr takes everything.
                 label(EntityBuilder(sb, b.entity()), "Name", Spot::band(0.0f, 42.0f, 60.0f),
                       w.displayName.substr(0, w.displayName.find(' ')), {kSmallFont + 6, kInk});
                 rectOn(EntityBuilder(sb, b.entity()), "Portrait",
                        Spot::at({0.5f, 1.0f}, {0.0f, -80.0f}, Vec2(130.0f)))
                     .with<UiImage>([&](UiImage& im) {
                         im.sprite = w.portrait;
                         im.raycastTarget = false;
                     });
                 // WrestlerCard sets the lock on this look every frame and skips a null entry.
                 looks.buttons[at] = b.entity().get<ButtonLook>();
                 // The tag carries the same number, counted from 1, as the button's argument, so
                 // the two must change together.
                 c.tag(std::to_string(i + 1));
                 cs.charactersButton[at] = &c.entity();
             }});
    cs.sb_Ring = carousel.scrollbar;
    // The mark the cards measure from. It hangs on the strip's own entity, and every card's finder
    // is given the same one.
    auto middle = rectOn(EntityBuilder(sb, carousel.entity()), "Middle",
                         Spot::centre(Vec2(0.0f), Vec2(4.0f)));
    for (Entity* card : cs.charactersButton)
        card->add<DistanceFinderCharacterSelection>([&](DistanceFinderCharacterSelection& d) {
            d.secreenMid = &middle.entity();
            d.sb = carousel.scrollbar;
            d.refPerUnit = kRefPerNearUnit;
        });
}

// Builds the notice shown when the coins do not cover a price, and returns it hidden.
Entity& refusal(EntityBuilder ui) {
    auto face = card(ui, "BuyPanel", Spot::centre({0.0f, kMiddleUpRef + 250.0f}, {900.0f, 200.0f}),
                     kCard, kWarm);
    label(face, "Refused", Spot::fill(Vec2(40.0f)),
          "NOT ENOUGH COINS\nWin fights or watch an advert for more.",
          {kBodyFont, kInk, UiText::Alignment::MiddleCenter, true});
    // card() returns the inner face that content goes on; its parent is the whole panel. Hiding
    // only the face would leave the rest of the card on the screen.
    Entity& root = *face.entity().parent();
    root.SetActive(false);
    return root;
}
}  // namespace

// Order matters here: the controllers come first because every later part points at them, and the
// stage comes before the search for the camera.
void buildCharacterScene(Scene& scene) {
    const FightSounds& sounds = FightSounds::of(scene.engine());
    SceneBuilder b(scene);
    buildPortraitStudio(b);  // the strip's faces
    auto controllers = b.entity("Controllers");
    auto music = controllers.child("Music");
    // The second track is used when the list has one; with a shorter list the general music plays.
    ui::menuSound(music, sounds.musicList.size() > 1 ? sounds.musicList[1] : sounds.music, true);
    auto sound = controllers.child("Sound");
    Screen s{&controllers.entity(), &ui::menuSound(sound, sounds.swish, false)};
    CharacterSelection& cs = controllers.add<CharacterSelection>([&](CharacterSelection& c) {
        c.music = &music.entity();
        c.sound = &sound.entity();
        for (int i = 0; i < kCharacterCount; ++i) {
            // The array takes health third and strength fourth, though the panel has no bar for
            // health.
            const WrestlerRatings r = statBars(i);
            c.stats[static_cast<std::size_t>(i)] = {r.power, r.speed, r.health, r.strength};
        }
    });
    controllers.with<ExitOut>();
    stage(b, cs);
    // Searched by name once the stage is up. The loop does not stop at a match, so with several of
    // that name the last one is kept.
    for (const auto& e : scene.entities())
        if (e->name() == "Main Camera") cs.camera = e.get();

    auto ui = canvas(b, "Canvas");
    button(ui, {.name = "BackButton",
                .at = Spot::topLeft(Vec2(kEdgeRef), {300.0f, 150.0f}),
                .target = s.controllers,
                .op = "Back",
                .text = "BACK",
                .icon = Icon::ArrowLeft,
                .clickSound = s.click});
    auto& looks = controllers.add<WrestlerCard>([&](WrestlerCard& w) { w.selection = &cs; });
    // Starts empty; WrestlerCard writes the name in its LateUpdate.
    looks.name =
        &label(ui, "WrestlerName", Spot::at({0.5f, 1.0f}, {0.0f, -95.0f}, {900.0f, 110.0f}), "",
               {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    statsPanel(ui, cs);
    actions(ui, s, cs);
    cs.coin = &ui::coinsCorner(ui, *s.controllers, s.click);
    strip(b, ui, s, cs, looks);
    cs.buyPanel = &refusal(ui);
    Entity& ring = focusRing(ui);
    controllers.with<MenuFocus>([&](MenuFocus& f) { f.ring = &ring; });
}

}  // namespace tb::content

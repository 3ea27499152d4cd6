/*
 * Builds the level-choice screen: a Controllers entity with Levels, the menu sounds and the focus,
 * and a canvas with a tab and a strip of level cards for each of three modes. Buttons name an
 * operation that is called on Controllers. Levels is added early and filled in as the widgets
 * appear: the coins corner, the tabs, the panels and a list of level buttons per mode. Each
 * strip's scrollbar is shared by the DistanceFinder on every place and the panel's
 * LevelStripOpening.
 */
#include "content/levels/LevelsScene.h"

#include <string>

#include "content/FightSounds.h"
#include "content/PortraitCard.h"
#include "content/PortraitStudio.h"
#include "content/levels/LevelStripOpening.h"
#include "content/levels/ModeTab.h"
#include "content/roster/LevelTable.h"
#include "content/roster/Roster.h"
#include "content/ui/Button.h"
#include "content/ui/ButtonLook.h"
#include "content/ui/CarouselStrip.h"
#include "content/ui/CoinsCorner.h"
#include "content/ui/FocusRing.h"
#include "content/ui/Icon.h"
#include "content/ui/Label.h"
#include "content/ui/LockedCardLook.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/MenuSound.h"
#include "content/ui/Panel.h"
#include "menus/DistanceFinder.h"
#include "menus/ExitOut.h"
#include "menus/Levels.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "state/PrefKeys.h"

namespace tb::content {

namespace {
using namespace ui;

// As big as three whole cards and the arrows allow within the width every screen shape has, so
// a small phone still reads them.
constexpr float kLevelCardWidthRef = 316.0f;
constexpr Vec2 kLevelCard{kLevelCardWidthRef, 470.0f};
constexpr float kPortraitRef = 240.0f;
// The partner's centre sits 0.35 of this, 38.5, in from the portrait's bottom-right corner. Half
// the size is 55, so it overhangs the portrait by 16.5 both ways.
constexpr float kPartnerRef = 110.0f;
constexpr float kRimRef = 10.0f;
constexpr float kLevelGapRef = 30.0f;
constexpr float kLevelPlaceRef = kLevelCardWidthRef + kLevelGapRef;
constexpr int kLevelsShown = 3;  // whole, within the width every screen shape has
// The strip glides to resting values that centre a level only to within this, so its
// neighbours keep a little room at the window's edges and stay in view.
constexpr float kRestSlackRef = 30.0f;
// The slack counts at both sides, so a strip resting up to 30 off centre still shows its three
// cards whole. The assertion stops the build if wider cards or gaps outgrow the screen's width.
constexpr float kStripWidthRef =
    carouselWidthFor(kLevelsShown, kLevelCardWidthRef, kLevelGapRef) + 2.0f * kRestSlackRef;
static_assert(kStripWidthRef <= kSafeWidthRef);
constexpr Vec2 kStripSize{kStripWidthRef, 510.0f};
constexpr float kStripDownRef = 40.0f;
constexpr Vec2 kTab{260.0f, kMinTouchRef};

struct ModePanel {
    int mode;
    const char* name;  // names its panel, tab and level buttons
    const char* tab;   // the tab's caption
    const char* op;
    Vec4 tint;
};
// The row order is the tabs' order from left to right and also their index in
// Levels::modeControls.
const ModePanel kPanels[] = {
    {state::kModeEasy, "Easy", "EASY", "EasyMode", Vec4(0.12f, 0.5f, 0.22f, 1.0f)},
    {state::kModeMedium, "Medium", "MEDIUM", "MediumMode", Vec4(0.72f, 0.42f, 0.08f, 1.0f)},
    {state::kModeHard, "Hard", "HARD", "HardMode", Vec4(0.66f, 0.12f, 0.1f, 1.0f)},
};

EntityBuilder image(EntityBuilder parent, std::string name, const Spot& at, Vec4 colour,
                    std::string sprite = {}) {
    auto e = rectOn(parent, std::move(name), at);
    e.with<UiImage>([&](UiImage& i) {
        i.color = colour;
        i.sprite = std::move(sprite);
        i.raycastTarget = false;  // the button beneath takes the press
    });
    return e;
}

// A level button, filling its place on the strip. Its children keep their places: 0 the
// captions, 1 the lock, 2 the opponent's portrait with his partner's as its child 0, 3 the
// highlight. The place, not the button, grows and shrinks with its distance from the middle:
// the button's own scale is its pressed look.
Entity& levelButton(EntityBuilder place, int mode, int index, Entity& controllers,
                    AudioSource* click, Vec4 tint) {
    // Indices start at 0 and levels at 1, so index 0 gives level 1 in the caption, the tag and
    // SelectedLevel's argument alike. The tag stays a bare number, the same form of text
    // LevelStripOpening hands to DistanceFinder::snapValue.
    const int number = index + 1;
    const auto opponents = levelOpponents(mode, number);
    place.tag(std::to_string(number));  // its place on the strip
    auto card = rectOn(place, std::string(place.entity().name()) + "Button", Spot::fill());
    UiImage& face = card.add<UiImage>([&](UiImage& i) { i.color = tint; });

    auto captions = rectOn(card, "Captions", Spot::fill());
    label(captions, "Number", Spot::band(1.0f, -45.0f, 70.0f), "LEVEL " + std::to_string(number),
          {kBodyFont + 10, kInk, UiText::Alignment::MiddleCenter, true});
    // A level with no opponents still gets a card: its name is blank, its portrait has an empty
    // sprite name and it reads ONE ON ONE.
    const Wrestler* who = opponents ? wrestlerAt(opponents->opponent) : nullptr;
    const bool tagTeam = opponents && opponents->tagTeam();
    label(captions, "Opponent", Spot::band(0.0f, 100.0f, 50.0f), who ? who->displayName : "",
          {kBodyFont + 2, kInk});
    label(captions, "Match", Spot::band(0.0f, 45.0f, 40.0f), tagTeam ? "TAG TEAM" : "ONE ON ONE",
          {kSmallFont + 4, tagTeam ? kGold : kInkDim});

    // On the portrait's corner, below the level's number, which it would cover at the top.
    auto lock = image(card, "Lock", Spot::topRight({12.0f, 92.0f}, Vec2(64.0f)),
                      Vec4(0.08f, 0.08f, 0.1f, 0.95f));
    icon(lock, Icon::Lock, Spot::fill(Vec2(14.0f)), kGold);

    // On a card 470 high the portrait runs from 90 below the top to 140 above the bottom. The
    // number's band ends 80 below the top and the name's band reaches 125 above the bottom, so it
    // covers neither.
    auto portrait = image(card, "OpponentPortrait", Spot::centre({0.0f, 25.0f}, Vec2(kPortraitRef)),
                          Vec4(1.0f), opponents ? enemy1Of(*opponents) : "");
    portrait.with<PortraitCard>(
        [&](PortraitCard& c) { c.portrait = portrait.entity().get<UiImage>(); });
    // A one-on-one level's partner portrait names nobody and is not drawn.
    auto partner = image(
        portrait, "PartnerPortrait",
        Spot::at({1.0f, 0.0f}, {-kPartnerRef * 0.35f, kPartnerRef * 0.35f}, Vec2(kPartnerRef)),
        Vec4(1.0f), tagTeam ? opponentId(opponents->partner) : "");
    partner.with<PortraitCard>(
        [&](PortraitCard& c) { c.portrait = partner.entity().get<UiImage>(); });

    auto rim = rectOn(card, "Highlight", Spot::fill(Vec2(-2.0f * kRimRef)));
    const float e = kRimRef;
    // Each edge is centred half its thickness, 5, inside the rim's side, so the strokes keep
    // within the rim's outline.
    const Spot edges[] = {Spot::band(1.0f, -e * 0.5f, e),
                          Spot::band(0.0f, e * 0.5f, e),
                          {Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(e * 0.5f, 0.0f), Vec2(e, 0.0f)},
                          {Vec2(1.0f, 0.0f), Vec2(1.0f), Vec2(-e * 0.5f, 0.0f), Vec2(e, 0.0f)}};
    for (const Spot& s : edges) image(rim, "Edge", s, kGold);
    rim.active(false);

    // Later children draw above: the veil over a locked level's faces comes last, and follows
    // the lock.
    auto veil = image(card, "LockVeil", Spot::fill(), Vec4(0.0f, 0.0f, 0.02f, 0.62f));
    icon(veil, Icon::Lock, Spot::centre({0.0f, 10.0f}, Vec2(120.0f)), kGold);

    card.with<UiButton>([&](UiButton& b) {
        b.onClick.push_back(UiBinding::to(controllers, "SelectedLevel", OpArg::ofInt(number)));
        // The listener keeps a reference it checks at each press, not the bare pointer, so a press
        // after the source is gone makes no sound. Without a click source only the sound is left
        // out; SelectedLevel is bound either way.
        if (click)
            b.onClickListeners.push_back([ref = click->refAs<AudioSource>()] {
                if (AudioSource* src = ref.get()) src->PlayOneShot(src->clip);
            });
    });
    card.with<ButtonLook>([&](ButtonLook& l) {
        l.face = &face;
        l.tint = tint;
    });
    // Must follow ButtonLook, which it looks up on the card here.
    card.with<LockedCardLook>([&](LockedCardLook& l) {
        l.lockIcon = &lock.entity();
        l.look = card.entity().get<ButtonLook>();
        l.whileLocked = &veil.entity();
    });
    return card.entity();
}

}  // namespace

void buildLevelsScene(Scene& scene) {
    const FightSounds& sounds = FightSounds::of(scene.engine());
    SceneBuilder b(scene);
    buildPortraitStudio(b);
    auto controllers = b.entity("Controllers");
    auto music = controllers.child("Music");
    // Index 2 needs a list of at least three tracks; with fewer, the match's own music plays here.
    ui::menuSound(music, sounds.musicList.size() > 2 ? sounds.musicList[2] : sounds.music, true);
    auto sound = controllers.child("Sound");
    AudioSource* click = &ui::menuSound(sound, sounds.swish, false);
    Levels& levels = controllers.add<Levels>([&](Levels& l) {
        l.music = &music.entity();
        l.sound = &sound.entity();
        l._Music = &music.entity();
    });
    controllers.with<ExitOut>();

    auto ui = canvas(b, "Canvas");
    backdrop(ui, Vec4(0.1f, 0.12f, 0.24f, 1.0f), Vec4(0.02f, 0.02f, 0.05f, 1.0f));
    label(ui, "Title", Spot::topLeft({kEdgeRef, kEdgeRef}, {900.0f, 110.0f}), "CHOOSE A LEVEL",
          {kHeadingFont, kGold, UiText::Alignment::MiddleLeft, true});
    levels.coin = &coinsCorner(ui, controllers, click);

    for (std::size_t m = 0; m < std::size(kPanels); ++m) {
        const ModePanel& p = kPanels[m];
        // Each tab starts its 260 width plus one gap after the last, so the third is 520 and two
        // gaps from the first.
        const float x = kEdgeRef + static_cast<float>(m) * (kTab.x + kGapRef);
        UiButton& tab = button(ui, {.name = std::string(p.name) + "Tab",
                                    .at = Spot::topLeft({x, kEdgeRef + 110.0f + kGapRef}, kTab),
                                    .target = &controllers.entity(),
                                    .op = p.op,
                                    .text = p.tab,
                                    .tint = kPlain,
                                    .fontPx = kButtonFont - 4,
                                    .clickSound = click});
        levels.modeControls[m] = &tab.entity();
        // Caption and the Text within it are dereferenced at once, so button() has to build
        // children by those names.
        Entity& caption = *tab.entity().findDeep("Caption");
        tab.entity().add<ModeTab>([&](ModeTab& t) {
            t.mode = p.mode;
            t.look = tab.entity().get<ButtonLook>();
            t.caption = caption.findDeep("Text")->get<UiText>();
            t.captionShadow = caption.findDeep("Shadow");
        });

        auto panel = rectOn(ui, std::string(p.name) + "Panel",
                            Spot::centre({0.0f, -kStripDownRef}, kStripSize));
        // A reference, so the strip's fill callback appends straight to the list in Levels. A mode
        // that is neither Easy nor Medium falls to Hard, here and for the panel's pointer below.
        std::vector<Entity*>& list = p.mode == state::kModeEasy     ? levels.levels_E
                                     : p.mode == state::kModeMedium ? levels.levels_M
                                                                    : levels.levels_H;
        // The fill callback captures this pass's variables by reference, so it must not be kept
        // and called after the pass ends.
        CarouselStrip& strip = carouselStrip(
            panel,
            {.name = "Strip",
             .at = Spot::fill(),
             .cards = kLevelsPerMode,
             .cardSize = kLevelCard,
             .gapRef = kLevelGapRef,
             .cardName = std::string(p.name) + "Level",
             .centreEnds = true,
             .fill = [&](EntityBuilder card, int i) {
                 list.push_back(&levelButton(card, p.mode, i, controllers.entity(), click, p.tint));
             }});
        auto middle = rectOn(EntityBuilder(b, strip.entity()), "Middle",
                             Spot::centre(Vec2(0.0f), Vec2(4.0f)));
        for (Entity* place : strip.cards)
            place->add<DistanceFinder>([&](DistanceFinder& d) {
                d.secreenMid = &middle.entity();
                d.sb = strip.scrollbar;
                // Counted in places, a card with its gap: 3 times 346 is 1038.
                d.viewRef = kLevelsShown * kLevelPlaceRef;
            });
        // Without bar, LevelStripOpening::OnEnable returns at once and leaves the strip where it
        // stands.
        panel.with<LevelStripOpening>([&](LevelStripOpening& o) {
            o.mode = p.mode;
            o.bar = strip.scrollbar;
        });
        (p.mode == state::kModeEasy     ? levels.Easy
         : p.mode == state::kModeMedium ? levels.Medium
                                        : levels.Hard) = &panel.entity();
    }

    backAndForward(ui, controllers.entity(), click,
                   {.name = "PlayButton", .op = "Play", .text = "PLAY", .icon = Icon::Play});
    // Made after the canvas's other widgets, since later children draw above.
    Entity& ring = focusRing(ui);
    controllers.with<MenuFocus>([&](MenuFocus& f) { f.ring = &ring; });
}

}  // namespace tb::content

/*
 * Builds the mode screen around one table, kCards: each row becomes a gold rim, a button with its
 * texts and shields and, for a mode that has to be opened, a lock over it. ModeSelection is
 * created before the canvas and is then handed pointers to the coin display, the rims and the
 * locks as they are made. The card buttons send their operations to the controllers entity it sits
 * on.
 */
#include "content/modes/ModesScene.h"

#include <string>

#include "content/FightSounds.h"
#include "content/ui/ArenaBackdrop.h"
#include "content/ui/Button.h"
#include "content/ui/ButtonLook.h"
#include "content/ui/CoinsCorner.h"
#include "content/ui/FocusRing.h"
#include "content/ui/Icon.h"
#include "content/ui/Label.h"
#include "content/ui/LockedCardLook.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/MenuSound.h"
#include "content/ui/Panel.h"
#include "menus/ExitOut.h"
#include "menus/ModeSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "state/PrefRules.h"

namespace tb::content {

namespace {
using namespace ui;

constexpr Vec2 kCardSize{400.0f, 500.0f};
constexpr float kCardGapRef = 48.0f;
constexpr float kCardsDownRef = 50.0f;  // below the middle, clear of the coins corner
constexpr float kRimRef = 14.0f;        // the highlight's gold rim outside the card
constexpr int kBackdropWrestler = 3;

struct ModeCard {
    const char* name;
    const char* op;
    const char* title;
    const char* blurb;
    const char* toOpen;  // what opens a locked card; null for one always open
    Vec4 tint;
    int stars;
};

// A row's index does more than order the cards: it sets the card's place, picks its slot in
// selector and decides which lock pointer it fills. A new or moved row means changing cards() as
// well.
const ModeCard kCards[] = {
    {"EasyButton", "Easy", "EASY", "Learn the ropes", nullptr, Vec4(0.12f, 0.5f, 0.22f, 1.0f), 1},
    {"MediumButton", "Medium", "MEDIUM", "Tougher rivals", "WIN 5 LEVELS\nOF EASY",
     Vec4(0.72f, 0.42f, 0.08f, 1.0f), 2},
    {"HardButton", "Hard", "HARD", "No mercy", "WIN 6 LEVELS\nOF MEDIUM",
     Vec4(0.66f, 0.12f, 0.1f, 1.0f), 3},
};
// The thresholds are typed out inside the hint strings, so when either constant changes the build
// stops here until the words are brought into line.
static_assert(state::kEasyLevelsToUnlockMedium == 5 && state::kMediumLevelsToUnlockHard == 6,
              "the locked cards' hints name the unlock thresholds");

// Four gold edges round a card, shown for the mode chosen last.
Entity& rim(EntityBuilder parent, const std::string& name, const Spot& at) {
    auto r = rectOn(parent, name, at);
    const float e = kRimRef;
    // Each edge is shifted inward by half its thickness, 7 of 14, so its outer side lies on the
    // border of the box. The two upright edges run the full height, which fills the corners.
    const Spot edges[] = {Spot::band(1.0f, -e * 0.5f, e),
                          Spot::band(0.0f, e * 0.5f, e),
                          {Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(e * 0.5f, 0.0f), Vec2(e, 0.0f)},
                          {Vec2(1.0f, 0.0f), Vec2(1.0f), Vec2(-e * 0.5f, 0.0f), Vec2(e, 0.0f)}};
    for (const Spot& s : edges)
        rectOn(r, "Edge", s).with<UiImage>([](UiImage& i) {
            i.color = kGold;
            i.raycastTarget = false;
        });
    return r.entity();
}

void cards(SceneBuilder& sb, EntityBuilder ui, Entity& controllers, ModeSelection& modes,
           AudioSource* click) {
    const float pitch = kCardSize.x + kCardGapRef;
    for (std::size_t i = 0; i < std::size(kCards); ++i) {
        const ModeCard& c = kCards[i];
        // Cards 0, 1 and 2 land at -1, 0 and 1 times the pitch of 400 + 48 = 448. The 1.0 is the
        // middle index of three cards and has to change with their number.
        const Vec2 pos((static_cast<float>(i) - 1.0f) * pitch, -kCardsDownRef);
        // The rim's box is 4 * 14 = 56 larger than the card each way, 28 on a side: 14 for the
        // gold edge and 14 of clear space inside it.
        modes.selector[i] = &rim(ui, std::string(c.title) + "Selected",
                                 Spot::centre(pos, kCardSize + Vec2(4.0f * kRimRef)));
        UiButton& b = button(ui, {.name = c.name,
                                  .at = Spot::centre(pos, kCardSize),
                                  .target = &controllers,
                                  .op = c.op,
                                  .tint = c.tint,
                                  .clickSound = click});
        // A builder on the button's own entity, so the texts, shields and lock are added to the
        // card and not to the canvas.
        EntityBuilder card(sb, b.entity());
        label(card, "Title", Spot::at({0.5f, 1.0f}, {0.0f, -90.0f}, {360.0f, 100.0f}), c.title,
              {kHeadingFont, kInk, UiText::Alignment::MiddleCenter, true});
        label(card, "Blurb", Spot::at({0.5f, 1.0f}, {0.0f, -170.0f}, {360.0f, 60.0f}), c.blurb,
              {kBodyFont, kInkDim});
        const float side = 90.0f;
        for (int s = 0; s < c.stars; ++s) {
            // Centres the row of shields. With a step of 90 + 16 = 106, a single one sits at 0,
            // two at -53 and 53, and three at -106, 0 and 106.
            const float x = (static_cast<float>(s) - (c.stars - 1) * 0.5f) * (side + 16.0f);
            icon(card, Icon::Shield, Spot::centre({x, -40.0f}, Vec2(side)), kGold);
        }
        label(card, "Levels", Spot::band(0.0f, 45.0f, 50.0f), "10 LEVELS", {kBodyFont, kInk});
        // A card without a hint is always open and gets no lock, so the rest of the loop runs for
        // Medium and Hard only; that is why the choice below needs to test just for card 1.
        if (!c.toOpen) continue;
        // The lock covers the whole card, so a locked mode reads as shut at a glance.
        auto lock = rectOn(card, "Lock", Spot::fill());
        // The cover is left out of raycasts, so it does not come between a pointer and the card's
        // button.
        lock.with<UiImage>([](UiImage& im) {
            im.color = Vec4(0.0f, 0.0f, 0.02f, 0.55f);
            im.raycastTarget = false;
        });
        // Above the hint, which takes two lines of type big enough for a small phone.
        icon(lock, Icon::Lock, Spot::centre({0.0f, -30.0f}, Vec2(110.0f)), kGold);
        label(lock, "ToOpen", Spot::band(0.0f, 122.0f, 90.0f), c.toOpen,
              {kBodyFont - 2, kGold, UiText::Alignment::MiddleCenter, true});
        (i == 1 ? modes.m_Lock : modes.h_Lock) = &lock.entity();
        card.with<LockedCardLook>([&](LockedCardLook& l) {
            l.lockIcon = &lock.entity();
            l.look = b.entity().get<ButtonLook>();
        });
    }
}

}  // namespace

void buildModesScene(Scene& scene) {
    const FightSounds& sounds = FightSounds::of(scene.engine());
    SceneBuilder b(scene);
    arenaBackdrop(b, {kBackdropWrestler});
    auto controllers = b.entity("Controllers");
    auto music = controllers.child("Music");
    // The third track when the list is long enough, otherwise the single music clip.
    ui::menuSound(music, sounds.musicList.size() > 2 ? sounds.musicList[2] : sounds.music, true);
    auto sound = controllers.child("Sound");
    AudioSource* click = &ui::menuSound(sound, sounds.swish, false);
    ModeSelection& modes = controllers.add<ModeSelection>([&](ModeSelection& m) {
        m.music = &music.entity();
        m.sound = &sound.entity();
    });
    controllers.with<ExitOut>();

    auto ui = canvas(b, "Canvas");
    backdrop(ui, Vec4(0.02f, 0.03f, 0.08f, 0.55f), Vec4(0.0f, 0.0f, 0.02f, 0.8f));
    label(ui, "Title", Spot::topLeft({kEdgeRef, kEdgeRef}, {900.0f, 130.0f}), "CHOOSE A MODE",
          {kHeadingFont, kGold, UiText::Alignment::MiddleLeft, true});
    modes.coin = &coinsCorner(ui, controllers, click);
    cards(b, ui, controllers, modes, click);
    backAndForward(ui, controllers.entity(), click,
                   {.name = "NextButton", .op = "NexT", .text = "NEXT", .icon = Icon::ArrowRight});
    Entity& ring = focusRing(ui);
    controllers.with<MenuFocus>([&](MenuFocus& f) { f.ring = &ring; });
}

}  // namespace tb::content

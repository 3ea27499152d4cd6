// The screens over the versus scene's stages, on the menu kit: each on its own canvas, which
// follows its stage's root.
#include <array>
#include <string>

#include "content/ui/Button.h"
#include "content/ui/Icon.h"
#include "content/ui/Label.h"
#include "content/ui/Panel.h"
#include "content/versus/ComboCaption.h"
#include "content/versus/DanceEntrance.h"
#include "content/versus/PartnerName.h"
#include "content/versus/VersusParts.h"
#include "menus/ComboSelection.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "presentation/Fight.h"

namespace tb::content::versus {

namespace {
using namespace ui;

constexpr Vec2 kStyleCard{300.0f, 200.0f};
constexpr float kStyleGapRef = 36.0f;
// Height of the row's centre: the margin plus half a card, 200 / 2 = 100, so the cards' lower
// edges stand at kEdgeRef.
constexpr float kStyleRowUpRef = kEdgeRef + kStyleCard.y * 0.5f;
constexpr Vec2 kFooterButton{360.0f, 150.0f};
constexpr float kRimRef = 10.0f;

// A plain coloured rectangle with raycastTarget off, so one laid over a control leaves the control
// pressable. Returns the builder so that labels can be hung on it.
EntityBuilder image(EntityBuilder parent, std::string name, const Spot& at, Vec4 colour) {
    auto e = rectOn(parent, std::move(name), at);
    e.with<UiImage>([&](UiImage& i) {
        i.color = colour;
        i.raycastTarget = false;
    });
    return e;
}

// A gold frame round the whole of its parent.
void rim(EntityBuilder parent) {
    const float e = kRimRef;
    // Each strip is centred half its thickness inside its edge: with a rim of 10 the offset is 5,
    // so the outer side lies flush with the parent. The last two stretch from bottom to top by
    // their anchors, hence their height of 0.
    const Spot edges[] = {Spot::band(1.0f, -e * 0.5f, e),
                          Spot::band(0.0f, e * 0.5f, e),
                          {Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(e * 0.5f, 0.0f), Vec2(e, 0.0f)},
                          {Vec2(1.0f, 0.0f), Vec2(1.0f), Vec2(-e * 0.5f, 0.0f), Vec2(e, 0.0f)}};
    for (const Spot& s : edges) image(parent, "Edge", s, kGold);
}

// One entrance as data. The last three fields are pointers to members of Fight, saying which of
// its slots get this entrance's widgets, so one loop in choice can fill different fields for
// different entrances.
struct Style {
    const char* control;  // the choice control's name
    const char* op;
    const char* caption;
    Icon icon;
    const char* preview;  // what the entrance shows
    Entity* Fight::*mark;
    Entity* Fight::*shown;
    Entity* Fight::*button;
};
const Style kStyles[] = {
    {"player_Dance", "CutSceneManager_Dance", "DANCE", Icon::Music,
     "DANCE ENTRANCE\nYour wrestler shows off in the spotlight.", &Fight::playerDanceUI,
     &Fight::playerDance, &Fight::player_Dance},
    {"car_Dance", "CutSceneManager_CarDance", "CAR", Icon::ArrowRight,
     "CAR ENTRANCE\nYour side rides in standing in an open car.", &Fight::carDanceUI,
     &Fight::carDance, &Fight::car_Dance},
    {"victory_Dance", "CutSceneManager_Victory", "WALK-IN", Icon::Play,
     "WALK-IN ENTRANCE\nYour side walks the carpet into the ring.", &Fight::victoryDanceUI,
     &Fight::victoryDance, &Fight::victory_Dance},
};

void header(EntityBuilder ui, Entity& controllers, const Match& match, const Sounds& s) {
    rectOn(ui, "HeaderShade", Spot::band(1.0f, -150.0f, 300.0f)).with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.03f, 0.55f);
        i.raycastTarget = false;
    });
    label(ui, "VsTitle", Spot::at({0.5f, 1.0f}, {0.0f, -95.0f}, {400.0f, 170.0f}), "VS",
          {kTitleFont, kGold, UiText::Alignment::MiddleCenter, true});
    label(ui, "MatchLine", Spot::at({0.5f, 1.0f}, {0.0f, -225.0f}, {900.0f, 60.0f}),
          match.matchLine, {kSmallFont, kInk, UiText::Alignment::MiddleCenter, true});
    // In a tag match a side's name can take two lines, hence the taller box. Half the height goes
    // into the position below, so the top stays 40 under the screen's edge either way: the centre
    // is at 40 + 65 = 105 or 40 + 45 = 85.
    const float nameHeight = match.tagTeam ? 130.0f : 90.0f;
    const int nameFont = match.tagTeam ? kBodyFont : kHeadingFont - 16;
    // The box is 560 wide around -500, so it ends at -220, just clear of VS, whose 400 reach from
    // -200 to 200. Right alignment here and left alignment opposite keep both names close to the
    // middle.
    UiText& own =
        label(ui, "PlayerName",
              Spot::at({0.5f, 1.0f}, {-500.0f, -40.0f - nameHeight * 0.5f}, {560.0f, nameHeight}),
              match.playerName,
              {nameFont, Vec4(0.45f, 0.7f, 1.0f, 1.0f), UiText::Alignment::MiddleRight, true});
    label(ui, "OpponentName",
          Spot::at({0.5f, 1.0f}, {500.0f, -40.0f - nameHeight * 0.5f}, {560.0f, nameHeight}),
          match.opponentNames,
          {nameFont, Vec4(1.0f, 0.45f, 0.38f, 1.0f), UiText::Alignment::MiddleLeft, true});
    // The partner is drawn when the screen starts; his name follows the draw.
    if (match.tagTeam)
        own.entity().add<PartnerName>([&](PartnerName& n) { n.first = match.playerName; });
    button(ui, {.name = "Back",
                .at = Spot::bottomLeft({kEdgeRef, kEdgeRef}, kFooterButton),
                .target = &controllers,
                .op = "Back",
                .text = "BACK",
                .icon = Icon::ArrowLeft,
                .clickSound = s.click});
}

// Builds the cards, marks, previews and READY, and stores the entities that Fight needs in its
// fields on the way. The buttons name their ops as strings and send them to controllers, the
// entity that carries Fight.
void choice(SceneBuilder& sb, EntityBuilder ui, Fight& fight, Entity& controllers,
            const Sounds& s) {
    auto panel = rectOn(ui, "EntranceChoice", Spot::fill());
    fight.cutSelection = &panel.entity();
    const float step = kStyleCard.x + kStyleGapRef;
    label(panel, "ChooseCaption",
          Spot::at({0.5f, 0.0f}, {0.0f, kStyleRowUpRef + kStyleCard.y * 0.5f + 45.0f},
                   {1000.0f, 60.0f}),
          "CHOOSE YOUR ENTRANCE", {kBodyFont, kGold, UiText::Alignment::MiddleCenter, true});
    // The cards stand side by side, but the previews share one spot at the right above the row, so
    // two of them active at once would lie on top of each other.
    for (std::size_t i = 0; i < std::size(kStyles); ++i) {
        const Style& st = kStyles[i];
        // One step is 300 + 36 = 336, so the centres fall at -336, 0 and 336. Subtracting 1
        // centres a row of exactly three; another count in kStyles needs another offset.
        const float x = (static_cast<float>(i) - 1.0f) * step;
        UiButton& b = button(panel, {.name = st.control,
                                     .at = Spot::at({0.5f, 0.0f}, {x, kStyleRowUpRef}, kStyleCard),
                                     .target = &controllers,
                                     .op = st.op,
                                     .text = st.caption,
                                     .icon = st.icon,
                                     .iconPlace = IconPlace::Above,
                                     .clickSound = s.click});
        fight.*st.button = &b.entity();
        // The mark rides on the card: a gold frame and a tick-like ribbon.
        auto mark = rectOn(EntityBuilder(sb, b.entity()), "Selected", Spot::fill(Vec2(-12.0f)));
        // The mark's negative inset makes it larger than the card, so the frame reaches out past
        // the card's edge.
        rim(mark);
        auto ribbon =
            image(mark, "Ribbon", Spot::at({0.5f, 1.0f}, {0.0f, 4.0f}, {220.0f, 44.0f}), kGold);
        label(ribbon, "Words", Spot::fill(), "SELECTED", {kSmallFont - 4, kCard});
        fight.*st.mark = &mark.entity();
        // The preview: what the chosen entrance shows, above the row.
        auto preview =
            card(panel, std::string(st.control) + "Preview",
                 Spot::at({1.0f, 0.0f}, {-kEdgeRef - 330.0f, kEdgeRef + 330.0f}, {660.0f, 170.0f}));
        icon(preview, st.icon, Spot::at({0.0f, 0.5f}, {70.0f, 0.0f}, Vec2(90.0f)), kGold);
        Spot words = Spot::fill(Vec2(170.0f, 20.0f));
        words.pos = Vec2(60.0f, 0.0f);
        label(preview, "About", words, st.preview,
              {kSmallFont - 4, kInk, UiText::Alignment::MiddleLeft});
        // The card is the root's child; hide the whole card.
        fight.*st.shown = preview.entity().parent();
    }
    button(panel, {.name = "DoneFight",
                   .at = Spot::bottomRight({kEdgeRef, kEdgeRef}, kFooterButton),
                   .target = &controllers,
                   .op = "DoneFight",
                   .text = "READY",
                   .icon = Icon::Play,
                   .tint = kGo,
                   .clickSound = s.click});
}

// This step starts hidden while EntranceChoice starts shown. Both fill the same canvas, and Fight
// holds a pointer to each, here letFightUI and there cutSelection.
void lineUp(EntityBuilder ui, Fight& fight, Entity& controllers, const Sounds& s) {
    auto panel = rectOn(ui, "LineUp", Spot::fill()).active(false);
    fight.letFightUI = &panel.entity();
    button(panel, {.name = "LetsFight",
                   .at = Spot::at({0.5f, 0.0f}, {0.0f, kEdgeRef + 95.0f}, {560.0f, 190.0f}),
                   .target = &controllers,
                   .op = "LetsFight",
                   .text = "FIGHT!",
                   .icon = Icon::Play,
                   .tint = kGo,
                   .fontPx = kHeadingFont,
                   .clickSound = s.click});
}
}  // namespace

// Lays the three groups on one canvas and returns the canvas's entity, which the scene ties to the
// view's root through ScreenPart.
Entity& versusPanels(SceneBuilder& b, Fight& fight, Entity& controllers, const Match& match,
                     const Sounds& s) {
    auto ui = canvas(b, "VersusCanvas");
    header(ui, controllers, match, s);
    choice(b, ui, fight, controllers, s);
    lineUp(ui, fight, controllers, s);
    return ui.entity();
}

// Needs the dance stage's root to be finished first, since it looks up DanceEntrance there to hand
// over the hint. The canvas starts inactive and comes on with that root through ScreenPart.
Entity& danceOverlay(SceneBuilder& b, Entity& dance, const Match& match) {
    auto ui = canvas(b, "EntranceCanvas", 1).active(false);
    // Anywhere on the screen: the skip control is the whole screen, drawn clear.
    auto skip = rectOn(ui, "SkipEntrance", Spot::fill());
    // Alpha 0 draws nothing but still gives the button an area to press. It isn't made with
    // image(), which would turn raycastTarget off and let the taps fall through.
    skip.with<UiImage>([](UiImage& i) { i.color = Vec4(0.0f); });
    // Bound by name: the string must match the one DanceEntrance registers in its TB_OPS. Taps
    // that come too early are turned away in Skip, not here.
    skip.with<UiButton>([&](UiButton& bt) { bt.onClick.push_back(UiBinding::to(dance, "Skip")); });
    auto banner =
        image(ui, "NameBanner", Spot::band(1.0f, -110.0f, 140.0f), Vec4(0.0f, 0.0f, 0.03f, 0.6f));
    UiText& name = label(banner, "Name", Spot::fill(), match.playerName,
                         {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    if (match.tagTeam)
        name.entity().add<PartnerName>([&](PartnerName& n) { n.first = match.playerName; });
    UiText& hint = label(ui, "SkipHint", Spot::bottomRight({kEdgeRef, kEdgeRef}, {420.0f, 60.0f}),
                         "TAP TO SKIP", {kBodyFont, kInk, UiText::Alignment::MiddleRight, true});
    // Hidden from the start; DanceEntrance::Update shows it at kSkippableAfterSec, the same moment
    // Skip begins to accept taps, and OnEnable hides it again for a repeat.
    hint.entity().SetActive(false);
    if (DanceEntrance* d = dance.get<DanceEntrance>()) d->skipHint = &hint.entity();
    return ui.entity();
}

// Builds the combo grid and fills ComboSelection's arrays alongside. A combo's number, 0 to
// kCombos - 1, is at once the argument of its ops, its index in those arrays and its place in the
// caption's names, so the three must stay in step.
Entity& comboPanels(SceneBuilder& b, ComboSelection& combos, Entity& target, const Sounds& s) {
    auto ui = canvas(b, "ComboCanvas").active(false);
    constexpr Vec2 kCombo{330.0f, kMinTouchRef};
    constexpr float kRowStep = kMinTouchRef + kGapRef;
    // A column holds the combo button and its square DROP button. The two gaps are the one between
    // that pair and the one before the next column.
    constexpr float kColumnStep = kCombo.x + kMinTouchRef + 2.0f * kGapRef;
    constexpr float kTopRef = 240.0f;
    label(ui, "ComboTitle", Spot::at({0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 120.0f}), "COMBOS",
          {kHeadingFont + 10, kGold, UiText::Alignment::MiddleCenter, true});
    label(ui, "ComboHint", Spot::topLeft({kEdgeRef, kTopRef - 70.0f}, {900.0f, 50.0f}),
          "Tap a combo to watch it", {kSmallFont, kInkDim, UiText::Alignment::MiddleLeft, true});
    for (int c = 0; c < ComboSelection::kCombos; ++c) {
        // Fills downwards, four to a column: number 5 gives column 1, row 1, the second button of
        // the second column.
        const int column = c / 4, row = c % 4;
        const Vec2 inset{kEdgeRef + static_cast<float>(column) * kColumnStep,
                         kTopRef + static_cast<float>(row) * kRowStep};
        button(ui, {.name = "Combo" + std::to_string(c + 1),
                    .at = Spot::topLeft(inset, kCombo),
                    .target = &target,
                    .op = "SelectCombo",
                    .arg = OpArg::ofInt(c),
                    .text = comboName(c),
                    .fontPx = kSmallFont + 2,
                    .clickSound = s.click});
        // Shown once the combo was picked: it takes the combo out of the set again.
        UiButton& drop = button(
            ui, {.name = "UnselectCombo" + std::to_string(c + 1),
                 .at = Spot::topLeft({inset.x + kCombo.x + kGapRef, inset.y}, Vec2(kMinTouchRef)),
                 .target = &target,
                 .op = "UnSelectedCombo",
                 .arg = OpArg::ofInt(c),
                 .text = "DROP",
                 .tint = kWarm,
                 .fontPx = kSmallFont,
                 .clickSound = s.click});
        drop.entity().SetActive(false);
        const auto at = static_cast<std::size_t>(c);
        combos.combosButton[at] = &drop.entity();
        combos.selectedCombos[at] = comboName(c) + " selected";
        combos.unselectedCombo[at] = comboName(c) + " unselected";
    }
    combos.counterCombo =
        &label(ui, "ComboCount", Spot::at({0.5f, 1.0f}, {0.0f, -170.0f}, {900.0f, 50.0f}),
               std::to_string(ComboSelection::kCombos) + " COMBOS TO MASTER",
               {kSmallFont, kInk, UiText::Alignment::MiddleCenter, true});
    // What the pair is playing, between the bottom corners' controls.
    auto caption =
        image(ui, "NowShowing", Spot::at({0.5f, 0.0f}, {0.0f, kEdgeRef + 75.0f}, {760.0f, 110.0f}),
              Vec4(0.0f, 0.0f, 0.03f, 0.6f));
    UiText& words = label(caption, "Name", Spot::fill(), "",
                          {kHeadingFont - 8, kGold, UiText::Alignment::MiddleCenter, true});
    caption.with<ComboCaption>([&](ComboCaption& c) {
        c.combos = &combos;
        c.text = &words;
        // ComboCaption looks names up by the position of a controller in PlayerCombos, so they
        // must be pushed in number order with none left out.
        for (int i = 0; i < ComboSelection::kCombos; ++i) c.names.push_back(comboName(i));
    });
    button(ui, {.name = "ComboBack",
                .at = Spot::topLeft(Vec2(kEdgeRef), {300.0f, 140.0f}),
                .target = &target,
                .op = "Back",
                .text = "BACK",
                .icon = Icon::ArrowLeft,
                .clickSound = s.click});
    button(ui, {.name = "ComboCharacter",
                .at = Spot::bottomLeft({kEdgeRef, kEdgeRef}, kFooterButton),
                .target = &target,
                .op = "CharacterSelection",
                .text = "WRESTLER",
                .icon = Icon::Grid,
                .clickSound = s.click});
    button(ui, {.name = "ComboFight",
                .at = Spot::bottomRight({kEdgeRef, kEdgeRef}, kFooterButton),
                .target = &target,
                .op = "Fight",
                .text = "FIGHT",
                .icon = Icon::Play,
                .tint = kGo,
                .clickSound = s.click});
    return ui.entity();
}

// Returns a reference to strings that live as long as the program, so a caller may keep it. The
// array's size is kCombos: extra names would not compile, while missing ones would leave empty
// strings at the end.
const std::string& comboName(int number) {
    static const std::array<std::string, ComboSelection::kCombos> names = {
        "BODY SLAM", "SUPLEX", "POWER BOMB", "PILEDRIVER", "DDT", "SPINEBUSTER", "CHOKESLAM"};
    static const std::string none;
    return number >= 0 && number < ComboSelection::kCombos ? names[static_cast<std::size_t>(number)]
                                                           : none;
}

}  // namespace tb::content::versus

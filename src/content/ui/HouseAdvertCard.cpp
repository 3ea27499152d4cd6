/*
 * Shows a house advert for as long as the SponsorBreak module reports a break. The module owns the
 * timing and the card only follows it: Update reads its state each frame, picks a new subject when
 * a break begins, and refreshes the countdown, bar and skip button. Skip only asks the module to
 * close, and the card goes down once the state says so. houseAdvertCard builds the widgets and the
 * list of subjects.
 */
#include "content/ui/HouseAdvertCard.h"

#include <cmath>

#include "content/WrestlerBuilder.h"
#include "content/ui/Bar.h"
#include "content/ui/Button.h"
#include "content/ui/Label.h"
#include "content/ui/Panel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/services/SponsorBreak.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace tb::content::ui {

void HouseAdvertCard::Skip() {
    engine().module<SponsorBreak>().Close();
}

// The panel is built visible, so it is taken down here until a break starts.
void HouseAdvertCard::Start() {
    if (root) root->SetActive(false);
}

void HouseAdvertCard::present(const Subject& s) {
    if (heading) heading->text = s.heading;
    if (line) line->text = s.line;
    if (portrait) {
        portrait->sprite = s.sprite;
        // Subjects without a picture, such as HARD MODE and TAG TEAM, hide the portrait.
        portrait->entity().SetActive(!s.sprite.empty());
    }
}

void HouseAdvertCard::Update() {
    const SponsorBreak::State& st = engine().module<SponsorBreak>().state();
    // Acts only on the frame in which a break begins, so the subject stays put while it runs. The
    // remainder wraps the count, so with ten subjects the eleventh break shows the first again.
    // With no subjects the texts stay as they were.
    if (st.showing && !wasShowing_ && !subjects.empty())
        present(subjects[static_cast<std::size_t>(shown_++) % subjects.size()]);
    // Must come after the test above, which needs the previous frame's value, and before the early
    // return, or the end of a break would go unnoticed and the next one would keep the old
    // subject.
    wasShowing_ = st.showing;
    if (root && root->activeSelf() != st.showing) root->SetActive(st.showing);
    if (!st.showing) return;
    if (secondsLeft)
        secondsLeft->text = std::to_string(static_cast<int>(std::ceil(st.secondsLeft))) + " s";
    // The bar fills as time passes: with three quarters of the break left it stands at 0.25.
    if (progress) progress->setFillAmount(1.0f - st.secondsLeft / kSponsorBreakLengthSec);
    if (skipButton && skipButton->activeSelf() != st.canClose) skipButton->SetActive(st.canClose);
}

// Call it once the wrestler profiles are available, since the subjects are copied from them here
// and not read again.
HouseAdvertCard& houseAdvertCard(EntityBuilder canvasRoot) {
    // Named members, not a structured binding: the web's compiler cannot capture one below.
    const Modal panel = modal(canvasRoot, "HouseAdvert", {1300.0f, 820.0f});
    EntityBuilder root = panel.root;
    EntityBuilder body = panel.body;
    UiText& kicker = label(body, "Kicker", Spot::at({0.5f, 1.0f}, {0.0f, -60.0f}, {1200.0f, 60.0f}),
                           "WATCH TO THE END FOR 500 COINS", {kSmallFont, kGold});
    (void)kicker;
    auto shot = rectOn(body, "Portrait", Spot::at({0.0f, 0.5f}, {300.0f, 20.0f}, Vec2(440.0f)));
    UiImage& portrait = shot.add<UiImage>([](UiImage& i) { i.raycastTarget = false; });
    UiText& heading =
        label(body, "Heading", Spot::at({1.0f, 0.5f}, {-380.0f, 130.0f}, {700.0f, 110.0f}), "",
              {kHeadingFont, kInk, UiText::Alignment::MiddleLeft, true});
    UiText& line = label(body, "Line", Spot::at({1.0f, 0.5f}, {-380.0f, 10.0f}, {700.0f, 120.0f}),
                         "", {kBodyFont, kInkDim, UiText::Alignment::MiddleLeft});
    UiImage& progress =
        bar(body, "Progress", Spot::at({0.5f, 0.0f}, {0.0f, 200.0f}, {1100.0f, 40.0f}), kGold);
    UiText& seconds =
        label(body, "SecondsLeft", Spot::at({0.0f, 0.0f}, {190.0f, 90.0f}, {260.0f, 80.0f}), "",
              {kBodyFont, kInk});
    // On the canvas, which stays up: the card's own root is down between breaks.
    HouseAdvertCard& card = canvasRoot.add<HouseAdvertCard>([&](HouseAdvertCard& c) {
        c.root = &root.entity();
        c.heading = &heading;
        c.line = &line;
        c.portrait = &portrait;
        c.secondsLeft = &seconds;
        c.progress = &progress;
        const auto& profiles = wrestlerProfiles();
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            c.subjects.push_back({profiles[i].displayName,
                                  "Join the roster: he is waiting\nin the character screen.",
                                  profiles[i].portrait});
            // Mode adverts are mixed in after the fourth and eighth wrestlers. A shorter roster
            // never reaches these indices and goes without them.
            if (i == 3)
                c.subjects.push_back(
                    {"HARD MODE", "Ten brutal levels. Clear six\nMedium levels to open it.", ""});
            if (i == 7)
                c.subjects.push_back(
                    {"TAG TEAM", "Two against two, with a partner\nwaiting at ringside.", ""});
        }
    });
    // The target is the canvas root because the component that answers "Skip" sits there, not on
    // the panel.
    UiButton& skip = button(body, {.name = "SkipButton",
                                   .at = Spot::at({1.0f, 0.0f}, {-200.0f, 90.0f}, {300.0f, 140.0f}),
                                   .target = &canvasRoot.entity(),
                                   .op = "Skip",
                                   .text = "SKIP",
                                   .tint = kPlain});
    // Set last, because the button is made after the component. From then on Update shows it only
    // while the break can be closed.
    card.skipButton = &skip.entity();
    return card;
}

}  // namespace tb::content::ui

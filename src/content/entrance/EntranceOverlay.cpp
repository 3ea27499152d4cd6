/*
 * Builds what is laid over an entrance: the sounds, the skip control, the name banner, the hint
 * and the black fade. The EntranceStage put on the root receives the names, the opponents and
 * pointers to the widgets it works with. The canvas and the fade go back to the caller, which
 * hands the fade to its own controller. Both start inactive.
 */
#include <string>

#include "content/ArenaArt.h"
#include "content/CrowdMotion.h"
#include "content/entrance/EntranceParts.h"
#include "content/entrance/EntranceStage.h"
#include "content/entrance/FadeDip.h"
#include "content/ui/Label.h"
#include "content/ui/MenuSound.h"
#include "content/ui/Panel.h"
#include "content/versus/ScreenPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiBinding.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace tb::content::entrance::detail {

using namespace ui;

Overlay overlay(SceneBuilder& b, Entity& root, const versus::Match& match,
                const std::vector<Entity*>& opponents, const EntranceSounds& sounds) {
    EntityBuilder rootB(b, root);
    // Music is optional. The cheer gets a child entity, so it has an audio source apart from the
    // music's.
    if (sounds.music) menuSound(rootB, sounds.music, true);
    auto cheer = rootB.child("Cheer");
    AudioSource& cheerSource = cheer.add<AudioSource>([&](AudioSource& a) {
        a.clip = sounds.cheer;
        a.playOnAwake = true;
        a.bus = AudioBus::Effects;
        a.volume = 0.8f;
    });
    Entity* crowd = b.scene().findAny(kCrowdName);
    EntranceStage& stage = root.add<EntranceStage>([&](EntranceStage& s) {
        s.playerName = match.playerName;
        s.opponentNames = match.opponentNames;
        s.opponents = opponents;
        s.cheer = &cheerSource;
        // The stage gets null when the scene has no crowd entity, or one without the motion
        // component.
        s.crowd = crowd ? crowd->get<CrowdMotion>() : nullptr;
    });

    // The canvas is made through the scene builder, not under the root, so the ScreenPart at the
    // end is told to follow it.
    auto ui = canvas(b, root.name() + "Canvas", 1).active(false);
    Overlay out;
    out.canvas = &ui.entity();
    // Anywhere on the screen: the skip control is the whole screen, drawn clear.
    auto skip = rectOn(ui, "SkipEntrance", Spot::fill());
    // Fully clear, yet still a target for the pointer, which the button needs.
    skip.with<UiImage>([](UiImage& i) { i.color = Vec4(0.0f); });
    skip.with<UiButton>([&](UiButton& bt) { bt.onClick.push_back(UiBinding::to(root, "Skip")); });
    auto banner = rectOn(ui, "NameBanner", Spot::band(1.0f, -110.0f, 140.0f));
    banner.with<UiImage>([](UiImage& i) {
        i.color = Vec4(0.0f, 0.0f, 0.03f, 0.6f);
        // Lets a tap on the banner reach the skip control behind it.
        i.raycastTarget = false;
    });
    stage.sideName = &label(banner, "Name", Spot::fill(), match.playerName,
                            {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    UiText& hint = label(ui, "SkipHint", Spot::bottomRight({kEdgeRef, kEdgeRef}, {420.0f, 60.0f}),
                         "TAP TO SKIP", {kBodyFont, kInk, UiText::Alignment::MiddleRight, true});
    // Hidden until wanted; the stage keeps the entity, not the text, so it can switch it on.
    hint.entity().SetActive(false);
    stage.skipHint = &hint.entity();
    // Over everything else on the overlay, and clear of the pointer: a tap skips through it.
    auto fade = rectOn(ui, "Fade", Spot::fill()).active(false);
    UiImage& black = fade.add<UiImage>([](UiImage& i) {
        // Begins at zero alpha, so switching the fade on does not flash black before FadeDip
        // changes it.
        i.color = Vec4(0.0f, 0.0f, 0.0f, 0.0f);
        i.raycastTarget = false;
    });
    fade.with<FadeDip>([&](FadeDip& f) { f.image = &black; });
    out.fade = &fade.entity();
    root.add<ScreenPart>([&](ScreenPart& p) { p.follows = {out.canvas}; });
    return out;
}

}  // namespace tb::content::entrance::detail

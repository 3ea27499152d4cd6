/*
 * Builds the start-up canvas: a splash panel and a privacy notice, both left inactive, and a
 * Controllers entity that looks after them. The objects refer to each other, which sets the order:
 * Controllers is made first because the notice's button targets it, and its components come last
 * because they need the finished panels and focus ring. After that PrivacyPolicy holds both
 * panels, while SplashScreen, on the splash itself, holds the bar's fill.
 */
#include "content/startup/StartupScene.h"

#include "content/ui/Bar.h"
#include "content/ui/Button.h"
#include "content/ui/FocusRing.h"
#include "content/ui/Label.h"
#include "content/ui/MenuFocus.h"
#include "content/ui/Panel.h"
#include "menus/AdsStarter.h"
#include "menus/PrivacyPolicy.h"
#include "menus/SplashScreen.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/UiImage.h"

namespace tb::content {

namespace {
using namespace ui;

constexpr Vec4 kNightTop{0.16f, 0.05f, 0.08f, 1.0f};
constexpr Vec4 kNightBottom{0.02f, 0.02f, 0.05f, 1.0f};

// The splash: the title over the hall's dark, the bar under it. SplashScreen rides on it, so
// its timer starts when the splash first shows: after the notice, on a first run.
Entity& splashPanel(EntityBuilder ui) {
    auto splash = rectOn(ui, "Splash", Spot::fill());
    titleArt(splash, Spot::centre({0.0f, 170.0f}, {1100.0f, 330.0f}));
    // This is the moving image inside the bar, not its frame. SplashScreen keeps its address, so
    // the bar has to last as long as that component does.
    UiImage& fill =
        bar(splash, "SplashBar", Spot::at({0.5f, 0.0f}, {0.0f, 220.0f}, {1000.0f, 56.0f}));
    label(splash, "SplashHint", Spot::at({0.5f, 0.0f}, {0.0f, 300.0f}, {1000.0f, 60.0f}),
          "WARMING UP THE CROWD", {kSmallFont, kInkDim});
    label(splash, "Maker", Spot::bottomRight({kEdgeRef, kEdgeRef}, {700.0f, 50.0f}),
          "A TURNBUCKLE PRODUCTION", {kSmallFont - 6, kInkDim, UiText::Alignment::MiddleRight});
    splash.with<SplashScreen>([&](SplashScreen& s) { s.fillImage = &fill; });
    splash.active(false);
    return splash.entity();
}

Entity& privacyNotice(EntityBuilder ui, Entity& controllers) {
    auto notice = rectOn(ui, "PrivacyNotice", Spot::fill());
    notice.with<UiImage>([](UiImage& i) { i.color = kShade; });
    auto body = card(notice, "Card", Spot::centre(Vec2(0.0f), {1300.0f, 860.0f}));
    label(body, "Heading", Spot::at({0.5f, 1.0f}, {0.0f, -100.0f}, {1200.0f, 110.0f}),
          "YOUR PRIVACY", {kHeadingFont, kGold, UiText::Alignment::MiddleCenter, true});
    // The lines are broken by hand for this 1180-wide box, so new wording or a larger font needs
    // new breaks.
    label(body, "Text", Spot::centre({0.0f, 40.0f}, {1180.0f, 380.0f}),
          "Turnbuckle keeps your progress, coins and settings\n"
          "on this device only. It counts the levels you start,\n"
          "win and lose in a local log to balance the game.\n"
          "Nothing is sent anywhere. Links you open from the\n"
          "menu take you to our pages in your browser.",
          {kBodyFont + 6, kInk});
    // The press is tied to Controllers by the name onclickAgree, so renaming the handler means
    // changing this string too.
    button(body, {.name = "AgreeButton",
                  .at = Spot::at({0.5f, 0.0f}, {0.0f, 130.0f}, {520.0f, 150.0f}),
                  .target = &controllers,
                  .op = "onclickAgree",
                  .text = "I AGREE",
                  .tint = kGo});
    notice.active(false);
    return notice.entity();
}
}  // namespace

void buildStartupScene(Scene& scene) {
    SceneBuilder b(scene);
    auto controllers = b.entity("Controllers");
    auto ui = canvas(b, "Canvas");
    backdrop(ui, kNightTop, kNightBottom);
    Entity& splash = splashPanel(ui);
    Entity& notice = privacyNotice(ui, controllers.entity());
    Entity& ring = focusRing(ui);
    // Both panels are still inactive at this point; PrivacyPolicy gets the pointers it needs to
    // switch from one to the other.
    controllers.with<PrivacyPolicy>([&](PrivacyPolicy& p) {
        p.privacyPolicy = &notice;
        p.splashScreen = &splash;
    });
    controllers.with<AdsStarter>();
    controllers.with<MenuFocus>([&](MenuFocus& f) { f.ring = &ring; });
}

}  // namespace tb::content

// The fight's on-screen layer on the screen shapes phones and desktops have, sideways and
// upright, with the notches and home bars they report: every control at least 48 dp, none on
// top of another, all inside the safe area, and every word on an opaque plate it stands out
// from; every picture and word of the match screen and of each panel inside the safe area (or a
// backdrop edge to edge), and the top row's pieces clear of one another and of the controls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FightSceneFixture.h"
#include "content/fight/HudSideFighters.h"
#include "menus/LevelSelection.h"
#include "presentation/Entery.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

using namespace tb;
using namespace tb::test;

namespace {

constexpr float kMinTouchDp = 48.0f;
constexpr float kMinContrast = 4.5f;  // the usual bar for normal-size text
constexpr float kMinCaptionDp = 12.0f;

struct Screen {
    const char* what;
    float width, height;  // device pixels
    float pxPerDp;
    ScreenInsets safe{};  // device pixels a notch, a rounded corner or a system bar may cover
};

// The hud-fit table: 19.5:9 and 16:9 phones held sideways and upright, in CSS pixels and in
// device pixels, with the notch and the home bar they report; 16:9 and 20:9 windows; 4:3
// tablets.
const Screen kHudFit[] = {
    {"19.5:9 phone, 844x390 dp", 844.0f, 390.0f, 1.0f, {47.0f, 47.0f, 0.0f, 21.0f}},
    {"19.5:9 phone at 3x", 2532.0f, 1170.0f, 3.0f, {141.0f, 141.0f, 0.0f, 63.0f}},
    {"19.5:9 phone, 2340x1080 px", 2340.0f, 1080.0f, 1080.0f / 390.0f, {80.0f, 0.0f, 0.0f, 48.0f}},
    {"19.5:9 window, 2340x1080", 2340.0f, 1080.0f, 1.0f},
    {"20:9 phone, 1600x720 px", 1600.0f, 720.0f, 2.0f, {64.0f, 0.0f, 0.0f, 32.0f}},
    {"20:9 window, 1600x720", 1600.0f, 720.0f, 1.0f},
    {"16:9 phone, 640x360 dp", 640.0f, 360.0f, 1.0f},
    {"16:9 phone at 3x", 1920.0f, 1080.0f, 3.0f},
    {"16:9 window", 1280.0f, 720.0f, 1.0f},
    {"4:3 tablet, 1024x768 dp", 1024.0f, 768.0f, 1.0f},
    {"4:3 tablet at 2x", 2048.0f, 1536.0f, 2.0f, {0.0f, 0.0f, 40.0f, 40.0f}},
    {"upright 19.5:9 phone, 390x844 dp", 390.0f, 844.0f, 1.0f, {0.0f, 0.0f, 47.0f, 34.0f}},
    {"upright 19.5:9 phone, 1080x2340 px",
     1080.0f,
     2340.0f,
     1080.0f / 390.0f,
     {0.0f, 0.0f, 80.0f, 48.0f}},
};

// Reports the row's screen to the engine as a front-end would.
Vec2 useScreen(Engine& engine, const Screen& sc) {
    Input& in = engine.module<Input>();
    const Vec2 size(sc.width, sc.height);
    in.setScreenSize(size);
    in.setSafeArea(sc.safe);
    in.setPixelsPerDp(sc.pxPerDp);
    return size;
}

ScreenRect safeRect(const Screen& sc) {
    return {{sc.safe.left, sc.safe.bottom}, {sc.width - sc.safe.right, sc.height - sc.safe.top}};
}

// Every widget a finger can press on one layer: the match screen or a panel.
std::vector<Entity*> controls(Scene& s, const char* layer = "GameScreen") {
    std::vector<Entity*> out;
    Entity* game = s.findAny(layer);
    if (!game) return out;
    std::vector<Entity*> todo{game};
    while (!todo.empty()) {
        Entity* e = todo.back();
        todo.pop_back();
        if (e->get<UiEventTrigger>() || e->get<UiButton>()) out.push_back(e);
        for (Entity* c : e->children()) todo.push_back(c);
    }
    return out;
}

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float luminance(Vec4 c) {
    return 0.2126f * linear(c.x) + 0.7152f * linear(c.y) + 0.0722f * linear(c.z);
}
float contrast(Vec4 a, Vec4 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Within a hundredth of a pixel: rectangles that fill the screen land on its edges.
constexpr float kSlackPx = 0.01f;
bool within(const ScreenRect& r, const ScreenRect& area) {
    return r.min.x >= area.min.x - kSlackPx && r.min.y >= area.min.y - kSlackPx &&
           r.max.x <= area.max.x + kSlackPx && r.max.y <= area.max.y + kSlackPx;
}

// Inside the safe area; or a backdrop (a panel's shade, the knock-out's band) that runs from
// screen edge to screen edge along every axis on which it leaves the safe area.
bool fits(const ScreenRect& r, const Screen& sc) {
    const ScreenRect screen{Vec2(0.0f), {sc.width, sc.height}}, safe = safeRect(sc);
    if (!within(r, screen)) return false;
    for (int a = 0; a < 2; ++a) {
        const bool leaves = r.min[a] < safe.min[a] - kSlackPx || r.max[a] > safe.max[a] + kSlackPx;
        const bool spans = r.min[a] <= kSlackPx && r.max[a] >= screen.max[a] - kSlackPx;
        if (leaves && !spans) return false;
    }
    return true;
}

// Everything under `root` that draws something: pictures and words, shown or waiting to be
// (panels, banners and the pin count are hidden until their moment), but not a portrait the
// match leaves out.
std::vector<Entity*> drawn(Entity* root) {
    std::vector<Entity*> out;
    std::vector<Entity*> todo{root};
    while (!todo.empty()) {
        Entity* e = todo.back();
        todo.pop_back();
        const UiImage* image = e->get<UiImage>();
        if ((image && image->enabled()) || e->get<UiText>()) out.push_back(e);
        for (Entity* c : e->children()) todo.push_back(c);
    }
    return out;
}

// The top row, piece by piece, and the pin count, which comes up while it shows: what sits
// inside another by design (a name riding in its bar, a fill over its trough) is left out,
// since it is its holder's own.
std::vector<Entity*> topRow(Scene& s) {
    std::vector<Entity*> out;
    for (const char* name :
         {"PortraitP1", "PortraitP2", "PortraitE1", "PortraitE2", "PlayerHealthBar",
          "EnemyHealthBar", "PlayerStaminaBar", "EnemyStaminaBar", "PlayerName", "EnemyName",
          "Clock", "PauseButton", "PinCounter"}) {
        Entity* e = s.findAny(name);
        EXPECT_NE(e, nullptr) << name;
        if (!e) continue;
        const UiImage* image = e->get<UiImage>();
        if (!image || image->enabled()) out.push_back(e);
    }
    for (const char* meter : {"PlayerComboMeter", "EnemyComboMeter"}) {
        Entity* e = s.findAny(meter);
        EXPECT_NE(e, nullptr) << meter;
        if (!e) continue;
        out.push_back(e);
        if (Entity* word = e->findDeep("Caption")) out.push_back(word);
    }
    return out;
}

struct Match {
    const char* what;
    MatchPreset preset;
};

const Match kMatches[] = {
    {"one-on-one", {}},
    {"tag team", {.players = 2, .enemy2 = "E5", .partner = 3}},
};

}  // namespace

// The match screen's controls, and each panel's buttons, which only show over the match.
TEST(FightHudControls, BigEnoughApartAndInsideTheSafeAreaAtEveryScreen) {
    struct Layer {
        const char* name;
        std::size_t atLeast;
    };
    // Stick, punch, kick, block, dodge, combo and pause; resume, restart and home; next,
    // restart and home; restart and home; rate and later.
    const Layer layers[] = {
        {"GameScreen", 7}, {"PausePanel", 3}, {"WinPanel", 3}, {"FailPanel", 2}, {"RatePanel", 2}};
    FightSceneFixture f;
    f.preset({});
    f.build();
    for (const Screen& sc : kHudFit)
        for (const Layer& layer : layers) {
            SCOPED_TRACE(std::string(sc.what) + ", " + layer.name);
            const std::vector<Entity*> all = controls(f.scene(), layer.name);
            ASSERT_GE(all.size(), layer.atLeast);
            const Vec2 size = useScreen(f.engine, sc);
            std::vector<ScreenRect> rects;
            for (Entity* c : all) {
                const ScreenRect r = c->get<UiRect>()->screenRect(size);
                EXPECT_GE(std::min(r.size().x, r.size().y), kMinTouchDp * sc.pxPerDp - 0.01f)
                    << c->name() << " is " << r.size().x / sc.pxPerDp << " x "
                    << r.size().y / sc.pxPerDp << " dp";
                EXPECT_TRUE(within(r, safeRect(sc))) << c->name() << " leaves the safe area";
                for (std::size_t j = 0; j < rects.size(); ++j)
                    EXPECT_FALSE(overlap(r, rects[j]))
                        << c->name() << " overlaps " << all[j]->name();
                rects.push_back(r);
            }
        }
}

TEST(FightHudControls, WordsSitOnOpaquePlatesAndReadAtPhoneSize) {
    FightSceneFixture f;
    f.preset({});
    f.build();
    const UiCanvas* canvas = f.scene().findAny("HUD")->get<UiCanvas>();
    const float smallestDpPerUnit = [&] {
        float s = 1e9f;
        for (const Screen& sc : kHudFit)
            s = std::min(s, canvas->scaleFactor(useScreen(f.engine, sc)) / sc.pxPerDp);
        return s;
    }();
    int labelled = 0;
    for (Entity* c : controls(f.scene())) {
        const UiText* caption = nullptr;
        for (Entity* child : c->children())
            if (const UiText* t = child->get<UiText>()) caption = t;
        if (!caption) continue;  // the stick carries no word
        SCOPED_TRACE(c->name());
        ++labelled;
        const UiImage* plate = c->get<UiImage>();
        ASSERT_NE(plate, nullptr);
        EXPECT_FLOAT_EQ(plate->color.w, 1.0f) << "the fight must not show through the plate";
        EXPECT_FLOAT_EQ(caption->color.w, 1.0f);
        EXPECT_GE(contrast(caption->color, plate->color), kMinContrast);
        EXPECT_GE(static_cast<float>(caption->fontSize) * smallestDpPerUnit, kMinCaptionDp);
        EXPECT_FALSE(caption->raycastTarget) << "the word never takes the touch from its plate";
    }
    EXPECT_GE(labelled, 6) << "punch, kick, block, dodge, combo and pause are labelled";
}

TEST(FightHudLayout, EveryPictureAndWordOfTheMatchAndThePanelsFitsTheSafeArea) {
    for (const Match& m : kMatches) {
        SCOPED_TRACE(m.what);
        FightSceneFixture f;
        f.preset(m.preset);
        f.build();
        Entity* hud = f.scene().findAny("HUD");
        ASSERT_NE(hud, nullptr);
        const std::vector<Entity*> all = drawn(hud);
        // Bars, names, clock, portraits, meters, controls and the four panels' contents.
        ASSERT_GE(all.size(), 60u);
        for (const char* panel : {"PausePanel", "WinPanel", "FailPanel", "RatePanel"}) {
            Entity* p = f.scene().findAny(panel);
            ASSERT_NE(p, nullptr) << panel;
            EXPECT_GE(drawn(p).size(), 4u) << panel << " has a shade, a title and buttons";
        }
        for (const Screen& sc : kHudFit) {
            SCOPED_TRACE(sc.what);
            const Vec2 size = useScreen(f.engine, sc);
            for (Entity* e : all) {
                const ScreenRect r = e->get<UiRect>() ? e->get<UiRect>()->screenRect(size)
                                                      : UiRect::layoutOf(*e, size).screen();
                EXPECT_TRUE(fits(r, sc))
                    << e->name() << " under " << (e->parent() ? e->parent()->name() : "")
                    << " spans " << r.min.x << "," << r.min.y << " to " << r.max.x << ","
                    << r.max.y;
            }
        }
    }
}

TEST(FightHudLayout, TopRowPiecesKeepClearOfEachOtherAndOfTheControls) {
    for (const Match& m : kMatches) {
        SCOPED_TRACE(m.what);
        FightSceneFixture f;
        f.preset(m.preset);
        f.build();
        const std::vector<Entity*> row = topRow(f.scene());
        const std::vector<Entity*> pads = controls(f.scene());
        // Two or four portraits, four bars, two names, two meters and their words, clock, pause
        // and the pin count.
        ASSERT_GE(row.size(), 15u);
        for (const Screen& sc : kHudFit) {
            SCOPED_TRACE(sc.what);
            const Vec2 size = useScreen(f.engine, sc);
            const ScreenRect safe = safeRect(sc);
            auto rect = [&](Entity* e) { return e->get<UiRect>()->screenRect(size); };
            for (std::size_t i = 0; i < row.size(); ++i) {
                const ScreenRect r = rect(row[i]);
                EXPECT_TRUE(within(r, safe)) << row[i]->name() << " leaves the safe area";
                // Hanging from the top: all of it within the upper third, clear of the fight.
                if (row[i]->name() != "PinCounter") {
                    EXPECT_GE(r.min.y, safe.min.y + safe.size().y * 2.0f / 3.0f)
                        << row[i]->name() << " hangs too low";
                }
                for (std::size_t j = i + 1; j < row.size(); ++j)
                    EXPECT_FALSE(overlap(r, rect(row[j])))
                        << row[i]->name() << " overlaps " << row[j]->name();
                for (Entity* pad : pads) {
                    if (pad == row[i]) continue;
                    EXPECT_FALSE(overlap(r, rect(pad)))
                        << row[i]->name() << " overlaps " << pad->name();
                }
            }
        }
    }
}

// The top row names the wrestler fighting for each side now: from the first frame of a tag
// match, and after each side's tag, when the partner's name, face and bars take over and the
// man who left shows under them as the partner. A weapon control that was up when the tag or
// the ring entry began goes away at once and stays away while it runs.
namespace {

struct TagHud : FightSceneFixture {
    std::string text(const char* name) { return scene().findAny(name)->get<UiText>()->text; }
    std::string sprite(const char* name) { return scene().findAny(name)->get<UiImage>()->sprite; }
    float bar(const char* name) { return scene().findAny(name)->get<UiSlider>()->value(); }
    const LevelSelection& portraits() {
        return *scene().findAny("HUD")->get<LevelSelection>();
    }
    void expectSide(bool playerSide, int active, int partner) {
        const char* side = playerSide ? "Player" : "Enemy";
        Entity* body = playerSide ? pFree() : eFree();
        SCOPED_TRACE(std::string(side) + " side, wrestler " + std::to_string(active));
        ASSERT_EQ(playerSide ? roster().playerRand : roster().enemyRand_1, active);
        EXPECT_EQ(text((std::string(side) + "NamePlain").c_str()),
                  content::fight::SideFighterCards::plainLabel(body->name()));
        EXPECT_EQ(text((std::string(side) + "Name").c_str()),
                  content::fight::SideFighterCards::spacedLabel(
                      body->name(), body->get<AIControlInput>() != nullptr));
        const auto& sprites = playerSide ? portraits().playerImages : portraits().enemyImages;
        EXPECT_EQ(sprite(playerSide ? "PortraitP1" : "PortraitE1"),
                  sprites[static_cast<std::size_t>(active)]);
        EXPECT_EQ(sprite(playerSide ? "PortraitP2" : "PortraitE2"),
                  sprites[static_cast<std::size_t>(partner)]);
        const User_Stats& stats = *body->get<User_Stats>();
        EXPECT_FLOAT_EQ(bar((std::string(side) + "HealthBar").c_str()), stats.Health);
        // The bar's range is 0 to 100; resting stamina may climb a little past it.
        EXPECT_FLOAT_EQ(bar((std::string(side) + "StaminaBar").c_str()),
                        std::min(stats.Stamina, 100.0f));
    }
    // The player at the hammer, the opponent close by: the game itself offers the hammer.
    void standAtTheHammer() {
        const Vec3 at = cm().hammerOnGround->transform().position();
        pFree()->transform().setPosition(Vec3(at.x, 0.0f, at.z));
        eFree()->transform().setPosition(Vec3(at.x * 0.6f, 0.0f, at.z * 0.6f));
        frames(1);
    }
};

}  // namespace

TEST(FightHudTag, NamesFacesAndBarsFollowEachSidesTag) {
    TagHud f;
    f.preset({.players = 2, .playerId = 0, .enemy1 = "E3", .enemy2 = "E5", .partner = 3});
    f.build();
    const int player1 = f.roster().playerRand, player2 = f.roster().s_playerRand;
    const int enemy1 = f.roster().enemyRand_1, enemy2 = f.roster().s_enemyRand;
    ASSERT_NE(player1, player2);
    ASSERT_NE(enemy1, enemy2);
    // The first frame already names both sides; the fight manager's own names come later.
    for (const char* label : {"PlayerName", "PlayerNamePlain", "EnemyName", "EnemyNamePlain"})
        EXPECT_FALSE(f.text(label).empty()) << label;
    f.expectSide(true, player1, player2);
    f.expectSide(false, enemy1, enemy2);

    f.bellWithAQuietOpponent();
    ASSERT_TRUE(f.until([&] { return f.cm().tagRequestAllowed("Player"); }, 20.0f));
    // The wrestler going out has taken a beating; the one coming in is fresh.
    f.pFree()->get<User_Stats>()->Health = 35.0f;
    f.frames(2);
    EXPECT_FLOAT_EQ(f.bar("PlayerHealthBar"), 35.0f);
    f.cm().SecondPlayerCall();
    ASSERT_TRUE(f.cm().tagRunning());
    ASSERT_TRUE(f.until([&] { return !f.cm().tagRunning(); }, 40.0f)) << "the tag never ended";
    f.frames(2);  // the bars follow on the next physics step
    f.expectSide(true, player2, player1);
    EXPECT_FLOAT_EQ(f.bar("PlayerHealthBar"), 100.0f);
    f.expectSide(false, enemy1, enemy2);

    ASSERT_TRUE(f.until([&] { return f.cm().tagRequestAllowed("Enemy"); }, 20.0f));
    f.cm().SecondEnemyCall();
    ASSERT_TRUE(f.cm().tagRunning());
    ASSERT_TRUE(f.until([&] { return !f.cm().tagRunning(); }, 40.0f)) << "the tag never ended";
    f.frames(2);
    f.expectSide(false, enemy2, enemy1);
    f.expectSide(true, player2, player1);

    // The player's second tag brings the first wrestler back.
    ASSERT_TRUE(f.until([&] { return f.cm().tagRequestAllowed("Player"); }, 20.0f));
    f.cm().SecondPlayerCall();
    ASSERT_TRUE(f.until([&] { return !f.cm().tagRunning(); }, 40.0f)) << "the tag never ended";
    f.frames(2);
    f.expectSide(true, player1, player2);
    EXPECT_FLOAT_EQ(f.bar("PlayerHealthBar"), 35.0f);
}

struct HiddenRun {
    int frames = 0, shown = 0;
};

TEST(FightHudTag, NoWeaponControlDuringATagOrTheRingEntry) {
    for (const char* move : {"player's tag", "opponent's tag", "ring entry"}) {
        SCOPED_TRACE(move);
        TagHud f;
        f.preset({.players = 2, .enemy2 = "E5", .partner = 3});
        f.build();
        f.bellWithAQuietOpponent();
        ASSERT_TRUE(f.until([&] { return f.cm().tagRequestAllowed("Player"); }, 20.0f));
        f.standAtTheHammer();
        Entity* hammer = f.cm().hammerAttackButton;
        Entity* prop = f.cm().playerAttackButton;
        ASSERT_TRUE(hammer->activeSelf()) << "the hammer control shows at the hammer";
        prop->SetActive(true);  // as if a chair stood there too
        const std::string m = move;
        auto running = [&] { return m == "ring entry" ? f.cm().isEntryCombo : f.cm().tagRunning(); };
        if (m == "player's tag") f.cm().SecondPlayerCall();
        if (m == "opponent's tag") f.cm().SecondEnemyCall();
        if (m == "ring entry") f.scene().findAny("Entery")->get<Entery>()->EntryForPlayer();
        ASSERT_TRUE(running());
        HiddenRun run;
        for (int i = 0; i < 60 * 40 && running(); ++i) {
            ++run.frames;
            if (hammer->activeInHierarchy() || prop->activeInHierarchy()) ++run.shown;
            f.frames(1);
        }
        EXPECT_FALSE(running()) << "it never ended";
        EXPECT_GT(run.frames, 0);
        EXPECT_EQ(run.shown, 0) << "a weapon control showed during it";
    }
}

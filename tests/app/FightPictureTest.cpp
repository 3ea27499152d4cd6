// The fight as a player sees it, under a virtual display: at the bell, mid-fight and on the win
// panel. Each picture must be a real picture (many colours), show the HUD where the layout puts
// it, and show both fighters, told apart by their own colours. The fighters are the cyan-tighted
// veteran (wrestler 8) and the magenta masked man (wrestler 10): no other part of the scene
// wears either colour. Screenshots stay in the build folder to look at.
#include <gtest/gtest.h>

#include "PictureTools.h"

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

using namespace tb::test;

namespace {

// The HUD's reference canvas is 1920 × 1080; at 1280 × 720 it scales by 2/3.
constexpr float kHudScale = 720.0f / 1080.0f;
constexpr const char* kFighters =
    " --pref Mode=1 --pref Players=1 --pref PlayerID=7 --pref Enemy1=E10";
constexpr int kWinSeedsToTry = 8;

// Hue in degrees, saturation and value 0..1.
glm::vec3 hsv(glm::ivec3 c) {
    const float r = static_cast<float>(c.x) / 255.0f, g = static_cast<float>(c.y) / 255.0f,
                b = static_cast<float>(c.z) / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float hue = 0.0f;
    if (d > 1e-6f) {
        if (mx == r)
            hue = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
        else if (mx == g)
            hue = 60.0f * ((b - r) / d + 2.0f);
        else
            hue = 60.0f * ((r - g) / d + 4.0f);
    }
    return {hue, mx > 0.0f ? d / mx : 0.0f, mx};
}
bool isCyan(glm::ivec3 c) {  // wrestler 8's tights
    const glm::vec3 p = hsv(c);
    return p.x >= 178.0f && p.x <= 200.0f && p.y > 0.45f && p.z > 0.15f;
}
bool isMagenta(glm::ivec3 c) {  // wrestler 10's mask and trunks
    const glm::vec3 p = hsv(c);
    return p.x >= 312.0f && p.x <= 342.0f && p.y > 0.5f && p.z > 0.2f;
}
bool isHealthRed(glm::ivec3 c) {
    return c.x > 170 && c.y < 80 && c.z < 80;
}
bool isBarYellow(glm::ivec3 c) {
    return c.x > 180 && c.y > 150 && c.z < 90;
}
bool isTitleGold(glm::ivec3 c) {
    return c.x > 200 && c.y > 160 && c.z < 110;
}

// A rectangle of the HUD's layout in screen pixels: centre and size in reference units.
struct Box {
    int x0, y0, x1, y1;
};
Box hudBox(float cx, float cy, float w, float h) {
    return {static_cast<int>((cx - 0.5f * w) * kHudScale),
            static_cast<int>((cy - 0.5f * h) * kHudScale),
            static_cast<int>((cx + 0.5f * w) * kHudScale),
            static_cast<int>((cy + 0.5f * h) * kHudScale)};
}

Image shoot(const std::string& name, const std::string& args) {
    const auto shot = outDir() / (name + ".png");
    std::filesystem::remove(shot);
    // Every shot is a fresh install: a store left by an earlier run would carry its progress
    // (and its count towards the rate prompt) into this one.
    const auto data = outDir() / (name + "-data");
    std::filesystem::remove_all(data);
    const Result r = run(std::string(kWindowedEnv) + "xvfb-run -a -s \"-screen 0 1280x720x24\" " +
                         std::string(TB_RUNNER_PATH) + " --scene GamePlay" + kFighters + args +
                         " --screenshot " + shot.string() + " --data-dir " + data.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("saved " + shot.string()), std::string::npos) << r.out;
    Image img;
    EXPECT_TRUE(img.load(shot)) << shot;
    EXPECT_EQ(img.w, kWidthPx);
    EXPECT_EQ(img.h, kHeightPx);
    return img;
}

// Both fighters in the picture's middle band (its middle third from top to bottom), where the
// camera keeps their bodies; the HUD's bars above and the controls' tops stay out of it.
void expectBothFighters(const Image& img, int y0, int y1, int atLeastPx) {
    const int cyan = img.count(0, y0, img.w, y1, isCyan);
    const int magenta = img.count(0, y0, img.w, y1, isMagenta);
    EXPECT_GT(cyan, atLeastPx) << "the player's cyan tights";
    EXPECT_GT(magenta, atLeastPx) << "the opponent's magenta mask and trunks";
}

// Health and stamina bars at the top, each full at least at its outer end, where what is left
// of it stays.
void expectBars(const Image& img) {
    for (float cx : {480.0f, 1440.0f}) {
        const bool player = cx < 960.0f;
        SCOPED_TRACE(player ? "player's bars" : "opponent's bars");
        auto outerEnd = [&](Box bar) {
            return player ? Box{bar.x0 + 4, bar.y0 + 2, bar.x0 + 44, bar.y1 - 2}
                          : Box{bar.x1 - 44, bar.y0 + 2, bar.x1 - 4, bar.y1 - 2};
        };
        const Box health = outerEnd(hudBox(cx, 1010.0f, 640.0f, 40.0f));
        const int area = (health.x1 - health.x0) * (health.y1 - health.y0);
        EXPECT_GT(img.count(health.x0, health.y0, health.x1, health.y1, isHealthRed),
                  area * 8 / 10);
        const Box stamina = outerEnd(hudBox(cx, 965.0f, 640.0f, 14.0f));
        const int sArea = (stamina.x1 - stamina.x0) * (stamina.y1 - stamina.y0);
        EXPECT_GT(img.count(stamina.x0, stamina.y0, stamina.x1, stamina.y1, isBarYellow),
                  sArea * 8 / 10);
    }
    // And no health bar in the sky between the bars and the fighters: no band of health red as
    // tall as a bar. The ring's red top rope may cross it, a line a few pixels thick.
    int redRows = 0;
    for (int y = 560; y < 620; ++y) redRows += img.count(0, y, img.w, y + 1, isHealthRed) > 200;
    EXPECT_LT(redRows, 8);
}

// The two portraits at the top corners are pictures of the fighters: each shows its wrestler's
// colours (the backdrop and, for the masked man, the mask) and the shading of a face, not a flat
// card.
void expectPortraits(const Image& img) {
    const Box p1 = hudBox(90.0f, 1010.0f, 120.0f, 120.0f);
    const Box e1 = hudBox(1830.0f, 1010.0f, 120.0f, 120.0f);
    const int area = (p1.x1 - p1.x0) * (p1.y1 - p1.y0);
    EXPECT_GT(img.count(p1.x0, p1.y0, p1.x1, p1.y1, isCyan), area / 4) << "the veteran's card";
    EXPECT_GT(img.count(e1.x0, e1.y0, e1.x1, e1.y1, isMagenta), area / 4) << "the masked man's";
    for (const Box& b : {p1, e1}) {
        std::set<int> shades;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                const glm::ivec3 c = img.at(x, y);
                shades.insert((c.x >> 3) << 10 | (c.y >> 3) << 5 | (c.z >> 3));
            }
        EXPECT_GT(shades.size(), 40u) << "a rendered face has many shades";
    }
}

}  // namespace

TEST(FightPicture, AtTheBellBothFightersStandUnderTheBars) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the picture tests need a display";
    const Image img = shoot("fight-start", " --frames 240");
    ASSERT_EQ(img.w, kWidthPx);
    EXPECT_GT(img.colours(), 60u) << "not a blank or one-colour picture";
    expectBars(img);
    expectPortraits(img);
    expectBothFighters(img, kHeightPx / 3, 2 * kHeightPx / 3, 300);
    // The player stands on the left, the opponent on the right.
    EXPECT_GT(img.count(0, 0, kWidthPx / 2, kHeightPx, isCyan),
              img.count(kWidthPx / 2, 0, kWidthPx, kHeightPx, isCyan));
    EXPECT_GT(img.count(kWidthPx / 2, 0, kWidthPx, kHeightPx, isMagenta),
              img.count(0, 0, kWidthPx / 2, kHeightPx, isMagenta));
}

TEST(FightPicture, MidFightBothFightersAndTheHudStayInView) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the picture tests need a display";
    const Image img = shoot("fight-mid", " --autoplay --seed 5 --frames 1500");
    ASSERT_EQ(img.w, kWidthPx);
    EXPECT_GT(img.colours(), 60u);
    expectBars(img);
    expectBothFighters(img, kHeightPx / 3, 2 * kHeightPx / 3, 150);
}

TEST(FightPicture, TheWinPanelShowsItsTitleOverBothFighters) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed; the picture tests need a display";
    // A seed the player wins, and the frame its panel comes up, found headless; the windowed
    // run steps the same fixed frame time, so it reaches the panel on the same frame.
    int seed = 0;
    int frames = 0;
    const std::regex summary("autoplay: winner=Player .* panel=yes frames=(\\d+)");
    for (int s = 1; s <= kWinSeedsToTry && !seed; ++s) {
        std::filesystem::remove_all(outDir() / ("win-seek-" + std::to_string(s)));
        const Result r = run(std::string(TB_RUNNER_PATH) +
                             " --headless --autoplay --until panel --scene GamePlay" + kFighters +
                             " --seed " + std::to_string(s) + " --data-dir " +
                             (outDir() / ("win-seek-" + std::to_string(s))).string());
        std::smatch m;
        if (r.code == 0 && std::regex_search(r.out, m, summary)) {
            seed = s;
            frames = std::stoi(m[1]);
        }
    }
    ASSERT_GT(seed, 0) << "no seed of the first " << kWinSeedsToTry << " wins";
    const Image img =
        shoot("fight-win", " --autoplay --until panel --seed " + std::to_string(seed) +
                               " --frames " + std::to_string(frames));
    ASSERT_EQ(img.w, kWidthPx);
    EXPECT_GT(img.colours(), 40u);
    const Box title = hudBox(960.0f, 820.0f, 900.0f, 120.0f);
    EXPECT_GT(img.count(title.x0, title.y0, title.x1, title.y1, isTitleGold), 800)
        << "YOU WIN in gold";
    EXPECT_EQ(img.count(0, 0, kWidthPx / 4, kHeightPx, isTitleGold), 0) << "and nowhere else";
    // The match screen is gone: no bars at the top.
    const Box bar = hudBox(480.0f, 1010.0f, 640.0f, 40.0f);
    EXPECT_LT(img.count(bar.x0, bar.y0, bar.x1, bar.y1, isHealthRed), 50);
    // The round's end frames the two where they finished, anywhere under the panel.
    expectBothFighters(img, 0, kHeightPx, 150);
}

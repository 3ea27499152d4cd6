// The turnbuckle executable as a user and CI meet it: flags, errors, the event stream and
// its repeatability with a seed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "HeadlessRunner.h"
#include "content/FightAssets.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

struct Result {
    int code = -1;
    std::string out;
};

Result run(const std::string& args, bool withErrors = false) {
    const std::string cmd =
        std::string(TB_RUNNER_PATH) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The exit code and what the run said on stderr (stdout dropped).
Result runForErrors(const std::string& args) {
    const std::string cmd = std::string(TB_RUNNER_PATH) + " " + args + " 2>&1 >/dev/null";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::filesystem::path freshDir(const std::string& name) {
    auto dir = std::filesystem::path(TB_TEST_BINARY_DIR) / "runner" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

int countLines(const std::string& out, const std::string& needle) {
    int n = 0;
    for (std::size_t pos = 0; (pos = out.find(needle, pos)) != std::string::npos; ++pos) ++n;
    return n;
}

}  // namespace

TEST(Runner, BadInputExitsNonZero) {
    const char* bad[] = {"--headless --scene NoSuchScene --frames 1",
                         "--bogus",
                         "--frames",
                         "--frames -3",
                         "--frames ten",
                         "--seed x",
                         "--pref NoEquals",
                         "--window",
                         "--window 1280",
                         "--window 1280x",
                         "--window x720",
                         "--window 0x0",
                         "--window 1280x-720",
                         "--window 63x720",
                         "--window 1280x16385",
                         "--window 12.5x720",
                         "--window 1280X720",
                         "--window 99999999999x720",
                         "--assets ''",
                         "--font ''",
                         "--until Nowhere",
                         "--until",
                         "--route 0",
                         "--route two",
                         "--route 2 --level easy:1"};
    for (const char* args : bad)
        EXPECT_EQ(run(std::string(args) + " --data-dir " + freshDir("bad").string()).code, 2)
            << args;
    const Result window = run("--headless --window 10x10 --frames 1", true);
    EXPECT_EQ(window.code, 2);
    EXPECT_NE(window.out.find("--window needs WIDTHxHEIGHT"), std::string::npos) << window.out;
    const Result help = run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--scene"), std::string::npos);
}

TEST(Runner, DemoPrintsEventsAndRepeatsWithTheSameSeed) {
    const std::string common =
        " --headless --scene Demo --frames 600 --events --seed 9 --pref Coin=750";
    const Result a = run("--data-dir " + freshDir("a").string() + common);
    const Result b = run("--data-dir " + freshDir("b").string() + common);
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(countLines(a.out, "\"event\":\"scene_load\""), 1);
    EXPECT_EQ(countLines(a.out, "\"event\":\"analytics\""), 1);
    EXPECT_GE(countLines(a.out, "\"event\":\"pref_write\""), 2)
        << "the preset and the demo's counter";
    EXPECT_GE(countLines(a.out, "\"event\":\"demo_beat\""), 19) << "a beat every 0.5 s for 10 s";
    EXPECT_EQ(a.out, b.out) << "same scene, same seed: same event stream";

    const Result c =
        run("--data-dir " + freshDir("c").string() +
            " --headless --scene Demo --frames 600 --events --seed 10 --pref Coin=750");
    EXPECT_NE(a.out, c.out) << "another seed draws other numbers";
}

TEST(Runner, StoreKeepsValuesAcrossRuns) {
    const auto dir = freshDir("keep");
    ASSERT_EQ(
        run("--headless --scene Demo --frames 5 --data-dir " + dir.string() + " --pref Music=Off")
            .code,
        0);
    const Result second =
        run("--headless --scene Demo --frames 5 --events --data-dir " + dir.string());
    ASSERT_EQ(second.code, 0);
    // The demo's run counter was written by the first run and is raised by the second.
    EXPECT_NE(second.out.find("\"key\":\"DemoRuns\",\"value\":2"), std::string::npos) << second.out;
}

// Flags a run cannot honour, and runs that did not get where they were asked to go, end with a
// non-zero code and one clear message instead of carrying on as if all were well.
TEST(Runner, RefusedFlagsAndUnreachedGoalsSaySoAndExitNonZero) {
    const struct {
        const char* args;
        int code;
        std::vector<const char*> said;
    } cases[] = {
        {"--headless --scene Demo --frames 1 --pref Coin=99999999999",
         2,
         {"Coin=99999999999", "outside the int range"}},
        {"--headless --scene Demo --frames 1 --pref Coin=-2147483649",
         2,
         {"outside the int range"}},
        {"--headless --scene Demo --frames 1 --screenshot shot.png",
         2,
         {"--screenshot needs a window"}},
        {"--headless --scene Demo --frames 1 --bench", 2, {"--bench needs a window"}},
        {"--headless --scene Demo --frames 30 --until panel",
         1,
         {"--until panel", "no win or fail panel", "30 frames", "scene 'Demo'", "game time 0.5 s"}},
        {"--headless --scene GamePlay --frames 120 --until panel",
         1,
         {"120 frames", "scene 'GamePlay'", "game time 2.0 s", "no knock-out yet"}},
        {"--headless --scene Demo --frames 60 --until MainMenu",
         1,
         {"--until MainMenu", "never loaded", "60 frames", "scene 'Demo'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r =
            runForErrors(std::string(c.args) + " --data-dir " + freshDir("refused").string());
        EXPECT_EQ(r.code, c.code);
        for (const char* part : c.said)
            EXPECT_NE(r.out.find(part), std::string::npos) << part << " in: " << r.out;
    }
    // The edges of the int range still go in as ints.
    const Result edges =
        run("--headless --scene Demo --frames 1 --events --data-dir " + freshDir("edges").string() +
            " --pref Coin=2147483647 --pref Low=-2147483648");
    EXPECT_EQ(edges.code, 0);
    EXPECT_NE(edges.out.find("\"key\":\"Coin\",\"value\":2147483647"), std::string::npos);
    EXPECT_NE(edges.out.find("\"key\":\"Low\",\"value\":-2147483648"), std::string::npos);
}

// A key or value that is not UTF-8 is replaced in the printed events as in the store; the run
// goes on to its end.
TEST(Runner, PrefBytesThatAreNotUtf8DoNotStopAnEventRun) {
    const auto dir = freshDir("utf8");
    const Result r = run("--headless --scene Demo --frames 5 --events --data-dir " + dir.string() +
                         " --pref \"$(printf 'Name\\377=caf\\351')\"");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"key\":\"Name\xef\xbf\xbd\",\"value\":\"caf\xef\xbf\xbd\""),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"event\":\"run_end\""), std::string::npos);
}

namespace {
// Silences the loader's refusals while a test provokes them.
struct QuietLog {
    tb::LogSink previous;
    QuietLog() {
        previous = tb::setLogSink([](tb::LogLevel, const std::string&) {});
    }
    ~QuietLog() { tb::setLogSink(previous); }
};
}  // namespace

// A fight whose animation content did not load has no strikes and would run to the frame cap:
// the run stops as the fight opens, names the file and its fault, and exits non-zero.
TEST(Runner, FightWithoutItsAnimationContentFailsToStart) {
    namespace fs = std::filesystem;
    const fs::path broken = freshDir("broken-fight") / "fight";
    fs::create_directories(broken);
    fs::copy(fs::path(TB_ASSET_DIR) / "animation" / "fight", broken, fs::copy_options::recursive);
    fs::remove(broken / "controllers" / "Combo2_Attacker.json");

    QuietLog quiet;
    tb::Engine engine;
    engine.installModule(std::make_unique<tb::content::FightAssets>(broken));
    tb::app::RunOptions opts;
    opts.headless = true;
    opts.scene = "GamePlay";
    opts.frames = 600;
    opts.dataDir = freshDir("broken-fight-data");
    testing::internal::CaptureStderr();
    const int code = tb::app::runHeadless(opts, engine);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_NE(said.find("the fight cannot start"), std::string::npos) << said;
    EXPECT_NE(said.find("Combo2_Attacker.json"), std::string::npos) << said;
    EXPECT_NE(said.find("not found"), std::string::npos) << said;
    EXPECT_LT(engine.time().frameCount, 3) << "stopped as the fight opened, not at the cap";
}

// The game opens on its start-up scene, at any window size it is given.
TEST(Runner, WithoutASceneTheGameOpensOnTheStartupScene) {
    for (const char* size : {"", " --window 844x390", " --window 2340x1080"}) {
        SCOPED_TRACE(size);
        const Result r =
            run("--headless --frames 3 --events --data-dir " + freshDir("open").string() + size);
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(countLines(r.out, "\"event\":\"scene_load\""), 1);
        EXPECT_NE(r.out.find("\"scene\":\"Startup\""), std::string::npos) << r.out.substr(0, 400);
    }
}

// A route prints a line per fight and a final one; --until ends it at a scene, and a screen the
// route cannot move on from ends it with a non-zero code saying where it stands.
TEST(Runner, TheRouteReportsEachFightAndEndsWhereAskedOrWhereItStuck) {
    const Result full =
        run("--headless --autoplay --route 1 --seed 1 --data-dir " + freshDir("route").string());
    EXPECT_EQ(full.code, 0) << full.out;
    EXPECT_EQ(countLines(full.out, "route fight "), 1) << full.out;
    EXPECT_NE(full.out.find("route fight 1: Easy 1 vs "), std::string::npos) << full.out;
    EXPECT_NE(full.out.find("route done: 1 fights, "), std::string::npos) << full.out;
    EXPECT_NE(full.out.find("wrestlers owned 1/11"), std::string::npos) << full.out;
    EXPECT_EQ(countLines(full.out, "reach"), 1) << "reached Medium, or why not: " << full.out;

    const Result until =
        run("--headless --route 3 --until \"Level Selection\" --events --data-dir " +
            freshDir("route-until").string());
    EXPECT_EQ(until.code, 0) << until.out;
    EXPECT_EQ(countLines(until.out, "route fight "), 0);
    const auto lastLoad = until.out.rfind("\"event\":\"scene_load\"");
    ASSERT_NE(lastLoad, std::string::npos);
    EXPECT_NE(until.out.find("\"scene\":\"Level Selection\"", lastLoad), std::string::npos)
        << "the run ended on the level screen";
    EXPECT_NE(until.out.find("route stopped: the run ended where --until asked"), std::string::npos)
        << until.out;

    const Result stuck =
        run("--headless --route 1 --scene Demo --data-dir " + freshDir("route-stuck").string());
    EXPECT_EQ(stuck.code, 1);
    EXPECT_NE(stuck.out.find("route stopped: stuck in 'Demo' for 60 s; 0 of 1 fights played"),
              std::string::npos)
        << stuck.out;
}

// --pool-events marks each combo blow and adds nothing else to the stream; the blow of every
// combo lands once, on the frame of the receiver's thud on the mat or the one after it.
TEST(Runner, PoolEventsMarkOneBlowPerComboOnTheThudOfTheMat) {
    const std::string common = " --headless --autoplay --scene GamePlay --seed 2 --frames 1300 --events";
    const Result plain = run("--data-dir " + freshDir("pool-plain").string() + common);
    const Result marked = run("--data-dir " + freshDir("pool-marked").string() + common + " --pool-events");
    ASSERT_EQ(plain.code, 0);
    ASSERT_EQ(marked.code, 0);
    std::string withoutMarks;
    int combos = 0, blows = 0;
    bool inCombo = false;
    long long thud = -1;
    int blowsThisCombo = 0;
    auto frameOf = [](const std::string& line) {
        const auto at = line.find("\"frame\":");
        return at == std::string::npos ? -1LL : std::stoll(line.substr(at + 8));
    };
    std::size_t start = 0;
    while (start < marked.out.size()) {
        std::size_t end = marked.out.find('\n', start);
        if (end == std::string::npos) end = marked.out.size();
        const std::string line = marked.out.substr(start, end - start);
        start = end + 1;
        const bool mark = line.find("\"event\":\"pool_change\"") != std::string::npos;
        if (!mark) withoutMarks += line + "\n";
        if (line.find("\"event\":\"combo_start\"") != std::string::npos) {
            inCombo = true;
            thud = -1;
            blowsThisCombo = 0;
        } else if (line.find("\"clip\":\"ground_hit\"") != std::string::npos && inCombo) {
            thud = frameOf(line);
        } else if (mark && inCombo) {
            ++blowsThisCombo;
            ++blows;
            const long long f = frameOf(line);
            EXPECT_TRUE(thud >= 0 && f - thud >= 0 && f - thud <= 1)
                << "blow at frame " << f << ", thud at " << thud;
        } else if (line.find("\"event\":\"combo_end\"") != std::string::npos) {
            inCombo = false;
            ++combos;
            EXPECT_EQ(blowsThisCombo, 1);
        }
    }
    EXPECT_GE(combos, 2) << "the seed's opening minute has combos";
    EXPECT_EQ(blows, combos);
    EXPECT_EQ(withoutMarks, plain.out) << "the marks are the only lines the flag adds";
    EXPECT_EQ(countLines(plain.out, "pool_change"), 0);
}

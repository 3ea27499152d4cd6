/*
 * Checks the services through which the game meets the world outside it: the event file, sponsor
 * breaks, web links, the network and the data directory. Tests steer that world with temporary
 * directories, a recording launcher, probes and a map of environment variables. Time passes only
 * through frames run on an engine or a direct advance, so timings can be worked out exactly. The
 * log sink is shared by the whole process, so tests that count warnings swap it for a limited
 * scope and then put the old one back.
 */
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Links.h"
#include "platform/services/Reachability.h"
#include "platform/services/SponsorBreak.h"
#include "platform/store/DataDir.h"

using namespace tb;

namespace {
// Counts log lines and drops their text. The sink holds this, so the object must not move, and
// nested ones must end in reverse order to restore the right sink.
struct QuietLog {
    int lines = 0;
    LogSink previous;
    QuietLog() {
        previous = setLogSink([this](LogLevel, const std::string&) { ++lines; });
    }
    ~QuietLog() { setLogSink(previous); }
};
}  // namespace

TEST(Analytics, AppendsOneJsonLinePerEventAndEmitsIt) {
    tbtest::TempDir dir;
    Engine e;
    e.events().setRecording(true);
    auto& a = e.module<Analytics>();
    a.attach(e);
    ASSERT_TRUE(a.open(dir.path()));
    // 30 frames of 1/60 s put the clock at 0.5 s, the "t" expected below.
    for (int i = 0; i < 30; ++i) e.runFrame(kHeadlessFrameSec);
    a.CustomEvent("E_LevelStart", "GamePlay", 3);
    a.CustomEvent("E_LevelWin", "GamePlay", 0);

    // Read while the module is still open, so an event has to be in the file once CustomEvent
    // returns, not only after a shutdown.
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // With exceptions off, a malformed line becomes a discarded value. It still counts as a line
    // and then fails the comparisons, without ending the test by a throw.
    for (std::string l; std::getline(in, l);)
        lines.push_back(nlohmann::json::parse(l, nullptr, false));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "E_LevelStart");
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"GamePlay", 3}}));
    EXPECT_NEAR(lines[0]["t"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(lines[1]["event"], "E_LevelWin");
    int emitted = 0;
    for (const auto& l : e.events().recorded())
        emitted += l.find("\"analytics\"") != std::string::npos;
    EXPECT_EQ(emitted, 2);
}

TEST(Analytics, WriteFailureIsReportedOnceAndPlayGoesOn) {
    tbtest::TempDir dir;
    // A directory in the file's place makes opening fail even for root, whom permission bits would
    // not stop.
    std::filesystem::create_directory(dir.path() /
                                      "analytics.jsonl");  // cannot be opened for writing
    Engine e;
    auto& a = e.module<Analytics>();
    // The result is left unchecked, since this test is about the events. The log is counted only
    // from after this call, so the one line expected must come from the three events.
    a.open(dir.path());
    QuietLog log;
    for (int i = 0; i < 3; ++i) a.CustomEvent("M_LevelFail", "GamePlay", i);
    EXPECT_TRUE(a.failing());
    EXPECT_EQ(log.lines, 1);
}

// A link planted where the log goes must not turn events into writes somewhere else.
TEST(Analytics, PlantedSymlinkIsNotFollowed) {
    tbtest::TempDir dir;
    const std::filesystem::path target = dir.path() / "elsewhere.txt";
    { std::ofstream(target) << "precious\n"; }
    std::filesystem::create_symlink(target, dir.path() / "analytics.jsonl");
    Engine e;
    auto& a = e.module<Analytics>();
    // Opening succeeds even with the link there; the refusal comes when an event is written.
    ASSERT_TRUE(a.open(dir.path()));
    QuietLog log;
    a.CustomEvent("E_LevelStart", "GamePlay", 1);
    a.CustomEvent("E_LevelWin", "GamePlay", 1);
    EXPECT_TRUE(a.failing());
    EXPECT_EQ(log.lines, 1) << "refused and said so once";
    std::ifstream in(target);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "precious\n");
    // The link itself is left alone too, neither replaced by a real file nor removed.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "analytics.jsonl"));
}

TEST(SponsorBreak, WatchedToTheEndCompletesOnceEvenWhilePaused) {
    Engine e;
    auto& ad = e.module<SponsorBreak>();
    std::vector<bool> results;
    QuietLog log;
    // A refused Show must not call back either: results is still expected to be empty further
    // down.
    EXPECT_FALSE(ad.Show([&](bool c) { results.push_back(c); }));  // not initialised
    ad.Initialize();
    ASSERT_TRUE(ad.IsReady());
    ASSERT_TRUE(ad.Show([&](bool c) { results.push_back(c); }));
    EXPECT_FALSE(ad.IsReady());
    // Pushes the opposite value, so if this refused callback ever ran, a false would spoil the
    // expected single true.
    EXPECT_FALSE(ad.Show([&](bool c) { results.push_back(!c); }));  // one at a time
    // With game time stopped, the break has to count real time or it would never end.
    e.setTimeScale(0.0f);
    for (int i = 0; i < 290; ++i) e.runFrame(kHeadlessFrameSec);  // 4.83 s of real time
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ad.state().showing);
    EXPECT_NEAR(ad.state().secondsLeft, 5.0f - 290 * kHeadlessFrameSec, 1e-3);
    EXPECT_TRUE(ad.state().canClose);
    // 320 frames in all make 5.33 s, past the 5 s length. The frames left over after the end would
    // reveal a second callback.
    for (int i = 0; i < 30; ++i) e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(ad.state().showing);
    EXPECT_TRUE(ad.IsReady());
}

// Needs no engine: advance moves the break's clock directly. Closing is refused at 0.5 s and
// allowed at 1.5 s, and the refused attempt leaves the break running.
TEST(SponsorBreak, ClosedEarlyReportsNotCompleted) {
    SponsorBreak ad;
    ad.Initialize();
    std::vector<bool> results;
    ASSERT_TRUE(ad.Show([&](bool c) { results.push_back(c); }));
    ad.advance(0.5f);
    EXPECT_FALSE(ad.state().canClose);
    EXPECT_FALSE(ad.Close());  // the close control is not there yet
    ad.advance(1.0f);
    EXPECT_TRUE(ad.Close());
    // Goes far beyond the full length, to show that a closed break does not complete later and add
    // a true.
    ad.advance(10.0f);
    EXPECT_FALSE(ad.Close());
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(Links, OnlyPlainWebLinksReachTheOpenerAsOneArgument) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme may be in any case, but the host may not be empty, even when a port or path
    // follows. Spaces and control characters are refused anywhere, and a leading dash could be
    // taken for an option by the opener.
    const Case cases[] = {
        {"https://example.org/store?id=1&x=2", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/", true},
        {"https://user@example.org:8443/p#frag", true},
        {"https://[::1]:80/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nx", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/;rm -rf ~", false},
        {"https://example.org/$(reboot);rm", true},  // harmless: no shell ever sees it
        {"-flag", false},
        {"--help https://example.org", false},
        {"", false},
    };
    Links links;
    std::vector<std::vector<std::string>> launched;
    // Records the arguments and reports success, so no browser starts during the test.
    links.setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    QuietLog log;
    for (const Case& c : cases) {
        launched.clear();
        EXPECT_EQ(links.Open(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
    // An opener that does not start is a failure, not a success.
    links.setLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(links.Open("https://example.org"));
}

TEST(Reachability, AsksTheNetworkStackOrTheInjectedProbe) {
    Engine e;
    auto& r = e.module<Reachability>();
    const bool a = r.IsReachable();
    // Compared with the interface query and not with a fixed value, so the test passes on a
    // machine with or without a network.
    EXPECT_EQ(a, Reachability::hasUpInterface());
    r.setProbe([] { return false; });
    EXPECT_FALSE(r.IsReachable());
    r.setProbe([] { return true; });
    EXPECT_TRUE(r.IsReachable());
}

TEST(DataDir, FollowsXdgThenHomeThenTheWorkingDirectory) {
    struct Case {
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    // An empty XDG_DATA_HOME counts as unset. The closing slash is part of the expected value, as
    // paths with and without one compare unequal; joining with "" adds it to the working
    // directory.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/turnbuckle/"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/turnbuckle/"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/turnbuckle/"},
        {{}, std::filesystem::current_path() / ""},
    };
    QuietLog log;
    for (const Case& c : cases) {
        // Answers like getenv: null for an unset name, an empty string for one set to nothing. The
        // pointer stays valid because it points into the case's own map.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(defaultDataDir(env), c.expected);
    }
    EXPECT_EQ(log.lines, 1);  // only the last falls back, with a warning
}

/*
 * Checks when preference writes reach the disk and the event stream. Each test drives the
 * Preferences module of an Engine, and most checks of saved values load a separate PrefStore from
 * the same temporary directory, so they see the disk and not the module's memory. A save can come
 * from the end of a frame, an explicit Save or the engine's shutdown, and looking at the disk
 * between steps tells these apart. Tests that read events switch recording on before they open the
 * module.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/Preferences.h"

using namespace tb;

namespace {

// Writes during its updates, as screen controllers do, and looks at the disk meanwhile.
class Writer : public Component {
  public:
    int writesPerUpdate = 0;
    bool lateWrite = false;
    int frame = 0;
    // Starts at -1, so the 0 that the first test expects can only come from a LateUpdate that ran
    // and found no K0 on disk.
    int onDiskDuringLateUpdate = -1;
    std::filesystem::path dir;

    // Values carry the frame and the index: frame 2 with i = 1 writes K1 = 2 * 10 + 1 = 21, so a
    // stale value on disk shows which frame it came from.
    void Update() override {
        ++frame;
        auto& p = engine().module<Preferences>();
        for (int i = 0; i < writesPerUpdate; ++i) {
            std::string key = "K";  // appended: GCC 12 -O3 misreads "K" + string as an overlap
            key += std::to_string(i);
            p.SetInt(key, frame * 10 + i);
        }
    }
    // The late write comes before the look at the disk, so a module that saved on each write would
    // already show this frame's K0 here.
    void LateUpdate() override {
        if (lateWrite) engine().module<Preferences>().SetString("Late", std::to_string(frame));
        PrefStore disk;
        disk.open(dir);
        onDiskDuringLateUpdate = disk.getInt("K0");
    }
};

int diskInt(const std::filesystem::path& dir, const char* key) {
    PrefStore s;
    s.open(dir);
    return s.getInt(key);
}

}  // namespace

TEST(Preferences, WritesReachTheDiskAtTheEndOfTheirFrameOneSaveAFrame) {
    tbtest::TempDir dir;
    Engine e;
    auto& prefs = e.module<Preferences>();
    ASSERT_TRUE(prefs.open(dir.path()));
    Writer* w = nullptr;
    e.registerScene("s", [&](Scene& s) {
        SceneBuilder b(s);
        w = &b.entity("w").add<Writer>([&](Writer& c) {
            c.writesPerUpdate = 3;
            c.lateWrite = true;
            c.dir = dir.path();
        });
    });
    ASSERT_TRUE(e.loadSceneNow("s"));

    e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(w->onDiskDuringLateUpdate, 0);  // not yet: the save waits for the frame's end
    EXPECT_EQ(diskInt(dir.path(), "K0"), 10);
    EXPECT_EQ(diskInt(dir.path(), "K2"), 12);
    EXPECT_EQ(prefs.savesDone(), 1);  // four writes, one save

    e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(prefs.savesDone(), 2);
    EXPECT_EQ(diskInt(dir.path(), "K1"), 21);

    // A frame without writes saves nothing; rewriting the same value is not a change either.
    w->writesPerUpdate = 0;
    w->lateWrite = false;
    e.runFrame(kHeadlessFrameSec);
    // Frame 2 left K0 at 2 * 10 + 0 = 20, so this repeats the stored value and savesDone must stay
    // at 2.
    prefs.SetInt("K0", 20);
    e.runFrame(kHeadlessFrameSec);
    EXPECT_EQ(prefs.savesDone(), 2);
}

TEST(Preferences, ExplicitSaveAndShutdownPersistAndEveryWriteIsAnEvent) {
    tbtest::TempDir dir;
    {
        Engine e;
        e.events().setRecording(true);
        auto& prefs = e.module<Preferences>();
        prefs.open(dir.path());
        prefs.attach(e);
        prefs.SetInt("Coin", 500);
        prefs.Save();
        EXPECT_EQ(diskInt(dir.path(), "Coin"), 500);
        prefs.SetString("Music", "On");
        prefs.SetInt("Coin", 800);
        // Neither a Save nor a frame's end has come since the second Coin write, so the disk still
        // holds the first.
        EXPECT_EQ(diskInt(dir.path(), "Coin"), 500);
        e.shutdown();
        EXPECT_EQ(diskInt(dir.path(), "Coin"), 800);

        std::vector<nlohmann::json> writes;
        for (const auto& line : e.events().recorded()) {
            // With exceptions off, a line that is not JSON comes back as a discarded value, which
            // the next check turns into a test failure.
            auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(j.is_discarded());
            if (j["event"] == "pref_write") writes.push_back(j);
        }
        ASSERT_EQ(writes.size(), 3u);
        EXPECT_EQ(writes[0]["key"], "Coin");
        EXPECT_EQ(writes[0]["value"], 500);
        EXPECT_EQ(writes[1]["key"], "Music");
        EXPECT_EQ(writes[1]["value"], "On");
    }
    PrefStore s;
    s.open(dir.path());
    EXPECT_EQ(s.getString("Music"), "On");
}

// With no directory opened, values live in memory: a frame's end and an explicit Save both pass
// without counting as a save, and the value can still be read.
TEST(Preferences, InMemoryBeforeOpen) {
    Engine e;
    auto& prefs = e.module<Preferences>();
    prefs.SetInt("Mode", 2);
    e.runFrame(kHeadlessFrameSec);
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("Mode"), 2);
    EXPECT_EQ(prefs.GetInt("Missing", -1), -1);
    EXPECT_EQ(prefs.savesDone(), 0);
}

TEST(Preferences, RecoveredStoreIsReportedOnceAsAnEvent) {
    tbtest::TempDir dir;
    { std::ofstream(dir.path() / "prefs.store") << "TBPREFS 1 99 0000"; }
    // The old sink is kept and put back below. No ASSERT may stand between the two calls, as a
    // failing one returns at once and would leave the silent sink in place for later tests.
    LogSink old = setLogSink([](LogLevel, const std::string&) {});
    Engine e;
    e.events().setRecording(true);
    auto& prefs = e.module<Preferences>();
    prefs.open(dir.path());
    // Three frames, so that a report repeated each frame would push the count past one.
    for (int i = 0; i < 3; ++i) e.runFrame(kHeadlessFrameSec);
    setLogSink(old);
    int count = 0;
    for (const auto& line : e.events().recorded())
        if (line.find("\"store_recovered\"") != std::string::npos) {
            ++count;
            EXPECT_NE(line.find("prefs.store.damaged-"), std::string::npos) << line;
        }
    EXPECT_EQ(count, 1);
}

// Bytes that are not UTF-8 (a key or value typed on the command line) are replaced alike in the
// event stream and on disk; neither the write's event nor the save may throw.
TEST(Preferences, BytesThatAreNotUtf8ReachTheEventsAndTheDiskReplaced) {
    tbtest::TempDir dir;
    const std::string badKey = "Key\xff\xfe";
    const std::string badValue = "caf\xe9 \xc3";  // a Latin-1 byte and a cut-off sequence
    Engine e;
    e.events().setRecording(true);
    auto& prefs = e.module<Preferences>();
    ASSERT_TRUE(prefs.open(dir.path()));
    prefs.attach(e);
    ASSERT_NO_THROW(prefs.SetString(badKey, badValue));
    // The bad text serves as a key too. By default nlohmann::json throws when it dumps a string
    // that is not UTF-8, so a byte left unreplaced could surface here as an exception.
    ASSERT_NO_THROW(prefs.SetInt(badValue, 7));
    prefs.Save();

    std::vector<nlohmann::json> writes;
    for (const auto& line : e.events().recorded()) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        if (j["event"] == "pref_write") writes.push_back(j);
    }
    ASSERT_EQ(writes.size(), 2u);
    PrefStore disk;
    disk.open(dir.path());
    ASSERT_EQ(disk.loadStatus().outcome, PrefLoadOutcome::Loaded);
    // The event names the key and value as the store keeps them.
    const std::string key = writes[0]["key"];
    const std::string value = writes[0]["value"];
    EXPECT_NE(key.find("\xef\xbf\xbd"), std::string::npos) << "U+FFFD in place of the bad bytes";
    EXPECT_EQ(key.rfind("Key", 0), 0u);
    EXPECT_EQ(disk.getString(key), value);
    EXPECT_EQ(value.rfind("caf\xef\xbf\xbd", 0), 0u);
    EXPECT_EQ(disk.getInt(writes[1]["key"].get<std::string>()), 7);
}

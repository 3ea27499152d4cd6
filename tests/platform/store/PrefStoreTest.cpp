#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}
std::vector<std::string> namesContaining(const fs::path& dir, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// Counts log lines while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = setLogSink([this](LogLevel, const std::string& t) { lines.push_back(t); });
    }
    ~LogCapture() { setLogSink(previous); }
};

// Real files, with one step of a save made to fail, or made the last thing the process
// does before the power goes. On a cut, data written but not yet flushed is torn in half,
// as the page cache would lose it.
class FaultOps : public PosixFileOps {
  public:
    enum class Mode { None, FailAt, CutAfter };
    Mode mode = Mode::None;
    int target = 0;  // 1-based index of the step among create/write/fsync/close/rename/fsyncDir
    int steps = 0;
    bool triggered = false;
    bool dead = false;

    void arm(Mode m, int step) {
        mode = m;
        target = step;
        steps = 0;
        triggered = false;
        dead = false;
    }

    Handle create(const fs::path& p) override {
        if (!step()) return -1;
        const Handle h = PosixFileOps::create(p);
        if (h >= 0) paths_[h] = p;
        return after(h >= 0) ? h : -1;
    }
    bool write(Handle h, std::string_view b) override {
        if (!step()) return false;
        const bool ok = PosixFileOps::write(h, b);
        unsynced_.insert(paths_[h]);
        return after(ok);
    }
    bool fsync(Handle h) override {
        if (!step()) return false;
        const bool ok = PosixFileOps::fsync(h);
        if (ok) unsynced_.erase(paths_[h]);
        return after(ok);
    }
    bool close(Handle h) override {
        if (dead) return false;  // the descriptor dies with the process
        if (!step()) {
            PosixFileOps::close(h);
            return false;
        }
        return after(PosixFileOps::close(h));
    }
    bool rename(const fs::path& from, const fs::path& to) override {
        if (!step()) return false;
        const bool ok = PosixFileOps::rename(from, to);
        if (ok && unsynced_.erase(from)) unsynced_.insert(to);
        return after(ok);
    }
    bool fsyncDir(const fs::path& d) override {
        if (!step()) return false;
        return after(PosixFileOps::fsyncDir(d));
    }
    bool remove(const fs::path& p) override { return !dead && PosixFileOps::remove(p); }
    std::string lastError() const override {
        return injected_ ? "injected fault" : PosixFileOps::lastError();
    }

  private:
    // False when this step must not run.
    bool step() {
        injected_ = dead;
        if (dead) return false;
        ++steps;
        if (mode == Mode::FailAt && steps == target) {
            triggered = true;
            injected_ = true;
            return false;
        }
        return true;
    }
    bool after(bool ok) {
        if (mode == Mode::CutAfter && steps == target && !dead) {
            triggered = true;
            dead = true;
            for (const auto& p : unsynced_)
                if (fs::exists(p)) fs::resize_file(p, fs::file_size(p) / 2);
        }
        return ok;
    }
    std::map<Handle, fs::path> paths_;
    std::set<fs::path> unsynced_;
    bool injected_ = false;
};

void fillOld(PrefStore& s) {
    s.setInt("Coin", 500);
    s.setInt("E_UnlockLevel", 3);
    s.setString("Music", "On");
}
void fillNew(PrefStore& s) {
    s.setInt("Coin", 42);
    s.setInt("P2", 0);
    s.setString("Music", "Off");
    s.setString("Enemy1", "E4");
}

}  // namespace

TEST(PrefStore, AbsentKeysReadZeroEmptyOrDefaultAndKeysAreCaseSensitive) {
    PrefStore s;
    EXPECT_EQ(s.getInt("Coin"), 0);
    EXPECT_EQ(s.getInt("Coin", 7), 7);
    EXPECT_EQ(s.getString("Music"), "");
    s.setInt("music", 1);
    s.setString("Music", "Off");
    EXPECT_EQ(s.getInt("music"), 1);
    EXPECT_EQ(s.getInt("Music"), 0);  // ints and strings are separate
    EXPECT_EQ(s.getString("Music"), "Off");
    EXPECT_EQ(s.getString("music"), "");
    EXPECT_EQ(s.getInt("music", 9), 1);
}

TEST(PrefStore, RoundTripsThroughTheFileByteStably) {
    tbtest::TempDir dir;
    PrefStore a;
    ASSERT_TRUE(a.open(dir.path()));
    EXPECT_EQ(a.loadStatus().outcome, PrefLoadOutcome::FreshInstall);
    a.setString("Enemy2", "No_Enemy");
    a.setInt("Coin", -3);
    a.setInt("zz", 2147483647);
    a.setString("quote", "a \"b\"\n\\ é");
    ASSERT_TRUE(a.save());

    PrefStore b;
    ASSERT_TRUE(b.open(dir.path()));
    EXPECT_EQ(b.loadStatus().outcome, PrefLoadOutcome::Loaded);
    EXPECT_EQ(b.getInt("Coin"), -3);
    EXPECT_EQ(b.getInt("zz"), 2147483647);
    EXPECT_EQ(b.getString("quote"), "a \"b\"\n\\ é");
    EXPECT_EQ(b.getString("Enemy2"), "No_Enemy");

    // The same values set in another order save the same bytes.
    PrefStore c;
    c.setInt("zz", 2147483647);
    c.setString("quote", "a \"b\"\n\\ é");
    c.setInt("Coin", -3);
    c.setString("Enemy2", "No_Enemy");
    EXPECT_EQ(c.serialize(), slurp(a.storePath()));
    EXPECT_TRUE(namesContaining(dir.path(), "tmp").empty());
}

// A header and checksum that are right, over bodies that are not a store.
TEST(PrefStore, WellFramedBodiesOfTheWrongShapeAreRejected) {
    const char* bodies[] = {
        R"({"ints":{"a":"1"},"strings":{}})",
        R"({"ints":{},"strings":{"a":1}})",
        R"({"ints":{"a":1.5},"strings":{}})",
        R"({"ints":{"a":2147483648},"strings":{}})",
        R"({"ints":{"a":-2147483649},"strings":{}})",
        R"({"ints":{}})",
        R"({"ints":{},"strings":{},"x":1})",
        R"([1,2])",
        R"({"ints":[],"strings":{}})",
        R"({"ints":{},"strings":{})",
    };
    for (const char* body : bodies) {
        const std::string b = body;
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", crc32Of(b));
        const std::string file = "TBPREFS 1 " + std::to_string(b.size()) + " " + crc + "\n" + b;
        std::string fault;
        EXPECT_FALSE(PrefStore::parse(file, &fault)) << body;
        EXPECT_FALSE(fault.empty()) << body;
    }
    const std::string ok = R"({"ints":{"a":-2147483648},"strings":{"s":""}})";
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", crc32Of(ok));
    EXPECT_TRUE(PrefStore::parse("TBPREFS 1 " + std::to_string(ok.size()) + " " + crc + "\n" + ok,
                                 nullptr));
}

// Which copy a load uses for each state the disk can be in.
TEST(PrefStore, LoadPicksTheSoundCopyForEveryDiskState) {
    enum Copy { None, Good, Damaged };
    struct Case {
        Copy store, backup;
        PrefLoadOutcome outcome;
        int coin;  // expected Coin after the load
        std::size_t keptAside;
    };
    const Case cases[] = {
        {None, None, PrefLoadOutcome::FreshInstall, 0, 0},
        {None, Good, PrefLoadOutcome::FromBackup, 111, 0},
        {None, Damaged, PrefLoadOutcome::FreshAfterDamage, 0, 1},
        {Good, None, PrefLoadOutcome::Loaded, 222, 0},
        {Good, Good, PrefLoadOutcome::Loaded, 222, 0},
        {Good, Damaged, PrefLoadOutcome::Loaded, 222, 0},
        {Damaged, None, PrefLoadOutcome::FreshAfterDamage, 0, 1},
        {Damaged, Good, PrefLoadOutcome::FromBackup, 111, 1},
        {Damaged, Damaged, PrefLoadOutcome::FreshAfterDamage, 0, 2},
    };
    PrefStore maker;
    maker.setInt("Coin", 111);
    const std::string backupBytes = maker.serialize();
    maker.setInt("Coin", 222);
    const std::string storeBytes = maker.serialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "store " << c.store << " backup " << c.backup);
        tbtest::TempDir dir;
        if (c.store != None)
            spit(dir.path() / "prefs.store",
                 c.store == Good ? storeBytes : storeBytes.substr(0, 20));
        if (c.backup != None)
            spit(dir.path() / "prefs.store.bak",
                 c.backup == Good ? backupBytes : "TBPREFS 1 3 00000000\n{}}");
        LogCapture log;
        PrefStore s;
        ASSERT_TRUE(s.open(dir.path()));
        EXPECT_EQ(s.loadStatus().outcome, c.outcome);
        EXPECT_EQ(s.getInt("Coin"), c.coin);
        EXPECT_EQ(namesContaining(dir.path(), "damaged-").size(), c.keptAside);
        EXPECT_EQ(log.lines.size(), s.loadStatus().recovered() ? 1u : 0u);
        if (s.loadStatus().recovered()) {
            EXPECT_THAT(log.lines[0], ::testing::HasSubstr("prefs.store"));
            EXPECT_FALSE(s.loadStatus().fault.empty());
        }
    }
}

// Every way a crash can tear the file or the disk can flip a bit: never a crash, always the
// backup (or an empty store without one), the damaged file kept aside byte for byte, one report.
TEST(PrefStore, TruncatedOrBitFlippedStoreFallsBackAndIsKeptAside) {
    PrefStore maker;
    fillOld(maker);
    const std::string backupBytes = maker.serialize();
    fillNew(maker);
    const std::string good = maker.serialize();

    std::vector<std::string> damaged;
    for (std::size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string d = good;
            d[i] = static_cast<char>(d[i] ^ (1 << bit));
            damaged.push_back(d);
        }

    tbtest::TempDir dir;
    for (bool withBackup : {true, false}) {
        for (std::size_t k = 0; k < damaged.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << "case " << k << " backup " << withBackup);
            for (const auto& name : namesContaining(dir.path(), "prefs"))
                fs::remove(dir.path() / name);
            spit(dir.path() / "prefs.store", damaged[k]);
            if (withBackup) spit(dir.path() / "prefs.store.bak", backupBytes);
            LogCapture log;
            PrefStore s;
            s.open(dir.path());
            ASSERT_EQ(s.loadStatus().outcome,
                      withBackup ? PrefLoadOutcome::FromBackup : PrefLoadOutcome::FreshAfterDamage);
            ASSERT_EQ(s.serialize(), withBackup ? backupBytes : PrefStore().serialize());
            ASSERT_EQ(log.lines.size(), 1u);
            const auto kept = namesContaining(dir.path(), "damaged-");
            ASSERT_EQ(kept.size(), 1u);
            ASSERT_EQ(s.loadStatus().keptAsName, kept[0]);
            ASSERT_EQ(slurp(dir.path() / kept[0]), damaged[k]);
            ASSERT_FALSE(fs::exists(dir.path() / "prefs.store"));
        }
    }
}

// A save that fails at any one step leaves the old store on disk (or the new one when only the
// final directory flush failed), keeps every value in memory, cleans up, and says so once.
TEST(PrefStore, SaveFailingAtAnyStepLeavesAWholeStore) {
    PrefStore ref;
    fillOld(ref);
    const std::string oldBytes = ref.serialize();
    fillNew(ref);
    const std::string newBytes = ref.serialize();

    int stepsTried = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(::testing::Message() << "failing step " << step);
        tbtest::TempDir dir;
        auto ops = std::make_shared<FaultOps>();
        PrefStore s(ops);
        ASSERT_TRUE(s.open(dir.path()));
        fillOld(s);
        ASSERT_TRUE(s.save());
        fillNew(s);
        ops->arm(FaultOps::Mode::FailAt, step);
        LogCapture log;
        const bool saved = s.save();
        if (!ops->triggered) {
            EXPECT_TRUE(saved);
            break;
        }
        ++stepsTried;
        EXPECT_FALSE(saved);
        EXPECT_TRUE(s.lastSaveFailed());
        EXPECT_EQ(s.serialize(), newBytes);  // memory keeps what the game set
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(namesContaining(dir.path(), "tmp").empty());

        PrefStore reader;
        reader.open(dir.path());
        const std::string onDisk = reader.serialize();
        EXPECT_TRUE(onDisk == oldBytes || onDisk == newBytes);

        // The failure is reported once per streak, and the next save tries again.
        ops->arm(FaultOps::Mode::FailAt, 1);
        EXPECT_FALSE(s.save());
        EXPECT_EQ(log.lines.size(), 1u);
        ops->arm(FaultOps::Mode::None, 0);
        EXPECT_TRUE(s.save());
        EXPECT_FALSE(s.lastSaveFailed());
        PrefStore after;
        after.open(dir.path());
        EXPECT_EQ(after.serialize(), newBytes);
    }
    EXPECT_EQ(stepsTried, 12);  // create, write, fsync, close, rename, flush dir; backup then store
}

// The process dies right after each step (a power cut): the next start finds the old or the
// new store, complete, never a mix and never empty.
TEST(PrefStore, PowerCutAfterAnyStepLeavesOldOrNewStore) {
    PrefStore ref;
    fillOld(ref);
    const std::string oldBytes = ref.serialize();
    fillNew(ref);
    const std::string newBytes = ref.serialize();
    ref.setInt("Coin", 7);
    const std::string thirdBytes = ref.serialize();

    LogCapture quiet;
    // Two saves in a row, so the cut can land while the backup holds an older store too.
    for (int save = 2; save <= 3; ++save) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(::testing::Message() << "save " << save << " cut after step " << step);
            tbtest::TempDir dir;
            auto ops = std::make_shared<FaultOps>();
            {
                PrefStore s(ops);
                ASSERT_TRUE(s.open(dir.path()));
                fillOld(s);
                ASSERT_TRUE(s.save());
                fillNew(s);
                if (save == 3) {
                    ASSERT_TRUE(s.save());
                    s.setInt("Coin", 7);
                }
                ops->arm(FaultOps::Mode::CutAfter, step);
                s.save();
            }
            if (!ops->triggered) break;
            PrefStore reader;
            reader.open(dir.path());
            const std::string onDisk = reader.serialize();
            if (save == 2)
                EXPECT_TRUE(onDisk == oldBytes || onDisk == newBytes);
            else
                EXPECT_TRUE(onDisk == newBytes || onDisk == thirdBytes);
            EXPECT_NE(onDisk, PrefStore().serialize());
        }
    }
}

TEST(PrefStore, ReadOnlyDirectoryKeepsOldValuesAndPlayGoesOn) {
    tbtest::TempDir dir;
    {
        PrefStore s;
        s.open(dir.path());
        fillOld(s);
        ASSERT_TRUE(s.save());
    }
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec);
    // As root the mode bits do not stop writes; then the file system's refusal is injected.
    const bool modeBitsBite = ::access(dir.path().c_str(), W_OK) != 0;
    auto ops = std::make_shared<FaultOps>();
    if (!modeBitsBite) ops->arm(FaultOps::Mode::FailAt, 1);
    PrefStore s(ops);
    s.open(dir.path());
    ASSERT_EQ(s.getInt("Coin"), 500);
    s.setInt("Coin", 900);
    LogCapture log;
    EXPECT_FALSE(s.save());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(s.getInt("Coin"), 900);
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    PrefStore reader;
    reader.open(dir.path());
    EXPECT_EQ(reader.getInt("Coin"), 500);
    EXPECT_EQ(reader.getString("Music"), "On");
}

// Saves killed mid-write leave their temp files; the next start removes those, but never the
// temp of a save that another running process is still writing.
TEST(PrefStore, TempsOfKilledSavesAreRemovedAtStartButNotThoseOfALiveWriter) {
    tbtest::TempDir dir;
    {
        PrefStore s;
        s.open(dir.path());
        fillOld(s);
        ASSERT_TRUE(s.save());
    }
    // A writer that has exited (reaped, so its id is free) and one that still runs.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::close(pipeFds[1]);
        char c;
        while (::read(pipeFds[0], &c, 1) < 0) {
        }
        ::_exit(0);
    }
    ::close(pipeFds[0]);

    auto temp = [&](pid_t pid, int n) {
        return "prefs.store.tmp-" + std::to_string(pid) + "-" + std::to_string(n) +
               "-1767225600123456789";
    };
    const std::string half = PrefStore().serialize().substr(0, 10);
    const std::vector<std::string> stale = {temp(gone, 0), temp(gone, 1), temp(::getpid(), 4)};
    const std::vector<std::string> kept = {temp(live, 2),
                                           // not names a save makes: not ours to judge
                                           "prefs.store.tmp-notes", "prefs.store.tmp-12-x-3",
                                           "prefs.store.tmp-" + std::to_string(gone)};
    for (const auto& n : stale) spit(dir.path() / n, half);
    for (const auto& n : kept) spit(dir.path() / n, half);

    LogCapture log;
    PrefStore s;
    ASSERT_TRUE(s.open(dir.path()));
    EXPECT_EQ(s.loadStatus().outcome, PrefLoadOutcome::Loaded);
    EXPECT_EQ(s.getInt("Coin"), 500);
    EXPECT_EQ(s.staleTempsRemoved(), 3);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir.path() / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir.path() / n)) << n;
    EXPECT_EQ(log.lines.size(), 1u) << "one line says what was cleaned";
    // The store still saves beside the live writer's temp.
    s.setInt("Coin", 9);
    EXPECT_TRUE(s.save());

    // Once that writer is gone too, its temp goes at the next start.
    ::close(pipeFds[1]);
    ASSERT_EQ(::waitpid(live, nullptr, 0), live);
    PrefStore again;
    again.open(dir.path());
    EXPECT_EQ(again.staleTempsRemoved(), 1);
    EXPECT_FALSE(fs::exists(dir.path() / temp(live, 2)));
    EXPECT_EQ(again.getInt("Coin"), 9);
    EXPECT_EQ(namesContaining(dir.path(), "tmp").size(), 3u);
}

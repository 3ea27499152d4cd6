/*
 * Keeps integer and string preferences in memory and on disk, as a one-line header plus a JSON
 * body guarded by length and CRC-32. open must come before save: it clears old temporary files,
 * then loads the store or, failing that, its backup. The setters change only data_; save
 * serializes it, writes lastGoodOnDisk_ to the backup, then replaces the store. lastGoodOnDisk_
 * links the two halves: it holds the bytes last loaded or saved, which become the next backup.
 */
#include "platform/store/PrefStore.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace tb {
namespace {

// Entry i is byte i pushed through eight shift steps of the reflected CRC-32 polynomial, so
// crc32Of can take a whole byte per lookup. For i = 128 seven plain shifts bring c to 1, and the
// eighth step gives 0xEDB88320.
constexpr std::array<unsigned, 256> makeCrcTable() {
    std::array<unsigned, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<unsigned, 256> kCrcTable = makeCrcTable();

std::string hex8(unsigned v) {
    static const char* digits = "0123456789abcdef";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = digits[v & 0xFu];
    return s;
}

// Only the canonical spelling is accepted, so any flipped bit in the header is noticed.
std::optional<unsigned long long> parseDecimal(std::string_view s) {
    // At most 999999999999 gets through, far below the type's limit, so the loop cannot overflow.
    if (s.empty() || s.size() > 12) return std::nullopt;
    // A lone 0 is valid, 07 is not.
    if (s.size() > 1 && s[0] == '0') return std::nullopt;
    unsigned long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    return v;
}

// Accepts just what hex8 writes: eight digits, lowercase. Uppercase is refused because a and A
// differ by one bit, and such a flip should count as damage.
std::optional<unsigned> parseHex8(std::string_view s) {
    if (s.size() != 8) return std::nullopt;
    unsigned v = 0;
    for (char c : s) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
        v = (v << 4) | d;
    }
    return v;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string tempPrefix() {
    return std::string(kPrefStoreFileName) + ".tmp-";
}

// The writer's process id from a temp name made by uniqueTempPath ("<prefix><pid>-<n>-<ns>");
// nothing for any other name, which is left alone.
std::optional<pid_t> tempWriter(std::string_view name) {
    const std::string prefix = tempPrefix();
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    std::array<std::string_view, 3> parts;
    // Each part but the last must end at a dash, and the last must hold none. 1234-0-99 splits
    // into 1234, 0 and 99; 1234-0 fails at the second part and 1234-0-99-5 at the third.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dash = name.find('-');
        const bool last = i + 1 == parts.size();
        if (last != (dash == std::string_view::npos)) return std::nullopt;
        parts[i] = name.substr(0, dash);
        if (!last) name.remove_prefix(dash + 1);
    }
    for (std::string_view p : parts)
        if (p.empty() || p.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
    // Ten digits are enough for INT_MAX (2147483647) and keep stoull from throwing.
    if (parts[0].size() > 10) return std::nullopt;
    const unsigned long long pid = std::stoull(std::string(parts[0]));
    // Zero must not reach kill, where it means the caller's whole process group.
    if (pid == 0 || pid > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// Whether a save of process `pid` may still be writing. Saves of this process run to their
// end on the main thread, so none is in flight while the store opens: a temp with our own id
// was left by an earlier process that had the same id.
bool writerMayBeAlive(pid_t pid) {
    if (pid == ::getpid()) return false;
    // Signal 0 delivers nothing and only tests for the process. Failure with EPERM still proves
    // that it exists, so of the errors just ESRCH counts as gone.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

const char* outcomeText(PrefLoadOutcome o) {
    switch (o) {
        case PrefLoadOutcome::Loaded:
            return "loaded";
        case PrefLoadOutcome::FreshInstall:
            return "fresh install";
        case PrefLoadOutcome::FromBackup:
            return "recovered from the backup";
        case PrefLoadOutcome::FreshAfterDamage:
            return "no sound copy left, starting from empty";
    }
    return "";
}

}  // namespace

// The low byte of c, mixed with the input byte, picks a table entry while the rest of c shifts
// down. Empty input gives 0, since the start value and the final XOR cancel out.
unsigned crc32Of(std::string_view bytes) {
    unsigned c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

PrefStore::PrefStore(std::shared_ptr<FileOps> ops)
    : ops_(ops ? std::move(ops) : std::make_shared<PosixFileOps>()) {}

int PrefStore::getInt(std::string_view key, int def) const {
    auto it = data_.ints.find(key);
    return it == data_.ints.end() ? def : it->second;
}

std::string PrefStore::getString(std::string_view key) const {
    auto it = data_.strings.find(key);
    return it == data_.strings.end() ? std::string() : it->second;
}

// True means the data changed, in memory only until save. A new key counts even when v equals the
// default a reader passes to getInt.
bool PrefStore::setInt(std::string_view key, int v) {
    auto it = data_.ints.find(key);
    if (it != data_.ints.end()) {
        if (it->second == v) return false;
        it->second = v;
        return true;
    }
    data_.ints.emplace(std::string(key), v);
    return true;
}

bool PrefStore::setString(std::string_view key, std::string v) {
    auto it = data_.strings.find(key);
    if (it != data_.strings.end()) {
        if (it->second == v) return false;
        it->second = std::move(v);
        return true;
    }
    data_.strings.emplace(std::string(key), std::move(v));
    return true;
}

std::string PrefStore::serialize() const {
    nlohmann::json body = {{"ints", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (const auto& [k, v] : data_.ints) body["ints"][k] = v;
    for (const auto& [k, v] : data_.strings) body["strings"][k] = v;
    // nlohmann's objects are sorted maps, so the text is byte-stable. Invalid UTF-8 in a
    // string is replaced rather than allowed to abort the save.
    const std::string text = jsonText(body);
    std::string out;
    out.reserve(text.size() + 40);
    out += kPrefStoreMagic;
    out += ' ';
    out += std::to_string(kPrefStoreFormatVersion);
    out += ' ';
    out += std::to_string(text.size());
    out += ' ';
    out += hex8(crc32Of(text));
    out += '\n';
    out += text;
    return out;
}

// Checks run from the outside in: header shape, magic, version, length, checksum, then JSON. One
// failure rejects the whole file, so the caller never gets partly read values. fault may be null
// and is written only on failure.
std::optional<PrefStore::Parsed> PrefStore::parse(std::string_view file, std::string* fault) {
    auto bad = [&](std::string why) -> std::optional<Parsed> {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    const std::size_t nl = file.find('\n');
    if (nl == std::string_view::npos) return bad("no complete header line (empty or torn file)");
    const std::string_view header = file.substr(0, nl);
    const std::string_view body = file.substr(nl + 1);

    std::array<std::string_view, 4> parts;
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Three fields need a space after them and the fourth must hold none. A doubled space is
        // therefore malformed: it yields an empty field and pushes a space into the last one.
        const std::size_t sp = header.find(' ', at);
        const bool last = i + 1 == parts.size();
        if (last ? sp != std::string_view::npos : sp == std::string_view::npos)
            return bad("malformed header line");
        parts[i] = header.substr(at, last ? std::string_view::npos : sp - at);
        at = sp + 1;
    }
    if (parts[0] != kPrefStoreMagic) return bad("bad magic word (not a preference store)");
    if (parts[1] != std::to_string(kPrefStoreFormatVersion))
        return bad("unsupported format version '" + std::string(parts[1]) + "'");
    const auto length = parseDecimal(parts[2]);
    if (!length) return bad("malformed body length");
    // Tested before the checksum so that a truncated file is reported as torn: a header saying 120
    // with 80 bytes behind it stops here.
    if (*length != body.size())
        return bad("body is " + std::to_string(body.size()) + " bytes, header says " +
                   std::to_string(*length) + " (torn write)");
    const auto crc = parseHex8(parts[3]);
    if (!crc) return bad("malformed checksum");
    if (*crc != crc32Of(body)) return bad("checksum mismatch");

    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded()) return bad("body is not valid JSON");
    if (!j.is_object() || j.size() != 2 || !j.contains("ints") || !j.contains("strings"))
        return bad("body must be an object with exactly \"ints\" and \"strings\"");
    const auto& ints = j["ints"];
    const auto& strings = j["strings"];
    if (!ints.is_object() || !strings.is_object())
        return bad("\"ints\" and \"strings\" must be objects");
    Parsed out;
    for (auto it = ints.begin(); it != ints.end(); ++it) {
        const auto& v = it.value();
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // kind gets its own range test before the cast. 2147483647 and -2147483648 pass;
        // 2147483648 and 1.0 are refused.
        const bool fits = (v.is_number_unsigned() && v.get<std::uint64_t>() <= INT_MAX) ||
                          (v.is_number_integer() && !v.is_number_unsigned() &&
                           v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX);
        if (!fits) return bad("ints key '" + it.key() + "' is not a 32-bit integer");
        out.ints.emplace(it.key(), static_cast<int>(v.get<std::int64_t>()));
    }
    for (auto it = strings.begin(); it != strings.end(); ++it) {
        if (!it.value().is_string()) return bad("strings key '" + it.key() + "' is not a string");
        out.strings.emplace(it.key(), it.value().get<std::string>());
    }
    return out;
}

// The process id separates processes, the counter separates calls within one, and the clock covers
// an id that is used again later. The file lies beside its target because rename cannot cross file
// systems. tempWriter parses this layout, so the two must change together.
std::filesystem::path PrefStore::uniqueTempPath() const {
    static std::atomic<unsigned long long> counter{0};
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return dir_ / (tempPrefix() + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                   "-" + std::to_string(ns));
}

// Leaves files whose name does not parse or whose writer may still run, since removing a live
// writer's temp would make its rename fail.
void PrefStore::removeStaleTemps() {
    staleTempsRemoved_ = 0;
    int failed = 0;
    std::string fault;
    for (const std::string& name : ops_->list(dir_)) {
        const auto pid = tempWriter(name);
        if (!pid || writerMayBeAlive(*pid)) continue;
        if (ops_->remove(dir_ / name)) {
            ++staleTempsRemoved_;
        } else if (ops_->exists(dir_ / name)) {
            ++failed;
            fault = ops_->lastError();
        }
    }
    if (staleTempsRemoved_ > 0)
        logInfo("preference store: removed " + std::to_string(staleTempsRemoved_) +
                " temporary file(s) left by saves that never finished");
    if (failed > 0)
        logWarning("preference store: " + std::to_string(failed) +
                   " temporary file(s) of unfinished saves cannot be removed: " + fault);
}

// Moves a damaged copy away so that the next save cannot overwrite it; an empty result means it
// was not moved. Taken names are skipped: when store and backup are set aside within one second,
// they can end in 0 and 1. A failed rename ends the search.
std::string PrefStore::keepAside(const std::filesystem::path& damaged) {
    const std::string stem = std::string(kPrefStoreFileName) + ".damaged-" + utcStamp() + "-";
    for (int n = 0; n < 1000; ++n) {
        const std::string name = stem + std::to_string(n);
        if (ops_->exists(dir_ / name)) continue;
        if (ops_->rename(damaged, dir_ / name)) {
            ops_->fsyncDir(dir_);
            return name;
        }
        return {};
    }
    return {};
}

// Returns false only when the directory cannot be created; damage still gives a usable store,
// described in loadStatus_. All state is reset first, so opening another directory carries over
// neither values nor the next backup.
bool PrefStore::open(const std::filesystem::path& dir) {
    dir_ = dir;
    data_ = {};
    lastGoodOnDisk_.clear();
    loadStatus_ = {};
    failing_ = false;
    saveFault_.clear();
    if (!ops_->createDirectories(dir)) {
        logError("preference store: cannot create the directory " + dir.string() + ": " +
                 ops_->lastError() + "; preferences will not be saved");
        loadStatus_.fault = "directory cannot be created";
        return false;
    }
    removeStaleTemps();

    // Reads one copy: the parsed values, or nothing with `fault` set (empty fault = missing).
    auto readCopy = [&](const std::filesystem::path& p, std::string& bytes,
                        std::string& fault) -> std::optional<Parsed> {
        auto text = ops_->readAll(p);
        if (!text) {
            // Missing and unreadable must stay apart: a missing store can mean a fresh install, an
            // unreadable one is treated as damage and set aside.
            if (ops_->exists(p)) fault = "cannot be read: " + ops_->lastError();
            return std::nullopt;
        }
        bytes = std::move(*text);
        return parse(bytes, &fault);
    };

    std::string storeBytes, storeFault, backupBytes, backupFault;
    auto store = readCopy(storePath(), storeBytes, storeFault);
    if (store) {
        data_ = std::move(*store);
        lastGoodOnDisk_ = std::move(storeBytes);
        loadStatus_.outcome = PrefLoadOutcome::Loaded;
        return true;
    }
    const bool storeDamaged = !storeFault.empty();
    std::string report;
    if (storeDamaged) {
        loadStatus_.fault = storePath().filename().string() + ": " + storeFault;
        loadStatus_.keptAsName = keepAside(storePath());
        report = "preference store " + storePath().string() + " is damaged (" + storeFault + ")";
        report += loadStatus_.keptAsName.empty() ? "; it could not be set aside"
                                                 : "; kept as " + loadStatus_.keptAsName;
    }

    auto backup = readCopy(backupPath(), backupBytes, backupFault);
    if (backup) {
        data_ = std::move(*backup);
        // The next save writes these same bytes to the backup before it creates the store, so a
        // failure in between still leaves these values on disk.
        lastGoodOnDisk_ = std::move(backupBytes);
        loadStatus_.outcome = PrefLoadOutcome::FromBackup;
        if (!storeDamaged) {
            // A crash between the steps of a save; the backup is the last complete store.
            loadStatus_.fault = storePath().filename().string() + ": missing";
            report = "preference store " + storePath().string() + " is missing";
        }
    } else if (!backupFault.empty()) {
        const std::string kept = keepAside(backupPath());
        if (!storeDamaged) {
            loadStatus_.fault = backupPath().filename().string() + ": " + backupFault;
            loadStatus_.keptAsName = kept;
            report = "preference store " + storePath().string() + " is missing";
        }
        report += "; its backup " + backupPath().string() + " is damaged too (" + backupFault + ")";
        report += kept.empty() ? "" : ", kept as " + kept;
        loadStatus_.outcome = PrefLoadOutcome::FreshAfterDamage;
    } else {
        loadStatus_.outcome =
            storeDamaged ? PrefLoadOutcome::FreshAfterDamage : PrefLoadOutcome::FreshInstall;
    }
    if (loadStatus_.recovered())
        logWarning(report + "; " + outcomeText(loadStatus_.outcome) + " (" +
                   backupPath().filename().string() + ")");
    return true;
}

// Replaces target through a temporary file. The order matters: the bytes are flushed before the
// rename, since otherwise a power cut could leave the target's name on a file whose data never
// reached the disk. fault must not be null.
bool PrefStore::writeAtomically(const std::filesystem::path& target, std::string_view bytes,
                                std::string* fault) {
    const std::filesystem::path tmp = uniqueTempPath();
    // The message is built before the temp is removed, because a failing remove would replace
    // lastError. removeTmp is false once the rename has succeeded: the temp's name is gone, and
    // the message names the target.
    auto failWith = [&](const char* step, bool removeTmp) {
        *fault = std::string(step) + " " + (removeTmp ? tmp : target).filename().string() +
                 " failed: " + ops_->lastError();
        if (removeTmp) ops_->remove(tmp);
        return false;
    };
    const FileOps::Handle h = ops_->create(tmp);
    if (h < 0) {
        *fault = "creating " + tmp.filename().string() + " failed: " + ops_->lastError();
        return false;
    }
    if (!ops_->write(h, bytes)) {
        ops_->close(h);
        return failWith("writing", true);
    }
    if (!ops_->fsync(h)) {
        ops_->close(h);
        return failWith("flushing", true);
    }
    if (!ops_->close(h)) return failWith("closing", true);
    if (!ops_->rename(tmp, target)) return failWith("renaming over", true);
    // The rename is done; without a durable directory entry it may still be undone by a power
    // cut, so the save counts as failed and the next one writes again.
    if (!ops_->fsyncDir(dir_)) return failWith("flushing the directory of", false);
    return true;
}

bool PrefStore::save() {
    if (dir_.empty()) {
        saveFault_ = "the store has no directory (open was not called)";
        return false;
    }
    // On a fresh install the first save writes A to the store and no backup, as lastGoodOnDisk_ is
    // empty. Saving B then puts A in the backup and B in the store.
    const std::string bytes = serialize();
    std::string fault;
    // The backup first: while the store is replaced, the backup holds the previous store.
    bool ok = lastGoodOnDisk_.empty() || writeAtomically(backupPath(), lastGoodOnDisk_, &fault);
    // Skipped when the backup failed, so the store is not touched while its backup is in doubt.
    ok = ok && writeAtomically(storePath(), bytes, &fault);
    if (!ok) {
        saveFault_ = fault;
        // Logged on the first failure of a run: three failed saves and then a good one give one
        // error and one info line.
        if (!failing_)
            logError("preference store " + storePath().string() + ": save failed (" + fault +
                     "); the previous store stays on disk, play goes on");
        failing_ = true;
        return false;
    }
    if (failing_) logInfo("preference store " + storePath().string() + ": saving works again");
    failing_ = false;
    saveFault_.clear();
    // Updated only after success; after a failure the next try writes the same backup as before.
    lastGoodOnDisk_ = bytes;
    return true;
}

}  // namespace tb

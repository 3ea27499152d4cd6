#pragma once
// The preference store as pure storage: ints and strings by case-sensitive key, kept in one
// checksummed file with a backup, written so that a crash or power cut at any instant leaves
// a complete old or new store on disk. No engine here; Preferences wires it into the frame.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/FileOps.h"

namespace tb {

inline constexpr std::string_view kPrefStoreFileName = "prefs.store";
inline constexpr std::string_view kPrefBackupFileName = "prefs.store.bak";
inline constexpr std::string_view kPrefStoreMagic = "TBPREFS";
inline constexpr int kPrefStoreFormatVersion = 1;

// What the last load found on disk.
enum class PrefLoadOutcome : unsigned char {
    Loaded,            // the store was sound
    FreshInstall,      // neither store nor backup existed: not an error
    FromBackup,        // the store was missing or damaged; the backup was sound
    FreshAfterDamage,  // nothing sound was left; starting empty
};

struct PrefLoadStatus {
    PrefLoadOutcome outcome = PrefLoadOutcome::FreshInstall;
    std::string fault;       // what was wrong, empty when nothing was
    std::string keptAsName;  // where the damaged store (or backup) was set aside
    bool recovered() const {
        return outcome == PrefLoadOutcome::FromBackup ||
               outcome == PrefLoadOutcome::FreshAfterDamage;
    }
};

class PrefStore {
  public:
    explicit PrefStore(std::shared_ptr<FileOps> ops = nullptr);

    // Creates `dir` if needed and loads from it; from then on saves go there. False only when
    // the directory cannot be made; the store then works in memory and saves fail.
    bool open(const std::filesystem::path& dir);
    bool isOpen() const { return !dir_.empty(); }
    const std::filesystem::path& directory() const { return dir_; }
    const PrefLoadStatus& loadStatus() const { return loadStatus_; }

    int getInt(std::string_view key) const { return getInt(key, 0); }
    int getInt(std::string_view key, int def) const;
    std::string getString(std::string_view key) const;
    // True when the stored value changed (a new key counts as a change).
    bool setInt(std::string_view key, int v);
    bool setString(std::string_view key, std::string v);

    // Writes the backup, then the store. On failure the disk keeps the previous complete store,
    // memory keeps every value set, and the failure is logged once per streak of failures.
    bool save();
    bool lastSaveFailed() const { return failing_; }
    const std::string& lastSaveFault() const { return saveFault_; }

    // The exact bytes a save writes; keys come out sorted, so equal stores give equal bytes.
    std::string serialize() const;
    // Parses a whole file; on failure returns nothing and names the fault.
    struct Parsed {
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, std::string, std::less<>> strings;
    };
    static std::optional<Parsed> parse(std::string_view file, std::string* fault);

    // The temporary files of saves that never finished (the process was killed or lost its
    // power mid-save), removed when the store opens. A temp name carries its writer's process
    // id; one whose writer still runs is never touched. Counted since the last open.
    int staleTempsRemoved() const { return staleTempsRemoved_; }

    std::filesystem::path storePath() const { return dir_ / kPrefStoreFileName; }
    std::filesystem::path backupPath() const { return dir_ / kPrefBackupFileName; }

  private:
    bool writeAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* fault);
    std::filesystem::path uniqueTempPath() const;
    std::string keepAside(const std::filesystem::path& damaged);
    void removeStaleTemps();

    std::shared_ptr<FileOps> ops_;
    std::filesystem::path dir_;
    Parsed data_;
    // The bytes of the last complete store known to be on disk: what the backup must hold.
    std::string lastGoodOnDisk_;
    PrefLoadStatus loadStatus_;
    bool failing_ = false;
    std::string saveFault_;
    int staleTempsRemoved_ = 0;
};

// CRC-32 (IEEE, reflected, as zlib computes it).
unsigned crc32Of(std::string_view bytes);

}  // namespace tb

#pragma once
// The few file-system calls the preference store and the analytics log make, behind one
// interface so tests can make any step fail or stop dead, as a full disk or a power cut would.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class FileOps {
  public:
    using Handle = int;  // a descriptor; negative means "not open"
    virtual ~FileOps() = default;

    // Creates the file, or truncates it. Neither open follows a symbolic link planted at `p`:
    // the data directory is the user's, its files are ours.
    virtual Handle create(const std::filesystem::path& p) = 0;
    // Opens for appending at the end, creating the file if needed.
    virtual Handle openAppend(const std::filesystem::path& p) = 0;
    // Writes all of `bytes`; false on any short or failed write.
    virtual bool write(Handle h, std::string_view bytes) = 0;
    virtual bool fsync(Handle h) = 0;
    virtual bool close(Handle h) = 0;
    // Atomically replaces `to` with `from` (same directory).
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the directory's entries (creations, renames) durable.
    virtual bool fsyncDir(const std::filesystem::path& dir) = 0;
    // The whole file, or nothing when it cannot be read (missing included).
    virtual std::optional<std::string> readAll(const std::filesystem::path& p) = 0;
    virtual bool remove(const std::filesystem::path& p) = 0;
    virtual bool exists(const std::filesystem::path& p) = 0;
    virtual bool createDirectories(const std::filesystem::path& dir) = 0;
    // The names of the entries of `dir` (no "." or ".."); empty when it cannot be read.
    virtual std::vector<std::string> list(const std::filesystem::path& dir) = 0;
    // errno text of the last failed call, for reports.
    virtual std::string lastError() const = 0;
};

// The real thing: open(2), write(2), fsync(2), rename(2), an O_DIRECTORY fsync.
class PosixFileOps : public FileOps {
  public:
    Handle create(const std::filesystem::path& p) override;
    Handle openAppend(const std::filesystem::path& p) override;
    bool write(Handle h, std::string_view bytes) override;
    bool fsync(Handle h) override;
    bool close(Handle h) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool fsyncDir(const std::filesystem::path& dir) override;
    std::optional<std::string> readAll(const std::filesystem::path& p) override;
    bool remove(const std::filesystem::path& p) override;
    bool exists(const std::filesystem::path& p) override;
    bool createDirectories(const std::filesystem::path& dir) override;
    std::vector<std::string> list(const std::filesystem::path& dir) override;
    std::string lastError() const override { return lastError_; }

  private:
    bool fail();
    std::string lastError_;
};

}  // namespace tb

/*
 * Makes the file-system calls behind the FileOps interface and turns their failures into false, a
 * negative handle or an empty result. The error text goes to lastError_, where it stays until a
 * later failure replaces it; success does not clear it. Handles are plain descriptors that the
 * caller must pass to close, while fsyncDir, readAll and list open and close their own.
 */
#include "platform/store/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace tb {

// Must run right after the failing call, before anything else can change errno. It returns false
// so that callers can write it behind ||.
bool PosixFileOps::fail() {
    lastError_ = std::strerror(errno);
    return false;
}

FileOps::Handle PosixFileOps::create(const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fail();
    return fd;
}

FileOps::Handle PosixFileOps::openAppend(const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fail();
    return fd;
}

bool PosixFileOps::write(Handle h, std::string_view bytes) {
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    // write(2) may take only part: if 4 of 10 bytes go out, at moves on by 4 and left becomes 6.
    // An interrupted call is repeated.
    while (left > 0) {
        const ssize_t n = ::write(h, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail();
        }
        // No progress would loop forever, and a zero result does not set errno, so one is supplied
        // for the message.
        if (n == 0) {
            errno = ENOSPC;
            return fail();
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool PosixFileOps::fsync(Handle h) {
    return ::fsync(h) == 0 || fail();
}

bool PosixFileOps::close(Handle h) {
    return ::close(h) == 0 || fail();
}

bool PosixFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 || fail();
}

bool PosixFileOps::fsyncDir(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail();
    // fail runs before the descriptor is closed, so the close cannot overwrite errno.
    const bool ok = ::fsync(fd) == 0 || fail();
    ::close(fd);
    return ok;
}

std::optional<std::string> PosixFileOps::readAll(const std::filesystem::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail();
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool PosixFileOps::remove(const std::filesystem::path& p) {
    return ::unlink(p.c_str()) == 0 || fail();
}

// lstat looks at the link itself, so a dangling symbolic link exists. lastError_ is left as it
// was, so a caller can test this after a failed readAll or remove and still report that error.
bool PosixFileOps::exists(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool PosixFileOps::createDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        lastError_ = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        lastError_ = "not a directory";
        return false;
    }
    return true;
}

std::vector<std::string> PosixFileOps::list(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) {
        fail();
        return out;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") out.push_back(name);
    }
    ::closedir(d);
    return out;
}

}  // namespace tb

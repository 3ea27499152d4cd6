/*
 * Resolves the data folder on first use and remembers it, unless one was set beforehand. The
 * search climbs from the running executable and accepts a folder only if it contains an animation
 * directory; neither a set root nor the final fallback is checked.
 */
#include "platform/core/AssetRoot.h"

#include <system_error>

namespace tb {
namespace {

std::optional<std::filesystem::path>& chosenRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

bool holdsData(const std::filesystem::path& dir) {
    std::error_code ec;
    // With an error code passed in, a failed lookup returns false instead of throwing.
    return std::filesystem::is_directory(dir / "animation", ec);
}

std::filesystem::path runningExecutable() {
    std::error_code ec;
    // Linux names the running binary here; elsewhere (the web) there is none and the working
    // folder's "assets" is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

}  // namespace

void setAssetRoot(std::filesystem::path root) {
    chosenRoot() = std::move(root);
}

const std::filesystem::path& assetRoot() {
    auto& root = chosenRoot();
    if (!root) {
        const auto exe = runningExecutable();
        root = exe.empty() ? std::nullopt : findAssetRoot(exe);
        if (!root) root = std::filesystem::path("assets");
    }
    return *root;
}

std::optional<std::filesystem::path> findAssetRoot(const std::filesystem::path& exe) {
    const std::filesystem::path dir = exe.parent_path();
    // The installed path is returned without its parent step: /opt/bin/../share becomes
    // /opt/share.
    if (const auto installed = dir / ".." / "share" / "turnbuckle" / "assets"; holdsData(installed))
        return installed.lexically_normal();
    for (std::filesystem::path d = dir; !d.empty(); d = d.parent_path()) {
        if (holdsData(d / "assets")) return d / "assets";
        // A root's parent is itself, so without this stop the climb would never end.
        if (d == d.root_path() || d == d.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace tb

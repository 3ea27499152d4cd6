/*
 * Picks the game's data directory from the environment, falling back to the working directory.
 */
#include "platform/store/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace tb {

std::filesystem::path defaultDataDir(const EnvLookup& env) {
    auto get = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    // An empty variable counts as unset. The final empty component leaves a trailing slash: /data
    // gives /data/turnbuckle/.
    if (const std::string xdg = get("XDG_DATA_HOME"); !xdg.empty())
        return std::filesystem::path(xdg) / "turnbuckle" / "";
    if (const std::string home = get("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "share" / "turnbuckle" / "";
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    // When even the working directory cannot be determined, the result is the relative path ./
    if (ec) cwd = ".";
    logWarning("neither XDG_DATA_HOME nor HOME is set; keeping game data in " + cwd.string());
    return cwd / "";
}

}  // namespace tb

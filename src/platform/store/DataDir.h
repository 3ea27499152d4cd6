#pragma once
// Where the game keeps its files (preference store, analytics log) on the desktop.
#include <filesystem>
#include <functional>
#include <string>

namespace tb {

// Reads an environment variable; null when unset. Injectable for tests.
using EnvLookup = std::function<const char*(const char* name)>;

// $XDG_DATA_HOME/turnbuckle/, else $HOME/.local/share/turnbuckle/, else the working directory
// (with a warning). The runner's --data-dir overrides it.
std::filesystem::path defaultDataDir(const EnvLookup& env = {});

}  // namespace tb
